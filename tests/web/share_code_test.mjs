// A friend's level code opened from the address, on a phone in headless Chromium: the page at
// …/#level=CODE takes the level into My levels and opens it, the checker in its Web Worker proves
// it first and the level says so, the fragment leaves the address, and the level is won by
// touch, its tiles dragged onto the cells of its solution file. A reload then starts the game
// as usual with the level kept once. A damaged code opens My levels, saying why, and the game
// goes on; there, the level's Share puts its code on the page's clipboard.
//
//   node share_code_test.mjs DIST OUT PAWPATH LEVEL SOLUTION
// DIST: the built page. OUT: a folder for the screenshots (proven.png, won.png, refused.png).
// PAWPATH: the desktop build's game, which makes the code (`pawpath levels encode LEVEL`).
// SOLUTION: the level's winning placement, one `KIND COLUMN ROW` a line. Exits 0 when every
// check holds.
import {Browser} from './cdp.mjs';
import {centreOf, checks, drag, frames, kState, openGame, serve, tap, worldPoint} from './game_page.mjs';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [dist, out, pawpath, level, solution] = process.argv.slice(2);
if (!dist || !out || !pawpath || !level || !solution) {
  console.error('usage: node share_code_test.mjs DIST OUT PAWPATH LEVEL SOLUTION');
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});
const {failures, check} = checks();
const saveShot = async (page, name) => fs.writeFileSync(path.join(out, name), await page.screenshot());

const code = execFileSync(pawpath, ['levels', 'encode', level], {encoding: 'utf8'}).trim();
const tileButtons = {box: 'btnBox', steel: 'btnSteel', bounce: 'btnBounce'};
const tiles = fs.readFileSync(solution, 'utf8').split('\n')
    .filter((line) => line.trim() && !line.startsWith('//'))
    .map((line) => {
      const [kind, column, row] = line.trim().split(/\s+/);
      if (!tileButtons[kind]) throw new Error(`no tile button for ${kind}`);
      return {button: tileButtons[kind], x: Number(column) + 0.5, y: Number(row) + 0.5};
    });

const text = async (page, name) => ((await page.evaluate(`Module.probe('inspect ${name}')`)) || {}).text;
const myLevels = (page) => page.evaluate(`Module.probe('mylevels')`);

// One finger from the tile's button to its cell, over a few frames, as a player drags it.
async function dragTile(page, tile) {
  const from = await centreOf(page, tile.button);
  const to = await worldPoint(page, tile.x, tile.y);
  await drag(page, [from, {x: (from.x + to.x) / 2, y: (from.y + to.y) / 2}, to]);
}

async function openedFromTheAddress(page) {
  await page.waitFor(`${kState}.scene === 'MyLevel'`, 'the level of the code');
  check(await page.evaluate(`location.hash === ''`), 'the fragment has left the address');
  const levels = await myLevels(page);
  check(levels.length === 1, `the code's level is in My levels: ${JSON.stringify(levels)}`);
  const proof = await page.waitFor(
      `(t => t === 'Proven winnable' && t)((Module.probe('inspect ProofLine') || {}).text)`,
      'the checker\'s proof', 300);
  check(proof === 'Proven winnable', `the level says the checker proved it: "${proof}"`);
  await saveShot(page, 'proven.png');
}

async function wonByTouch(page) {
  for (const tile of tiles) await dragTile(page, tile);
  await tap(page, await centreOf(page, 'btnPlay'));
  await page.waitFor(`((Module.probe('inspect pnlWin') || {}).scale || [])[0] === 1`, 'the win panel', 300);
  await frames(page, 60);
  await saveShot(page, 'won.png');
  check(true, `won by touch with ${tiles.length} tile(s) from the solution`);
}

async function reloadedAsUsual(page) {
  await page.send('Page.reload');
  await page.waitFor(`${kState}.scene === 'Loading' || ${kState}.scene === 'MainMenu'`,
                     'the game started as usual');
  const levels = await myLevels(page);
  check(levels.length === 1 && levels[0].proven,
        `after a reload the level is kept once, proven: ${JSON.stringify(levels)}`);
}

// The row's Share puts the level's code on the page's clipboard: the code the link brought.
async function sharedThroughThePage(browser, url, page) {
  await browser.send('Browser.grantPermissions', {origin: new URL(url).origin,
    permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite']});
  await tap(page, await centreOf(page, 'btnShareMyLevel'));
  const said = await text(page, 'txtMyLevelsNotice');
  check(said === 'Code copied: paste it to a friend', `Share says the code is copied: "${said}"`);
  const copied = await page.waitFor(`navigator.clipboard.readText().then(t => t)`,
                                    'the code on the page\'s clipboard');
  check(copied === code, `and the page's clipboard holds the level's code: ${copied}`);
}

// In a new tab, as a second link is opened; the game's tab before it is closed, as one tab at a
// time plays.
async function refusedOnTheCard(browser, url, before) {
  const damaged = code.slice(0, 10) + (code[10] === 'A' ? 'B' : 'A') + code.slice(11);
  await browser.send('Target.closeTarget', {targetId: before.targetId});
  const page = await openGame(browser, `${url}#level=${damaged}`);
  await page.waitFor(`${kState}.scene === 'MyLevels'`, 'My levels, for a refused code');
  await frames(page, 30);
  const said = await text(page, 'txtMyLevelsNotice');
  check(said === 'That code did not open: damaged: its check does not match',
        `a damaged code says why on the card: "${said}"`);
  check((await myLevels(page)).length === 1, 'and adds nothing');
  check(await page.evaluate(`location.hash === ''`), 'its fragment has left the address too');
  await saveShot(page, 'refused.png');
  await sharedThroughThePage(browser, url, page);
  await tap(page, await centreOf(page, 'btnCloseMyLevels'));
  check((await page.evaluate(`Module.probe('state')`)).scene === 'MyLevels' &&
        !(await page.evaluate(`Module.probe('inspect pnlMyLevels')`)),
        'the game goes on: the card closes onto the level select');
}

const server = await serve(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pawpath-chromium-'));
let browser;
try {
  browser = await Browser.launch(profile);
  const page = await openGame(browser, `${url}#level=${code}`);
  await openedFromTheAddress(page);
  await wonByTouch(page);
  await reloadedAsUsual(page);
  await refusedOnTheCard(browser, url, page);
} catch (e) {
  failures.push(String(e.stack || e));
  console.error(e.stack || e);
} finally {
  if (browser) await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(failures.length ? `${failures.length} failed` : 'all share code checks passed');
process.exit(failures.length ? 1 : 0);
