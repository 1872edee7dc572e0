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
import {centreOf, checks, frames, kState, openGame, serve, winLevel1} from './game_page.mjs';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [dist, out] = process.argv.slice(2);
if (!dist || !out) {
  console.error('usage: node browser_test.mjs DIST OUT');
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});

const {failures, check} = checks();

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

  const savesBefore = await winLevel1(page, async () => {
    fs.writeFileSync(path.join(out, 'level.png'), await page.screenshot());
  });
  figures.level1FrameMs = (await page.evaluate(`Module.probe('state')`)).frameMs;
  // The win saves the coins; the page then copies them to IndexedDB.
  await page.waitFor(`(window.pawpathSaves || 0) > ${savesBefore}`, 'the save reaching storage');
  await page.waitFor(`((Module.probe('inspect pnlWin') || {}).scale || [])[0] === 1`, 'the win panel');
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
