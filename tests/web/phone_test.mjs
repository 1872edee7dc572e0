// The browser build as a phone uses it, in headless Chromium: the notch, a tab hidden and shown
// again, a second tab on the same saves, the browser killed the moment a win is saved, and the
// progress file taken out and brought back after the site's data is cleared, and the phone
// turned on its side with targets a finger can press.
//
//   node phone_test.mjs DIST OUT
// DIST: the built page (build-web/dist). OUT: a folder for the screenshots (notch.png,
// second-tab.png, progress.png, refused.png, sideways-settings.png, sideways-level.png). Exits 0
// when every check holds.
import {Browser} from './cdp.mjs';
import {centreOf, centreOfElement, checks, emulatePhone, frames, kState, openGame, serve, tap,
  winLevel1} from './game_page.mjs';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [dist, out] = process.argv.slice(2);
if (!dist || !out) {
  console.error('usage: node phone_test.mjs DIST OUT');
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});
const {failures, check} = checks();

// A phone with a notch: 390 × 844 CSS pixels at a ratio of 3, the notch 47 px, the home bar 34.
const kNotched = {width: 390, height: 844, ratio: 3, insets: {top: 47, bottom: 34}};

// The same phone turned on its side: the notch at the left, a strip as wide at the right.
const kSideways = {width: 844, height: 390, ratio: 3, insets: {left: 47, right: 47, bottom: 21}};

const mainMenu = (page, what = 'the main menu') =>
  page.waitFor(`${kState}.scene === 'MainMenu'`, what);
const state = (page) => page.evaluate(`Module.probe('state')`);
const audioState = (page) => page.evaluate(`Module.SDL2.audioContext.state`);
const closeTab = (browser, page) => browser.send('Target.closeTarget', {targetId: page.targetId});
const saveShot = async (page, name) => fs.writeFileSync(path.join(out, name), await page.screenshot());

async function tapElement(page, id) {
  const point = await centreOfElement(page, id);
  await page.touch('touchStart', point.x, point.y);
  await page.touch('touchEnd', point.x, point.y);
}

// The top of a UI element, in CSS pixels from the top of the page.
async function topOf(page, name) {
  const found = await page.evaluate(`Module.probe('inspect ${name}')`);
  const {height} = await state(page);
  const ratio = await page.evaluate('devicePixelRatio');
  return (height - (found.rect.y + found.rect.height)) / ratio;
}

async function checkNotch(page) {
  let s = await state(page);
  const expected = {x: 0, y: 34 * 3, width: 390 * 3, height: (844 - 47 - 34) * 3};
  check(Object.keys(expected).every((k) => s.safeArea[k] === expected[k]),
        `the safe area leaves out the notch and the home bar: ${JSON.stringify(s.safeArea)}`);
  const settingsTop = await topOf(page, 'btnSettings');
  check(settingsTop >= 47, `the Settings button sits below the 47 px notch, at ${settingsTop} px`);
  await saveShot(page, 'notch.png');

  // Turned on its side: the game takes the whole width, the notch at one side.
  await emulatePhone(page, kSideways);
  s = await page.waitFor(`(s => s.width > s.height && s.safeArea.y === 63 && s)(Module.probe('state'))`,
                         'the safe area of the turned phone');
  const sideways = {x: 47 * 3, y: 21 * 3, width: (844 - 2 * 47) * 3, height: (390 - 21) * 3};
  check(s.width === 844 * 3 && Object.keys(sideways).every((k) => s.safeArea[k] === sideways[k]),
        `turned, the game fills the width, the notch's strips and the home bar outside its safe area: ` +
        `${s.width} x ${s.height}, ${JSON.stringify(s.safeArea)}`);
  // Upright again, with the insets changed and no resize: the safe area follows them.
  await emulatePhone(page, kNotched);
  await emulatePhone(page, {...kNotched, insets: {top: 59, bottom: 34}});
  s = await page.waitFor(`(s => s.safeArea.height === ${(844 - 59 - 34) * 3} && s)(Module.probe('state'))`,
                         'the safe area of the new insets');
  check(true, `a change of the insets alone reaches the safe area: ${JSON.stringify(s.safeArea)}`);
  await emulatePhone(page, kNotched);
}

// A UI element's size in CSS pixels, which a finger's 44 are counted in.
async function cssSizeOf(page, name) {
  const found = await page.evaluate(`Module.probe('inspect ${name}')`);
  if (!found || !found.rect) throw new Error(`no active UI element ${name}`);
  const k = await page.evaluate(
      `Module.canvas.getBoundingClientRect().width / Module.probe('state').width`);
  return {width: found.rect.width * k, height: found.rect.height * k};
}

