// An update in headless Chromium, from a host that hands out files of the build before for some
// names (a stale copy in a proxy or the browser's cache): the build already installed must keep
// running, a first visit must say what is wrong and offer a retry, and a whole new build must
// replace the old one whole. Never may the page run the files of two builds.
//
//   node update_test.mjs DIST OUT TEMPLATE WRITER
// DIST: the built page (the new build). OUT: a folder for this test's builds and screenshots.
// TEMPLATE and WRITER: app/web/service-worker.js.in and write_service_worker.cmake, to write
// the service worker of the build before, made here from DIST.
import {Browser} from './cdp.mjs';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const [dist, out, template, writer] = process.argv.slice(2);
if (!dist || !out || !template || !writer) {
  console.error('usage: node update_test.mjs DIST OUT TEMPLATE WRITER');
  process.exit(2);
}
fs.rmSync(out, {recursive: true, force: true});
fs.mkdirSync(out, {recursive: true});

const kinds = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json'};

// A copy of the build's own files (not the precompressed ones), changed by `change`, with the
// service worker written for what it then holds, as the build writes it.
function makeBuild(name, change) {
  const folder = path.join(out, name);
  fs.mkdirSync(folder);
  for (const file of fs.readdirSync(dist)) {
    if (!/\.(br|gz)$/.test(file)) fs.copyFileSync(path.join(dist, file), path.join(folder, file));
  }
  change(folder);
  fs.rmSync(path.join(folder, 'service-worker.js'));
  execFileSync(process.env.CMAKE || 'cmake', [`-DDIST=${folder}`, `-DTEMPLATE=${template}`, '-P', writer]);
  const worker = fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8');
  return {folder, cache: /const CACHE = '([^']+)'/.exec(worker)[1]};
}

// The build before: the same game, told apart by a mark in its page, a comment at the end of
// its script and a tail on its package (which the package's loader never reads).
const before = makeBuild('before', (folder) => {
  const page = path.join(folder, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace(
      '<title>', '<meta name="pawpath-build" content="before"><title>'));
  fs.appendFileSync(path.join(folder, 'pawpath.js'), '\n// the build before\n');
  fs.appendFileSync(path.join(folder, 'pawpath.data'), Buffer.alloc(64));
});
const now = makeBuild('now', () => {});
// A package no build made: the new one with its start cut off, so every file in it is read from
// the wrong place (what the new script makes of the old package).
const shifted = path.join(out, 'shifted.data');
fs.writeFileSync(shifted, fs.readFileSync(path.join(now.folder, 'pawpath.data')).subarray(4096));

