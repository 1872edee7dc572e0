// The level checker beside the game in the browser build: the page submits checks of shipped
// levels through the game's own BackgroundCheck, which runs them in a Web Worker with its own
// instance of the game's module; each verdict must be the native checker's (`pawpath levels
// serve`) byte for byte, and the page must go on drawing frames while a check runs. A cancel
// ends the worker's check, and the next check answers as before.
//
//   node checker_worker_test.mjs DIST NATIVE_PAWPATH LEVELS OUT
// DIST: the built page (build-web/dist). NATIVE_PAWPATH: the desktop build's game. LEVELS: the
// shipped level files. OUT: a folder for checker-figures.json, the time from submit to verdict
// of each check natively and in the worker (measured, never asserted). Exits 0 when every check
// holds.
import {Browser} from './cdp.mjs';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const [dist, native, levels, out] = process.argv.slice(2);
if (!dist || !native || !levels || !out) {
  console.error('usage: node checker_worker_test.mjs DIST NATIVE_PAWPATH LEVELS OUT');
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});

// Cheap levels, one with a tile already placed (the answer completes it), and level 5, the
// costliest of the three that are measured.
const cases = [
  {name: 'level 1', number: 1},
  {name: 'level 12', number: 12},
  {name: 'level 30', number: 30},
  {name: 'level 30 with its steel block placed', number: 30, placed: [['steel', 7, 4]]},
  {name: 'level 1 with its box on the wrong cell', number: 1, placed: [['box', 3, 1]]},
  {name: 'level 5', number: 5},
];

function requestOf({number, placed = []}) {
  const level = fs.readFileSync(path.join(levels, `level${number}.txt`), 'utf8');
  return JSON.stringify({level, number, placed, budget: 20000});
}

// The native checker as the game starts it: its verdict is its last line.
function checkNatively(request) {
  return new Promise((resolve, reject) => {
    const start = process.hrtime.bigint();
    const child = spawn(native, ['levels', 'serve'], {stdio: ['pipe', 'pipe', 'inherit']});
    let output = '';
    child.stdout.on('data', (bytes) => { output += bytes; });
    child.on('error', reject);
    child.on('close', (code) => {
      const ms = Number(process.hrtime.bigint() - start) / 1e6;
      const lines = output.trim().split('\n');
      if (code !== 0) reject(new Error(`${native} levels serve exited ${code}`));
      else resolve({verdict: lines[lines.length - 1], ms});
    });
    child.stdin.end(request);
  });
}

function serve(folder) {
  const root = path.resolve(folder);
  const kinds = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  const server = http.createServer((req, res) => {
    const name = new URL(req.url, 'http://x').pathname.replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {'Content-Type': kinds[path.extname(file)] || 'application/octet-stream'});
    res.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

const kFrames = `Module.probe('state').frames`;
const kPoll = `Module.ccall('pawpath_page_check_poll', 'string', [], [])`;

async function submit(page, request) {
  const refused = await page.evaluate(
      `Module.ccall('pawpath_page_check_submit', 'string', ['string'], [${JSON.stringify(request)}])`);
  if (refused) throw new Error(`the page refused the request: ${refused}`);
}

// Polls as the game does, once in a while, until the verdict; the frames drawn meanwhile.
async function checkInTheWorker(page, request) {
  const frames = await page.evaluate(kFrames);
  const start = await page.evaluate('performance.now()');
  await submit(page, request);
  const verdict = await page.waitFor(`(() => { const m = ${kPoll}; return m.includes('"verdict"') && m; })()`,
                                     'the verdict', 300);
  const ms = (await page.evaluate('performance.now()')) - start;
  return {verdict, ms, frames: (await page.evaluate(kFrames)) - frames};
}

const figures = {native: {}, worker: {}};
const server = await serve(dist);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pawpath-chromium-'));
let browser;
try {
  const expected = [];
  for (const c of cases) {
    const answer = await checkNatively(requestOf(c));
    expected.push(answer.verdict);
    figures.native[c.name] = Math.round(answer.ms);
  }

  browser = await Browser.launch(profile);
  const page = await browser.newPage();
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Page.navigate', {url: `http://127.0.0.1:${server.address().port}/`});
  await page.waitFor(`window.pawpathFirstFrameMs && Module.probe('state').scene === 'MainMenu'`,
                     'the main menu');

  for (let i = 0; i < cases.length; ++i) {
    const answer = await checkInTheWorker(page, requestOf(cases[i]));
    figures.worker[cases[i].name] = Math.round(answer.ms);
    check(answer.verdict === expected[i],
          `${cases[i].name}: the worker's verdict is the native one: ${answer.verdict}` +
          (answer.verdict === expected[i] ? '' : `\n  natively: ${expected[i]}`));
    if (i === 0) {
      // The first check also loads the worker's module: the page draws all the while.
      check(answer.frames > 0, `the page drew ${answer.frames} frames while it ran`);
      check(await page.evaluate('Module.pawpathChecker.worker !== null'),
            'a check that has answered leaves its worker, loaded, for the next');
    }
  }

  // Cancelled once it is under way: the worker goes, and the next check gets a new one.
  // Level 29's search takes some 430 runs to its first win: long enough to be caught under way.
  await submit(page, requestOf({number: 29}));
  await page.waitFor(`(() => { const m = JSON.parse(${kPoll}); return m.progress > 1; })()`,
                     'level 29 under way');
  await page.evaluate(`Module.ccall('pawpath_page_check_cancel', null, [], [])`);
  const cancelled = JSON.parse(await page.evaluate(kPoll));
  check(cancelled.verdict === 'cancelled', `a cancel ends the check: ${JSON.stringify(cancelled)}`);
  check(await page.evaluate('Module.pawpathChecker.worker === null'), 'and its worker');
  const again = await checkInTheWorker(page, requestOf(cases[0]));
  check(again.verdict === expected[0], `the next check answers as before: ${again.verdict}`);
  const state = await page.evaluate(`Module.probe('state')`);
  check(state.scene === 'MainMenu', 'the game went on at its main menu');
} catch (e) {
  failures.push(String(e.stack || e));
  console.error(e.stack || e);
} finally {
  if (browser) await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
fs.writeFileSync(path.join(out, 'checker-figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(JSON.stringify(figures));
console.log(failures.length ? `${failures.length} failed` : 'all checker checks passed');
process.exit(failures.length ? 1 : 0);
