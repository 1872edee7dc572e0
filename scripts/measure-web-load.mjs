// node scripts/measure-web-load.mjs [DIST]: the browser build's first load, as
// scripts/serve-web.py sends it, in five fresh headless Chromium profiles: the bytes the page
// transferred up to its main menu and the time to its first drawn frame, each as the median.
import {Browser} from '../tests/web/cdp.mjs';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = process.argv[2] || 'build-web/dist';
const server = spawn('python3', [path.join(here, 'serve-web.py'), dist, '--port', '0'],
                     {stdio: ['ignore', 'pipe', 'ignore']});
const url = await new Promise((resolve) => server.stdout.on('data', (d) => {
  const m = /(http:\S+)/.exec(String(d));
  if (m) resolve(m[1]);
}));
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const bytes = [], firstFrame = [];
for (let run = 0; run < 5; run++) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pawpath-measure-'));
  const browser = await Browser.launch(profile);
  try {
    const page = await browser.newPage();
    let transferred = 0;
    browser.listeners.push((m) => {
      if (m.sessionId === page.sessionId && m.method === 'Network.loadingFinished') {
        transferred += m.params.encodedDataLength;
      }
    });
    await page.send('Runtime.enable');
    await page.send('Network.enable');
    await page.send('Page.enable');
    await page.send('Page.navigate', {url});
    firstFrame.push(await page.waitFor('window.pawpathFirstFrameMs', 'the first frame'));
    await page.waitFor(`Module.probe('state').scene === 'MainMenu'`, 'the main menu');
    bytes.push(transferred);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
server.kill();
console.log(JSON.stringify({firstLoadBytes: median(bytes), firstFrameMs: Math.round(median(firstFrame)),
                            runs: {bytes, firstFrame: firstFrame.map(Math.round)}}));
