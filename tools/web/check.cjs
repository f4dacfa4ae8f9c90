// Plays the first steps of the web build in headless Chromium and saves what the page shows:
// the intro, the launcher after a click on the intro's "ProceeD" button, the settings dialog
// after Enter on the launcher's "OK!", and a few seconds of the first mission flown with the keys;
// then, in a second visit, what the page says after the launcher's "exit".
//   node check.cjs URL OUTDIR     (puppeteer-core on NODE_PATH; Debian's /usr/bin/chromium)
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const url = process.argv[2] || 'http://127.0.0.1:8080/';
const out = process.argv[3] || 'build-web';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A point of a window's client area, in the page: the canvas may show it scaled.
async function clientPoint(page, x, y, width, height) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + ((x + 0.5) * box.width) / width, y: box.top + ((y + 0.5) * box.height) / height };
}

async function canvasSize(page) {
  return page.$eval('#canvas', (c) => `${c.width}x${c.height}`);
}

const problems = [];
// The canvas must show the window on top, at its client size times its factor (at this page's
// size: 1 for the intro and launcher, 2 for the settings dialog and the game).
async function expectWindow(page, step, size, title) {
  const shown = await canvasSize(page);
  const caption = await page.title();
  console.log(`${step}: canvas ${shown}, title "${caption}"`);
  if (shown !== size) problems.push(`${step}: the canvas is ${shown}, not ${size}`);
  if (caption !== title) problems.push(`${step}: the title is "${caption}", not "${title}"`);
}

// How far the picture changed between two screenshots (PNG): the share of pixels that differ,
// decoded by the browser itself in a page of its own.
async function changed(browser, a, b) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (pa, pb) => {
      const pixels = async (b64) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      };
      const x = await pixels(pa);
      const y = await pixels(pb);
      if (x.length !== y.length) return 1;
      let n = 0;
      for (let i = 0; i < x.length; i += 4) {
        if (x[i] !== y[i] || x[i + 1] !== y[i + 1] || x[i + 2] !== y[i + 2]) n++;
      }
      return n / (x.length / 4);
    }, a.toString('base64'), b.toString('base64'));
  } finally {
    await page.close();
  }
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 1024 });
    page.on('console', (m) => console.log(`page: ${m.text()}`));
    page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.url()}: ${r.status()}`); });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    await page.goto(url, { waitUntil: 'load' });
    // The intro is up once the canvas has its size.
    await page.waitForFunction(() => document.getElementById('canvas').width > 1, { timeout: 60000 });
    await sleep(3000);
    await expectWindow(page, 'intro', '601x600', 'Captain Korvane');
    await page.screenshot({ path: path.join(out, 'web-intro.png') });

    // The intro's button: 601 x 600 client pixels, the button at (264, 448), 81 x 25.
    const proceed = await clientPoint(page, 304, 460, 601, 600);
    await page.mouse.click(proceed.x, proceed.y);
    await sleep(3000);
    // The sound device opened: the page has an audio context, and it plays (headless Chromium
    // lets it play without a click, so this does not tell whether a click would be needed).
    const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    console.log(`sound: ${audio}`);
    if (audio !== 'running') problems.push(`sound: the page's audio is ${audio}, not running`);
    await expectWindow(page, 'launcher', '642x238', 'Captain Korvane');
    await page.screenshot({ path: path.join(out, 'web-launcher.png') });

    // Enter presses the launcher's focused "OK!": the settings dialog.
    await page.keyboard.press('Enter');
    await sleep(2000);
    await expectWindow(page, 'settings', '630x640', 'Speed Optimization');
    await page.screenshot({ path: path.join(out, 'web-settings.png') });
    // The dialog's "Start": 315 x 320 client pixels, the button about (261, 292).
    const start = await clientPoint(page, 261, 292, 315, 320);
    await page.mouse.click(start.x, start.y);
    await sleep(4000);
    await expectWindow(page, 'game', '656x866', 'Captain Korvane v1.0');
    await page.screenshot({ path: path.join(out, 'web-game.png') });
    // Enter on the game's menu: START, then START MISSION.
    await page.keyboard.press('Enter');
    await sleep(1500);
    await page.keyboard.press('Enter');
    await sleep(3000);
    const started = await page.screenshot({ path: path.join(out, 'web-mission-start.png') });
    await expectWindow(page, 'mission', '656x866', 'CAPTAIN KORVANE');
    // The ship is the player's once the mission's opening words are over: fly left while firing.
    await sleep(4000);
    await page.keyboard.down('Space');
    await page.keyboard.down('ArrowLeft');
    await sleep(2000);
    const flown = await page.screenshot({ path: path.join(out, 'web-mission-left.png') });
    await page.keyboard.up('ArrowLeft');
    await page.keyboard.up('Space');
    // A mission that runs changes its picture; a page that stopped would show the same one.
    const share = await changed(browser, started, flown);
    console.log(`mission: ${(share * 100).toFixed(2)}% of the page's pixels changed in 6 s`);
    if (share < 0.002) problems.push('mission: the picture did not change');

    // A second visit leaves through the launcher's "exit" (642 x 238 client pixels, the button
    // at (344, 184), 60 wide): the page says the program ended instead of showing its last window.
    const again = await browser.newPage();
    await again.setViewport({ width: 1280, height: 1024 });
    again.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    await again.goto(url, { waitUntil: 'load' });
    await again.waitForFunction(() => document.getElementById('canvas').width > 1, { timeout: 60000 });
    await sleep(2000);
    const proceedAgain = await clientPoint(again, 304, 460, 601, 600);
    await again.mouse.click(proceedAgain.x, proceedAgain.y);
    await sleep(2000);
    const exit = await clientPoint(again, 374, 194, 642, 238);
    await again.mouse.click(exit.x, exit.y);
    await sleep(2000);
    const ended = await again.$eval('#status', (e) => e.textContent);
    const canvasShown = await again.$eval('#canvas', (c) => getComputedStyle(c).display !== 'none');
    console.log(`exit: "${ended}"${canvasShown ? ', the canvas still shown' : ''}`);
    if (!ended.includes('ended') || canvasShown) problems.push('exit: the page did not say that the program ended');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const p of problems) console.error(`problem: ${p}`);
  console.log(problems.length === 0 ? 'web check: all steps as expected' : `web check: ${problems.length} problem(s)`);
  if (problems.length > 0) process.exit(1);
})().catch((e) => { console.error(e); process.exit(1); });