async function checkPressable(page, name, what) {
  const {width, height} = await cssSizeOf(page, name);
  check(width >= 44 && height >= 44,
        `turned, ${what} is a finger's size: ${width.toFixed(1)} x ${height.toFixed(1)} CSS px`);
}

// Turned on its side, the menu's Play, the settings' sliders and a level's Pause are 44 CSS px
// or more each way. Ends in level 1.
async function checkSidewaysTargets(page) {
  await emulatePhone(page, kSideways);
  await page.waitFor(`(s => s.width > s.height)(Module.probe('state'))`, 'the game turned');
  await frames(page, 5);
  await checkPressable(page, 'btnPlay', 'Play');
  await tap(page, await centreOf(page, 'btnSettings'));
  await page.waitFor(`Module.probe('inspect sldMusic')?.active === true`, 'the settings card');
  await frames(page, 30);
  await saveShot(page, 'sideways-settings.png');
  // The first slider's grip, its press area; the other's is made alike.
  await checkPressable(page, 'Grip', 'the music slider\'s press area');
  await tap(page, await centreOf(page, 'btnCloseSettings'));
  await frames(page, 30);
  await tap(page, await centreOf(page, 'btnPlay'));
  await page.waitFor(`${kState}.scene === '1'`, 'level 1');
  await frames(page, 30);
  await saveShot(page, 'sideways-level.png');
  await checkPressable(page, 'btnPause', 'Pause');
}

