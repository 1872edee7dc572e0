// What the browser tests share: the built page served as a web host would, and the game in a
// tab, driven by touch and read through its probe (app/web/web_probe.h).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const kinds = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json'};

// Served as a web host would: compressed when the browser accepts it.
export function serve(folder) {
  const root = path.resolve(folder);
  const packed = new Map();
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    if (name === '') name = 'index.html';
    const file = path.join(root, name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    if (!packed.has(file)) {
      const bytes = fs.readFileSync(file);
      packed.set(file, {bytes, gzip: zlib.gzipSync(bytes, {level: 9})});
    }
    const {bytes, gzip} = packed.get(file);
    const headers = {'Content-Type': kinds[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache'};
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      headers['Content-Encoding'] = 'gzip';
      res.writeHead(200, headers).end(gzip);
    } else {
      res.writeHead(200, headers).end(bytes);
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Each check printed as it is made; the failures kept for the exit code.
export function checks() {
  const failures = [];
  const check = (ok, what) => {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
    if (!ok) failures.push(what);
  };
  return {failures, check};
}

// The game's state once it draws; {} before.
export const kState = `(window.pawpathFirstFrameMs ? Module.probe('state') : {})`;

// The game's canvas pixels (from the bottom left) as CSS pixels of the page.
export async function toPage(page, x, y) {
  return page.evaluate(`(() => {
    const r = Module.canvas.getBoundingClientRect();
    const s = Module.probe('state');
    const k = r.width / s.width;
    return {x: r.left + ${x} * k, y: r.top + (s.height - ${y}) * k};
  })()`);
}

export async function centreOf(page, name) {
  const found = await page.evaluate(`Module.probe('inspect ${name}')`);
  if (!found || !found.rect) throw new Error(`no active UI element ${name}`);
  const r = found.rect;
  return toPage(page, r.x + r.width / 2, r.y + r.height / 2);
}

// The centre of a page element, in CSS pixels.
export async function centreOfElement(page, id) {
  return page.evaluate(`(() => {
    const r = document.getElementById('${id}').getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  })()`);
}

export async function worldPoint(page, x, y) {
  const p = await page.evaluate(`Module.probe('world ${x} ${y}')`);
  return toPage(page, p.x, p.y);
}

// Lets the game run `count` frames of its own, whatever time they take.
export async function frames(page, count) {
  const start = await page.evaluate(`Module.probe('state').frames`);
  await page.waitFor(`Module.probe('state').frames >= ${start + count}`, `${count} frames`);
}

export async function tap(page, point) {
  await page.touch('touchStart', point.x, point.y);
  await frames(page, 2);
  await page.touch('touchEnd', point.x, point.y);
  await frames(page, 2);
}

// One finger down at the first point, moved through the others a couple of frames apart, and
// lifted at the last, as a player drags a tile from its button to its cell.
export async function drag(page, points) {
  const [first, ...rest] = points;
  await page.touch('touchStart', first.x, first.y);
  await frames(page, 2);
  for (const p of rest) {
    await page.touch('touchMove', p.x, p.y);
    await frames(page, 2);
  }
  const last = points[points.length - 1];
  await page.touch('touchEnd', last.x, last.y);
  await frames(page, 5);
}

// A phone's shape: 450 × 800 CSS pixels at a pixel ratio of 2 unless told otherwise, touch
// only; insets, when given, are the browser's safe-area insets in CSS pixels.
export async function emulatePhone(page, {width = 450, height = 800, ratio = 2, insets} = {}) {
  await page.send('Emulation.setDeviceMetricsOverride',
                  {width, height, deviceScaleFactor: ratio, mobile: true});
  if (insets) await page.send('Emulation.setSafeAreaInsetsOverride', {insets});
}

// A new tab on the game's page; page.transferred() counts the bytes it has downloaded.
export async function openGame(browser, url, shape = {}) {
  const page = await browser.newPage();
  await page.send('Runtime.enable');
  await page.send('Network.enable');
  await emulatePhone(page, shape);
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  let transferred = 0;
  page.browser.listeners.push((m) => {
    if (m.sessionId === page.sessionId && m.method === 'Network.loadingFinished') {
      transferred += m.params.encodedDataLength;
    }
  });
  page.transferred = () => transferred;
  await page.send('Page.enable');
  await page.send('Page.navigate', {url});
  return page;
}

// From the main menu into level 1, and on to its win by touch: the box from its button to the
// cell in front of the runner, one finger over a few frames, then Play. Returns once the win's
// coins are in the game's store, with what the page had heard of saves before the win.
// onLevel runs once the level is on screen.
export async function winLevel1(page, onLevel = async () => {}) {
  await tap(page, await centreOf(page, 'btnPlay'));
  await page.waitFor(`Module.probe('state').scene === '1'`, 'level 1');
  await frames(page, 30);
  await onLevel();
  await drag(page, [await centreOf(page, 'btnBox'), await worldPoint(page, 5.5, 1.5),
                    await worldPoint(page, 8.5, 1.5)]);
  const savesBefore = await page.evaluate('window.pawpathSaves || 0');
  await tap(page, await centreOf(page, 'btnPlay'));
  await page.waitFor(`(Module.probe('state').store || {}).coin === 100`, 'the coins of the win');
  return savesBefore;
}