// The host: every name from the build it serves, but some names from somewhere else.
const host = {folder: before.folder, stale: {}};
const server = http.createServer((req, res) => {
  let name = new URL(req.url, 'http://x').pathname.replace(/^\/+/, '') || 'index.html';
  if (!/^[\w.-]+$/.test(name)) name = '';
  const file = host.stale[name] || path.join(host.folder, name);
  if (!name || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, {'Content-Type': kinds[path.extname(name)] || 'application/octet-stream',
    'Cache-Control': 'no-cache'});
  res.end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

async function open(browser, address) {
  const page = await browser.newPage();
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Page.navigate', {url: address});
  return page;
}

// Which build the page runs, once it has drawn the main menu.
async function runningBuild(page, what) {
  await page.waitFor(`window.pawpathFirstFrameMs && Module.probe('state').scene === 'MainMenu'`,
                     `the main menu (${what})`);
  return page.evaluate(`document.querySelector('meta[name=pawpath-build]') ? 'before' : 'now'`);
}

const kCaches = `caches.keys().then((names) => names.filter((n) => n.startsWith('pawpath-')).sort().join(' '))`;

// Asks the browser for the service worker again and waits for the new one to end up
// installed and active, or thrown away.
const kUpdate = `navigator.serviceWorker.getRegistration().then(async (r) => {
  await r.update().catch(() => {});
  const worker = r.installing || r.waiting;
  if (!worker) return 'no update';
  return new Promise((resolve) => {
    const settle = () => {
      if (worker.state === 'activated' || worker.state === 'redundant') resolve(worker.state);
    };
    worker.addEventListener('statechange', settle);
    settle();
  });
})`;

async function reload(page) {
  await page.evaluate(`window.pawpathFirstFrameMs = 0; location.reload()`).catch(() => {});
  await page.waitFor(`document.readyState === 'complete'`, 'the reloaded page');
}

const profiles = [];
function profile() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pawpath-update-'));
  profiles.push(folder);
  return folder;
}

let browser;
try {
  browser = await Browser.launch(profile());
  let page = await open(browser, url);
  check(await runningBuild(page, 'the build before') === 'before', 'the build before runs');
  await page.waitFor(`navigator.serviceWorker.controller`, 'the service worker of the build before');
  check(await page.evaluate(kCaches) === before.cache, 'and is the one build in the cache');

  for (const name of ['pawpath.data', 'pawpath.js']) {
    host.folder = now.folder;
    host.stale = {[name]: path.join(before.folder, name)};
    const outcome = await page.evaluate(kUpdate);
    check(outcome === 'redundant', `a new build with the old ${name} is not installed (${outcome})`);
    check(await page.evaluate(kCaches) === before.cache,
          `the cache still holds the build before, whole, and no part of the new one`);
    await reload(page);
    check(await runningBuild(page, `after the old ${name}`) === 'before',
          `reloaded, the build before still runs`);
  }

  host.stale = {};
  const outcome = await page.evaluate(kUpdate);
  check(outcome === 'activated', `the whole new build is installed (${outcome})`);
  check(await page.evaluate(kCaches) === now.cache, 'and replaces the build before in the cache');
  await reload(page);
  check(await runningBuild(page, 'the new build') === 'now', 'reloaded, the new build runs');
  await browser.close();

  // A first visit while the host mixes the builds: no service worker to fall back on. The page
  // must not load for ever; the wait is shortened, and what counts is the event it raises.
  browser = await Browser.launch(profile());
  host.stale = {'pawpath.data': shifted};
  page = await open(browser, `${url}?load-timeout=10000`);
  const why = await page.waitFor(`window.pawpathLoadFailed`, 'the page to give up loading');
  const shown = await page.evaluate(`({note: document.getElementById('note').textContent,
      retry: !document.getElementById('retry').hidden, drawn: !!window.pawpathFirstFrameMs})`);
  fs.writeFileSync(path.join(out, 'mixed.png'), await page.screenshot());
  check(!shown.drawn, `the mixed build never draws (the page gave up: ${why})`);
  check(shown.retry && /two versions|error/.test(shown.note), `the page says so with a retry: "${shown.note}"`);

  host.stale = {};
  const r = await page.evaluate(`(() => { const b = document.getElementById('retry').getBoundingClientRect();
      return {x: b.left + b.width / 2, y: b.top + b.height / 2}; })()`);
  await page.send('Input.dispatchMouseEvent', {type: 'mousePressed', x: r.x, y: r.y, button: 'left', clickCount: 1});
  await page.send('Input.dispatchMouseEvent', {type: 'mouseReleased', x: r.x, y: r.y, button: 'left', clickCount: 1});
  check(await runningBuild(page, 'after the retry') === 'now', 'once the host is whole again, Retry loads the new build');
  fs.writeFileSync(path.join(out, 'retried.png'), await page.screenshot());
} catch (e) {
  failures.push(String(e.stack || e));
  console.error(e.stack || e);
} finally {
  if (browser) await browser.close();
  server.close();
  for (const folder of profiles) fs.rmSync(folder, {recursive: true, force: true});
}
console.log(failures.length ? `${failures.length} failed` : 'all update checks passed');
process.exit(failures.length ? 1 : 0);