function checkConsole(page) {
  const loaded = page.console.filter((line) => line.endsWith('[PlayerData] Loaded.'));
  check(loaded.length === 1 && loaded[0] === 'log: [PlayerData] Loaded.',
        `a log line reaches the console as console.log, its mark-up gone: ${JSON.stringify(loaded)}`);
  const marked = page.console.filter((line) => /<color=|\x1b\[/.test(line));
  check(marked.length === 0, `no console line carries colour codes: ${JSON.stringify(marked)}`);
}

// The sound stops while the tab is hidden (another tab in front of it) and goes on once seen.
async function checkHiddenSound(browser, page) {
  // A first touch, where no button is, lets the sound start.
  await tap(page, {x: 195, y: 560});
  await page.waitFor(`Module.SDL2.audioContext.state === 'running'`, 'the sound running');
  const other = await browser.newPage();
  check(await page.evaluate('document.visibilityState') === 'hidden', 'another tab hides the game');
  await page.waitFor(`Module.SDL2.audioContext.state === 'suspended'`, 'the sound suspended');
  check(true, 'the hidden tab\'s sound is suspended');
  await browser.send('Target.activateTarget', {targetId: page.targetId});
  await page.waitFor(`Module.SDL2.audioContext.state === 'running'`, 'the sound going on');
  check(await audioState(page) === 'running', 'shown again, the sound goes on');
  await closeTab(browser, other);
}

// A second tab waits, says so, and starts once the first is closed.
async function checkSecondTab(browser, url, first) {
  const second = await openGame(browser, url, kNotched);
  await second.waitFor('window.pawpathWaitingForLock', 'the second tab waiting');
  const note = await second.evaluate(`document.getElementById('note').textContent`);
  check(/open in another tab/.test(note), `the second tab says why it waits: "${note}"`);
  check(!(await second.evaluate('window.pawpathFirstFrameMs')), 'and runs no game meanwhile');
  await saveShot(second, 'second-tab.png');
  await closeTab(browser, first);
  await mainMenu(second, 'the second tab\'s game, once the first is closed');
  check(true, 'the second tab starts once the first is closed');
  return second;
}

// The browser killed the moment the win's save is stored: the coins are in storage when it starts
// again. A browser's storage commits after the call that writes it returns, so "stored" is when
// the page hears the last copy has ended; the copy starts within the write itself, so that comes
// a few milliseconds after the win, not on some later timer. Returns the browser started again,
// and its page.
async function checkKilledAtOnce(browser, profile, url, page) {
  await winLevel1(page);
  await page.evaluate('new Promise((stored) => Module.whenStored(stored))');
  browser.child.kill('SIGKILL');
  await browser.exited;
  browser = await Browser.launch(profile);
  const again = await openGame(browser, url, kNotched);
  await mainMenu(again, 'the main menu after the browser was killed');
  const {store} = await state(again);
  check(store.coin === 100 && store.levelUnlocked.includes(1),
        `killed at the win, the coins and the unlock are kept: ${JSON.stringify(store)}`);
  return {browser, page: again};
}

// Waits through the page starting again: until it does, the page may have no game to ask.
async function afterRestart(page, what) {
  await page.waitFor(`(() => { try { return !window.pawpathBeforeRestart && ${kState}.scene === 'MainMenu'; }
                       catch (e) { return false; } })()`, what);
}

async function exportProgress(browser, page, folder) {
  await browser.send('Browser.setDownloadBehavior',
                     {behavior: 'allow', downloadPath: folder, eventsEnabled: true});
  let done;
  const downloaded = new Promise((resolve) => { done = resolve; });
  browser.listeners.push((m) => {
    if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') done();
  });
  await tapElement(page, 'progress-open');
  await page.waitFor(`!document.getElementById('progress').hidden`, 'the progress card');
  await saveShot(page, 'progress.png');
  await tapElement(page, 'progress-export');
  await downloaded;
  return path.join(folder, 'pawpath-progress.json');
}

// Through the card's button and the browser's file chooser, as a player does it.
async function importProgress(page, file) {
  await page.send('Page.setInterceptFileChooserDialog', {enabled: true});
  let chosen;
  const chooser = new Promise((resolve) => { chosen = resolve; });
  page.browser.listeners.push((m) => {
    if (m.sessionId === page.sessionId && m.method === 'Page.fileChooserOpened') chosen(m.params);
  });
  await tapElement(page, 'progress-open');
  await page.waitFor(`!document.getElementById('progress').hidden`, 'the progress card');
  await tapElement(page, 'progress-import');
  const {backendNodeId} = await chooser;
  await page.send('DOM.setFileInputFiles', {files: [file], backendNodeId});
}

async function checkProgressFile(browser, url, page, folder) {
  const file = await exportProgress(browser, page, folder);
  const exported = JSON.parse(fs.readFileSync(file, 'utf8'));
  check(exported.game === 'Pawpath' && Object.keys(exported.records).length === 3,
        'the progress is exported as a file');
  await closeTab(browser, page);
  const blank = await browser.newPage();
  await blank.send('Storage.clearDataForOrigin', {origin: new URL(url).origin, storageTypes: 'all'});
  await closeTab(browser, blank);
  page = await openGame(browser, url, kNotched);
  await mainMenu(page, 'the main menu after the site data was cleared');
  check((await state(page)).store.coin === 0, 'with the site data cleared, the coins are gone');

  // The page starts again from the saves it now holds.
  await page.evaluate('window.pawpathBeforeRestart = true');
  await importProgress(page, file);
  await afterRestart(page, 'the main menu with the progress brought back');
  const {store} = await state(page);
  check(store.coin === 100 && store.levelUnlocked.includes(1),
        `the progress is back from the file: ${JSON.stringify(store)}`);

  const damaged = path.join(folder, 'damaged.json');
  const broken = structuredClone(exported);
  broken.records['player-data.txt'] = broken.records['player-data.txt'].slice(0, -8);
  fs.writeFileSync(damaged, JSON.stringify(broken));
  await importProgress(page, damaged);
  const note = await page.waitFor(
      `(t => t.includes('cannot be loaded') && t)(document.getElementById('progress-note').textContent)`,
      'the damaged file refused');
  check(/unchanged/.test(note), `a damaged file is refused and says so: "${note}"`);
  await saveShot(page, 'refused.png');
  await frames(page, 5);
  check((await state(page)).store.coin === 100, 'the progress is unchanged in the game');
  await page.evaluate('window.pawpathBeforeRestart = true');
  await page.send('Page.reload');
  await afterRestart(page, 'the main menu after a reload');
  check((await state(page)).store.coin === 100, 'and in storage');
  return page;  // the tab opened after the site data was cleared: the one the game now runs in
}

const server = await serve(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pawpath-chromium-'));
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'pawpath-downloads-'));
let browser;
try {
  browser = await Browser.launch(profile);
  let page = await openGame(browser, url, kNotched);
  await mainMenu(page);
  await frames(page, 30);
  await checkNotch(page);
  checkConsole(page);
  await checkHiddenSound(browser, page);
  page = await checkSecondTab(browser, url, page);
  ({browser, page} = await checkKilledAtOnce(browser, profile, url, page));
  page = await checkProgressFile(browser, url, page, downloads);
  await checkSidewaysTargets(page);
} catch (e) {
  failures.push(String(e.stack || e));
  console.error(e.stack || e);
} finally {
  if (browser) await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
  fs.rmSync(downloads, {recursive: true, force: true});
}
console.log(failures.length ? `${failures.length} failed` : 'all phone checks passed');
process.exit(failures.length ? 1 : 0);
