// The level editor in the browser build, on a phone in headless Chromium, by touch alone: from
// the main menu's Create, a runner, a cat and a gap in the floor are tapped onto the grid, a ledge
// dragged along a row, the stock changed on the level card, and the live proof, run by the
// checker in its Web Worker while the page goes on drawing, says the level is winnable; then
// Play saves it and plays it, a steel block dragged into the gap wins it, and My levels holds it
// proven.
//
//   node editor_test.mjs DIST OUT
// DIST: the built page (build-web/dist). OUT: a folder for the screenshots (editor.png,
// editor-card.png). Exits 0 when every check holds.
import {Browser} from './cdp.mjs';
import {centreOf, checks, drag, emulatePhone, frames, kState, openGame, serve, tap,
  toPage, worldPoint} from './game_page.mjs';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [dist, out] = process.argv.slice(2);
if (!dist || !out) {
  console.error('usage: node editor_test.mjs DIST OUT');
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});
const {failures, check} = checks();

const editor = (page) => page.evaluate(`Module.probe('state').editor`);
const saveShot = async (page, name) => fs.writeFileSync(path.join(out, name), await page.screenshot());
const tapOn = async (page, name) => tap(page, await centreOf(page, name));

// The grid's rows as the level file writes them, top first.
async function rows(page) {
  const {level} = await editor(page);
  return level.slice(level.indexOf('grid:\n') + 6).trimEnd().split('\n');
}

async function drawByTouch(page) {
  await tapOn(page, 'btnRunnerRight');
  await tapOn(page, 'cell_1_1');
  await tapOn(page, 'btnCat');
  await tapOn(page, 'cell_8_1');
  await tapOn(page, 'btnEraser');
  await tapOn(page, 'cell_4_0');
  let grid = await rows(page);
  check(grid[5] === '.>......@.' && grid[6] === '####.#####',
        `taps paint the runner, the cat and a gap: ${JSON.stringify(grid)}`);

  // A drag with one finger over a few frames paints the row it moves along.
  await tapOn(page, 'btnLedge');
  const from = await centreOf(page, 'cell_5_3');
  const to = await centreOf(page, 'cell_8_3');
  await page.touch('touchStart', from.x, from.y);
  await frames(page, 2);
  for (const f of [0.33, 0.66, 1]) {
    await page.touch('touchMove', from.x + (to.x - from.x) * f, from.y);
    await frames(page, 2);
  }
  await page.touch('touchEnd', to.x, to.y);
  await frames(page, 2);
  grid = await rows(page);
  check(grid[3] === '.....====.', `a drag paints a ledge along the row: ${grid[3]}`);
  await tapOn(page, 'btnUndo');
  grid = await rows(page);
  check(grid[3] === '..........', `one undo takes the whole drag back: ${grid[3]}`);
}

async function setStockByTouch(page) {
  await tapOn(page, 'btnLevel');
  await page.waitFor(`(Module.probe('inspect pnlLevel') || {}).active`, 'the level card');
  await frames(page, 5);
  await tapOn(page, 'btn_box_minus');
  await tapOn(page, 'btn_steel_plus');
  await tapOn(page, 'btn_bounce_plus');
  await saveShot(page, 'editor-card.png');
  await tapOn(page, 'btnLevelDone');
  const {level} = await editor(page);
  check(level.includes('stock: steel 1, bounce 1\n'), `the card's steppers set the stock: ${level}`);
}

// The editor's buttons keep clear of the page's own Progress button in the bottom left corner.
const kButtons = ['btnGround', 'btnRunnerRight', 'btnRunnerLeft', 'btnCat', 'btnSpikes', 'btnSaw',
  'btnElectric', 'btnPad', 'btnLedge', 'btnGate', 'btnPortal', 'btnEraser', 'btnSave',
  'btnPlayTest', 'btnBack', 'btnUndo', 'btnRedo', 'btnLevel'];

// The drawn level played from the editor: the one steel block into the floor's gap, as a finger
// drags it, then Play. A win proves the level, and My levels lists it so.
async function playTestedAndWon(page) {
  await tapOn(page, 'btnPlayTest');
  await page.waitFor(`${kState}.scene === 'MyLevel'`, 'the drawn level, played');
  await frames(page, 30);
  const from = await centreOf(page, 'btnSteel');
  const to = await worldPoint(page, 4.5, 0.5);
  await drag(page, [from, {x: (from.x + to.x) / 2, y: (from.y + to.y) / 2}, to]);
  await tapOn(page, 'btnPlay');
  await page.waitFor(`((Module.probe('inspect pnlWin') || {}).scale || [])[0] === 1`, 'the win panel', 300);
  const levels = await page.evaluate(`Module.probe('mylevels')`);
  check(levels.length === 1 && levels[0].proven,
        `the level played from the editor and won is in My levels, proven: ${JSON.stringify(levels)}`);
}

async function checkClearOfTheProgressButton(page, shape) {
  const progress = await page.evaluate(`(() => {
    const r = document.getElementById('progress-open').getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom};
  })()`);
  const under = [];
  for (const name of kButtons) {
    const {rect: r} = await page.evaluate(`Module.probe('inspect ${name}')`);
    const a = await toPage(page, r.x, r.y + r.height);
    const b = await toPage(page, r.x + r.width, r.y);
    const apart = b.x <= progress.left || a.x >= progress.right || b.y <= progress.top ||
                  a.y >= progress.bottom;
    if (!apart) under.push(name);
  }
  check(under.length === 0,
        `${shape}, every button of the editor is clear of the page's Progress button` +
        (under.length ? `: not ${under.join(', ')}` : ''));
}

const server = await serve(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pawpath-chromium-'));
let browser;
try {
  browser = await Browser.launch(profile);
  const page = await openGame(browser, url);
  await page.waitFor(`${kState}.scene === 'MainMenu'`, 'the main menu');
  await frames(page, 30);
  await tapOn(page, 'btnCreate');
  await page.waitFor(`${kState}.scene === 'Editor'`, 'the editor');
  await frames(page, 30);
  await checkClearOfTheProgressButton(page, 'upright');
  await emulatePhone(page, {width: 844, height: 390, ratio: 2, insets: {left: 47, right: 47, bottom: 21}});
  await page.waitFor(`(s => s.width > s.height)(Module.probe('state'))`, 'the phone turned');
  await frames(page, 10);
  await checkClearOfTheProgressButton(page, 'sideways');
  // Upright again, without the sideways phone's cut-outs.
  await emulatePhone(page, {insets: {top: 0, bottom: 0, left: 0, right: 0}});
  await page.waitFor(`(s => s.width < s.height && s.safeArea.x === 0)(Module.probe('state'))`,
                     'the phone upright');
  await frames(page, 10);
  await drawByTouch(page);
  await setStockByTouch(page);
  const proof = await page.waitFor(
      `(e => e.proof.state !== 'checking' && e.proof)(Module.probe('state').editor)`,
      'the proof of the drawn level');
  check(proof.state === 'winnable' && proof.words === 'Winnable with 1 of your 2 tiles — 9 answers',
        `the checker in its worker proves the level: "${proof.words}"`);
  await frames(page, 5);
  await saveShot(page, 'editor.png');
  await playTestedAndWon(page);
} catch (e) {
  failures.push(String(e.stack || e));
  console.error(e.stack || e);
} finally {
  if (browser) await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(failures.length ? `${failures.length} failed` : 'all editor checks passed');
process.exit(failures.length ? 1 : 0);
