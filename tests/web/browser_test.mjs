// The browser build in headless Chromium, as a phone: 450 × 800 CSS pixels at a pixel ratio of
// 2, touch only. It loads the page, waits for the main menu, plays level 1 to a win by touch,
// waits until the coins are in the browser's storage, then closes the browser and opens the page
// again on the same profile, where the coins must still be there.
//
//   node browser_test.mjs DIST OUT
// DIST: the built page (build-web/dist). OUT: a folder for the screenshots (menu.png, level.png,
// won.png, reloaded.png) and figures.json (transfer size of the first load, time to the first
// frame, level 1's frame time). Exits 0 when every check holds.
import {Browser} from './cdp.mjs';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [dist, out] = process.argv.slice(2);
if (!dist || !out) {
  console.error('usage: node browser_test.mjs DIST OUT');
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});

const kinds = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json'};

// Served as a web host would: compressed when the browser accepts it.
function serve(folder) {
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

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

// The game's state once it draws (app/web/web_probe.h); null before.
const kState = `(window.pawpathFirstFrameMs ? Module.probe('state') : {})`;

// The game's canvas pixels (from the bottom left) as CSS pixels of the page.
async function toPage(page, x, y) {
  return page.evaluate(`(() => {
    const r = Module.canvas.getBoundingClientRect();
    const s = Module.probe('state');
    const k = r.width / s.width;
    return {x: r.left + ${x} * k, y: r.top + (s.height - ${y}) * k};
  })()`);
}

async function centreOf(page, name) {
  const found = await page.evaluate(`Module.probe('inspect ${name}')`);
  if (!found || !found.rect) throw new Error(`no active UI element ${name}`);
  const r = found.rect;
  return toPage(page, r.x + r.width / 2, r.y + r.height / 2);
}

async function worldPoint(page, x, y) {
  const p = await page.evaluate(`Module.probe('world ${x} ${y}')`);
  return toPage(page, p.x, p.y);
}

// Lets the game run `count` frames of its own, whatever time they take.
async function frames(page, count) {
  const start = await page.evaluate(`Module.probe('state').frames`);
  await page.waitFor(`Module.probe('state').frames >= ${start + count}`, `${count} frames`);
}

async function tap(page, point) {
  await page.touch('touchStart', point.x, point.y);
  await frames(page, 2);
  await page.touch('touchEnd', point.x, point.y);
  await frames(page, 2);
}

async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.send('Runtime.enable');
  await page.send('Network.enable');
  await page.send('Emulation.setDeviceMetricsOverride',
                  {width: 450, height: 800, deviceScaleFactor: 2, mobile: true});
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

const server = await serve(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pawpath-chromium-'));
const figures = {};
let browser;
try {
  browser = await Browser.launch(profile);
  let page = await openGame(browser, url);
  figures.firstFrameMs = await page.waitFor('window.pawpathFirstFrameMs', 'the first frame');
  check(figures.firstFrameMs > 0, `first frame drawn after ${Math.round(figures.firstFrameMs)} ms`);
  await page.waitFor(`${kState}.scene === 'MainMenu'`, 'the main menu');
  await frames(page, 60);
  figures.firstLoadBytes = page.transferred();
  const state = await page.evaluate(`Module.probe('state')`);
  check(state.width === 900 && state.height === 1600,
        `canvas at the pixel ratio: ${state.width} × ${state.height} for 450 × 800 CSS pixels`);
  check(state.store && state.store.coin === 0, 'a new player has no coins');
  fs.writeFileSync(path.join(out, 'menu.png'), await page.screenshot());

  await tap(page, await centreOf(page, 'btnPlay'));
  await page.waitFor(`Module.probe('state').scene === '1'`, 'level 1');
  await frames(page, 30);
  fs.writeFileSync(path.join(out, 'level.png'), await page.screenshot());

  // The box from its button to the cell in front of the runner, one finger, over a few frames.
  const from = await centreOf(page, 'btnBox');
  const via = await worldPoint(page, 5.5, 1.5);
  const to = await worldPoint(page, 8.5, 1.5);
  await page.touch('touchStart', from.x, from.y);
  await frames(page, 2);
  for (const p of [via, to]) {
    await page.touch('touchMove', p.x, p.y);
    await frames(page, 2);
  }
  await page.touch('touchEnd', to.x, to.y);
  await frames(page, 5);
  const savesBefore = await page.evaluate('window.pawpathSaves || 0');
  await tap(page, await centreOf(page, 'btnPlay'));
  await frames(page, 120);
  figures.level1FrameMs = (await page.evaluate(`Module.probe('state')`)).frameMs;
  await page.waitFor(`(Module.probe('state').store || {}).coin === 100`, 'the coins of the win');
  // The win saves the coins; the page then copies them to IndexedDB.
  await page.waitFor(`(window.pawpathSaves || 0) > ${savesBefore}`, 'the save reaching storage');
  await page.waitFor(`(Module.probe('inspect pnlWin') || {}).active`, 'the win panel');
  await frames(page, 60);
  fs.writeFileSync(path.join(out, 'won.png'), await page.screenshot());
  check(true, 'level 1 won by touch; 100 coins saved');

  // The same profile in a new browser: the coins are read back from IndexedDB.
  await browser.close();
  browser = await Browser.launch(profile);
  page = await openGame(browser, url);
  await page.waitFor(`${kState}.scene === 'MainMenu'`, 'the main menu again');
  await frames(page, 30);
  const again = await page.evaluate(`Module.probe('state')`);
  check(again.store && again.store.coin === 100,
        `after a restart of the browser the coins are kept: ${JSON.stringify(again.store)}`);
  check(again.store && again.store.levelUnlocked.includes(1), 'and level 2 (unlocked index 1) is open');
  fs.writeFileSync(path.join(out, 'reloaded.png'), await page.screenshot());
  const offline = await page.evaluate(`navigator.serviceWorker.ready.then(r => !!r.active)`);
  check(offline, 'a service worker is active for offline play');
} catch (e) {
  failures.push(String(e.stack || e));
  console.error(e.stack || e);
} finally {
  if (browser) await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(JSON.stringify(figures));
console.log(failures.length ? `${failures.length} failed` : 'all browser checks passed');
process.exit(failures.length ? 1 : 0);
