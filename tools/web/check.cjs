// Plays the web build in headless Chromium and then in headless Firefox, and checks what the page
// shows, hears and keeps in each:
//  1. the intro; "ProceeD" opens the launcher and the page's sound starts;
//  2. a password typed into the launcher sounds its chime;
//  3. the credits box; the settings dialog with the slider moved to 20 ms, then the main game: a
//     mission flown with Fire held, its frames counted, until the ship is lost and the report is
//     written and copied to the browser's storage;
//  4. a reload: the report and the mission's replay are still in the browser's storage; the
//     Records window lists it, watches it, downloads it and watches a native replay picked from
//     the disk;
//  5. the extra game, the submarine game (and its high scores) and the piano, each opened by its
//     password;
//  6. the launcher's "exit": the page says the program ended;
//  7. in Chromium, an emulated phone played by touch alone (the on-screen controls, the device's
//     keyboard for the passwords, two fingers steering and firing at once), in portrait and
//     landscape;
//  8. the page's files kept by its worker: with the server stopped, a new visit reaches the
//     launcher (and on the phone too).
// Screenshots of every window go to OUTDIR (web-*.png).
//   node check.cjs URL OUTDIR     (puppeteer-core on NODE_PATH; Debian's /usr/bin/chromium and
//                                  /usr/bin/firefox-esr; Firefox's screenshots are web-firefox-*.png)
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { KnownDevices } = puppeteer;
const PHONE = KnownDevices['Pixel 5'];
const PHONE_LANDSCAPE = KnownDevices['Pixel 5 landscape'];

const url = process.argv[2] || 'http://127.0.0.1:8080/';
const out = process.argv[3] || 'build-web';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const problems = [];
const figures = [];
// The browser the steps run in now: Chromium's screenshots keep their plain names.
let browserName = 'chromium';
const shotPath = (step) => path.join(out, `web-${browserName === 'chromium' ? '' : `${browserName}-`}${step}.png`);

// The page's file picker is caught rather than shown, so that the check can hand it a file the
// same way in every browser.
function catchFilePickers() {
  const click = HTMLInputElement.prototype.click;
  HTMLInputElement.prototype.click = function () {
    if (this.type === 'file') {
      window.korvanePicker = this;
      return undefined;
    }
    return click.call(this);
  };
}

// Client sizes of the windows (pixels) and their captions.
const INTRO = { w: 601, h: 600, caption: 'Captain Korvane' };
const LAUNCHER = { w: 642, h: 238, caption: 'Captain Korvane' };
const SETTINGS = { w: 315, h: 320, caption: 'Speed Optimization' };
const GAME = { w: 328, h: 433, caption: 'Captain Korvane v1.0' };
const MISSION = { w: 328, h: 433, caption: 'CAPTAIN KORVANE' };
const EXTRA_MISSION = { w: 328, h: 433, caption: "VADIR ER'S REVENGE" };
const SUB = { w: 795, h: 572, caption: 'Captain Korvane Mini Game "Dura Zor Uzu"' };
const PIANO = { w: 538, h: 461, caption: 'Riruvuri Dezer with Rozevu Rero!!' };
const SUB_HIGH_SCORES = { w: 199, h: 350, caption: 'HighScores' };
const RECORDS = { w: 640, h: 400, caption: 'Records' };
// Points of the launcher and the intro, in client pixels.
const PROCEED = [304, 460];
const PASSWORD_BOX = [522, 186];
const PASSWORD_OK = [604, 186];
const OK_BUTTON = [284, 196];
const EXIT_BUTTON = [374, 194];
const EXTRA_BUTTON = [54, 180];
const PIANO_BUTTON = [134, 180];
const SUB_BUTTON = [54, 212];
const START_BUTTON = [261, 292];
const COPYRIGHT_BUTTON = [592, 226];
const SUB_HIGH_SCORES_LABEL = [695, 152];
const DOWNLOAD_BUTTON = [48, 336];
const OPEN_FILE_BUTTON = [180, 336];
const PERIOD_MS = 20;
// A replay the native game recorded, opened from the disk in the page.
const NATIVE_REPLAY = path.join(__dirname, '..', '..', 'tests', 'replays', 'window-main-mission.kvr');
const FIXTURE_REPORT = '"High Score : -1"\r\n';

// Every sound the page plays passes through SDL's script processor: its loudest sample since the
// last reset is kept in window.korvanePeak.
function listenToTheSound() {
  window.korvanePeak = 0;
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    configurable: true,
    get() { return handler.get.call(this); },
    set(h) {
      handler.set.call(this, h && function (e) {
        h.call(this, e);
        for (let c = 0; c < e.outputBuffer.numberOfChannels; c++) {
          const data = e.outputBuffer.getChannelData(c);
          for (let i = 0; i < data.length; i++) window.korvanePeak = Math.max(window.korvanePeak, Math.abs(data[i]));
        }
      });
    },
  });
}

async function visit(browser, step, device = null) {
  const page = await browser.newPage();
  if (device) {
    await page.emulate(device);
  } else {
    await page.setViewport({ width: 1280, height: 1024 });
  }
  page.on('console', (m) => {
    const text = m.text();
    if (!/GL Driver Message|ScriptProcessorNode|unsafe-swiftshader|AudioContext was not allowed/.test(text)) {
      console.log(`page: ${text}`);
    }
  });
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.url()}: ${r.status()}`); });
  page.on('pageerror', (e) => problems.push(`${step}: page error: ${e.message}`));
  await page.evaluateOnNewDocument(listenToTheSound);
  await page.evaluateOnNewDocument(catchFilePickers);
  await page.goto(url, { waitUntil: 'load' });
  await started(page);
  return page;
}

async function started(page) {
  await page.waitForFunction(() => document.getElementById('canvas').width > 1, { timeout: 60000 });
  await sleep(2500);
}

// A point of a window's client area, in the page: the canvas may show it scaled.
async function click(page, win, [x, y]) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  await page.mouse.click(box.left + ((x + 0.5) * box.width) / win.w, box.top + ((y + 0.5) * box.height) / win.h);
}

// The canvas must show the window on top, at its client size times a whole factor, with its caption
// above it; and it must not be blank. Saves the screenshot.
async function expectWindow(page, step, win) {
  const [width, height] = await page.$eval('#canvas', (c) => [c.width, c.height]);
  const caption = await page.$eval('#caption', (e) => e.textContent);
  const k = width / win.w;
  console.log(`${step}: canvas ${width}x${height}, caption "${caption}"`);
  if (!Number.isInteger(k) || k < 1 || height !== win.h * k) {
    problems.push(`${step}: the canvas is ${width}x${height}, not a whole multiple of ${win.w}x${win.h}`);
  }
  if (caption !== win.caption) problems.push(`${step}: the caption is "${caption}", not "${win.caption}"`);
  const shot = await page.screenshot({ path: shotPath(step) });
  // A starfield lights a few hundredths of a percent of the canvas; a canvas nothing was drawn
  // on, none.
  // In the screenshot's own pixels: a phone's are several to a page pixel.
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    const k = window.devicePixelRatio;
    return [Math.round(r.left * k), Math.round(r.top * k), Math.round(r.width * k), Math.round(r.height * k)];
  });
  const share = await lit(page.browser(), shot, box);
  if (share < 0.0001) problems.push(`${step}: the canvas is blank`);
  return shot;
}

// Pixels of PNG screenshots, decoded by the browser itself in a page of its own: measure is the
// body of a function of p, the pictures' RGBA bytes, and w, their width.
async function withPixels(browser, pngs, measure) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (b64s, measureText) => {
      const decode = async (b64) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return [g.getImageData(0, 0, bitmap.width, bitmap.height).data, bitmap.width];
      };
      const pictures = [];
      let width = 0;
      for (const b of b64s) [pictures[pictures.length], width] = await decode(b);
      return new Function('p', 'w', measureText)(pictures, width);
    }, pngs.map((p) => p.toString('base64')), measure);
  } finally {
    await page.close();
  }
}

// The share of the pixels inside box [left, top, width, height] that are not black.
function lit(browser, png, [left, top, width, height]) {
  return withPixels(browser, [png], `
    const x = p[0]; let n = 0;
    for (let y = ${top}; y < ${top + height}; y++) {
      for (let i = (y * w + ${left}) * 4; i < (y * w + ${left + width}) * 4; i += 4) {
        if (x[i] > 16 || x[i + 1] > 16 || x[i + 2] > 16) n++;
      }
    }
    return n / ${width * height};`);
}

// The share of pixels that differ between two screenshots.
function changed(browser, a, b) {
  return withPixels(browser, [a, b], `
    const [x, y] = p; if (x.length !== y.length) return 1; let n = 0;
    for (let i = 0; i < x.length; i += 4) if (x[i] !== y[i] || x[i + 1] !== y[i + 1] || x[i + 2] !== y[i + 2]) n++;
    return n / (x.length / 4);`);
}

const readSaved = (page, name) =>
  page.evaluate((n) => { try { return new TextDecoder().decode(Module.FS.readFile(`/save/${n}`)); } catch (e) { return null; } }, name);
const savedReplays = (page) =>
  page.evaluate(() => { try { return Module.FS.readdir('/save/replays').filter((n) => n.endsWith('.kvr')); } catch (e) { return []; } });

async function waitFor(what, seconds, test) {
  for (let i = 0; i < seconds * 4; i++) {
    const v = await test();
    if (v) return v;
    await sleep(250);
  }
  problems.push(`${what} within ${seconds} s: it did not happen`);
  return null;
}

// The password typed into the launcher's box and taken with "<- ok", which sounds a chime.
async function typePassword(page, step, password) {
  await click(page, LAUNCHER, PASSWORD_BOX);
  await page.keyboard.press('End');
  for (let i = 0; i < 16; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type(password, { delay: 30 });
  await page.evaluate(() => { window.korvanePeak = 0; });
  await click(page, LAUNCHER, PASSWORD_OK);
  await sleep(1200);
  const peak = await page.evaluate(() => window.korvanePeak);
  console.log(`${step}: password "${password}" taken, its chime's loudest sample ${peak.toFixed(3)}`);
  if (peak < 0.01) problems.push(`${step}: the password's chime was not heard`);
  await expectWindow(page, step, LAUNCHER);
}

// The launcher's "copyright" shows the credits in a message box: in the page, the browser's own.
async function creditsBox(page) {
  let shown = null;
  const answer = async (dialog) => {
    shown = dialog.message();
    await dialog.accept();
  };
  page.once('dialog', answer);
  await click(page, LAUNCHER, COPYRIGHT_BUTTON);
  await sleep(1500);
  console.log(`credits: ${shown === null ? 'no box' : `a box of ${shown.split('\n').length} lines, "${shown.split('\n')[0]}" first`}`);
  if (shown === null || !shown.includes('Captain Korvane')) {
    page.off('dialog', answer);
    problems.push('credits: the launcher\'s "copyright" showed no box with the credits');
  }
}

// The settings dialog's "Start", then Enter on the shooter's title menu (START) and on its
// equipment menu (START MISSION).
async function startMission(page, step) {
  await click(page, SETTINGS, START_BUTTON);
  await sleep(4000);
  await expectWindow(page, `${step}-title`, GAME);
  await page.keyboard.press('Enter');
  await sleep(1500);
  await expectWindow(page, `${step}-equipment`, GAME);
  await page.keyboard.press('Enter');
  await sleep(3000);
}

async function mainGame(browser) {
  const page = await visit(browser, 'intro');
  await expectWindow(page, 'intro', INTRO);
  const shipped = await readSaved(page, 'HiScore.txt');
  if (shipped === null) problems.push('storage: no HiScore.txt in /save on the first visit');
  // A report is written only for a score above the stored one, and a ship that only holds Fire
  // seldom hits anything: the stored report is made lower than any score.
  await page.evaluate((text) => Module.FS.writeFile('/save/HiScore.txt', text), FIXTURE_REPORT);

  const before = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  await click(page, INTRO, PROCEED);
  await sleep(2000);
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  console.log(`sound: the page's AudioContext is ${before} before the first click, ${audio} after it`);
  if (audio !== 'running') problems.push(`sound: the page's AudioContext is ${audio}, not running`);
  await expectWindow(page, 'launcher', LAUNCHER);
  await creditsBox(page);
  await typePassword(page, 'launcher-password', 'qzbtr');

  // The settings dialog: its slider has the focus and starts at 33 ms; each Left is 1 ms less.
  await click(page, LAUNCHER, OK_BUTTON);
  await sleep(2000);
  for (let i = 0; i < 33 - PERIOD_MS; i++) await page.keyboard.press('ArrowLeft');
  await sleep(300);
  await expectWindow(page, 'settings', SETTINGS);
  await startMission(page, 'game');
  const known = (await savedReplays(page)).length;
  const begun = await expectWindow(page, 'mission', MISSION);
  await page.keyboard.down(' ');
  const first = await page.evaluate(() => [Module.korvaneFrames || 0, performance.now()]);
  await sleep(5000);
  const last = await page.evaluate(() => [Module.korvaneFrames || 0, performance.now()]);
  const rate = ((last[0] - first[0]) * 1000) / (last[1] - first[1]);
  figures.push(`frame rate in the mission at ${PERIOD_MS} ms: ${rate.toFixed(1)} frames/s (${(1000 / PERIOD_MS).toFixed(1)} wanted)`);
  console.log(`mission: ${rate.toFixed(1)} frames/s at a period of ${PERIOD_MS} ms`);
  // The page shows a frame for every tick unless the browser wakes the game late: on two busy
  // cores that costs a few frames a second, which the figure shows. Far fewer is a fault.
  if (rate < 0.75 * (1000 / PERIOD_MS) || rate > 1.05 * (1000 / PERIOD_MS)) {
    problems.push(`mission: ${rate.toFixed(1)} frames/s, not the ${1000 / PERIOD_MS} of the chosen period`);
  }
  const flown = await expectWindow(page, 'mission-fire', MISSION);
  const share = await changed(browser, begun, flown);
  if (share < 0.002) problems.push('mission: the picture did not change');

  // Without the no-death password the ship is lost within a minute; the report is written then,
  // and the mission's replay when the window is back at its title.
  const reportNow = async () => {
    const now = await readSaved(page, 'HiScore.txt');
    return now !== null && now !== FIXTURE_REPORT && now.startsWith('"High Score') ? now : null;
  };
  const report = await waitFor('the report written at the ship\'s loss', 90, reportNow);
  await page.keyboard.up(' ');
  await page.screenshot({ path: shotPath('game-over') });
  const replays = await waitFor('the mission\'s replay', 30, async () => {
    const r = await savedReplays(page);
    return r.length > known ? r : null;
  });
  // The page copies what the game wrote to the browser's storage (IndexedDB) shortly after.
  const storedKeys = () => page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
      const keys = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result);
      keys.onerror = () => resolve([]);
    };
  }));
  const wanted = ['/save/HiScore.txt', ...(replays || []).map((r) => `/save/replays/${r}`)];
  const stored = await waitFor('the report and the replay in the browser\'s storage', 10, async () => {
    const keys = await storedKeys();
    return wanted.every((k) => keys.includes(k)) && !(await page.evaluate(() => Module.korvaneSaving())) ? keys : null;
  });
  console.log(`storage: report ${JSON.stringify(report)}, replays ${JSON.stringify(replays)}; in IndexedDB ${JSON.stringify(stored)}`);

  await page.reload({ waitUntil: 'load' });
  await started(page);
  const reportAgain = await readSaved(page, 'HiScore.txt');
  const replaysAgain = await savedReplays(page);
  console.log(`reload: report ${JSON.stringify(reportAgain)}, replays ${JSON.stringify(replaysAgain)}`);
  if (report !== null && reportAgain !== report) problems.push('reload: the report written at the ship\'s loss is gone');
  if (replays !== null && JSON.stringify(replaysAgain) !== JSON.stringify(replays)) problems.push('reload: the replay is gone');
  await page.close();
}

// The page's caption while a replay plays in it.
async function expectReplay(page, step) {
  const caption = await waitFor(`${step}: a replay playing`, 15, async () => {
    const c = await page.$eval('#caption', (e) => e.textContent);
    return c.includes('[replay') ? c : null;
  });
  await sleep(2500);
  await page.screenshot({ path: shotPath(step) });
  console.log(`${step}: "${caption}"`);
}

// The Records window (F2 on the launcher) lists the mission's replay first, among eleven older
// copies: watched and left with Escape, downloaded (the same bytes as the stored file), and a
// replay file of the native game's picked from the disk and watched.
async function records(browser) {
  const page = await visit(browser, 'records');
  const own = (await savedReplays(page)).sort().pop();
  if (!own) {
    problems.push('records: no replay in the browser\'s storage to list');
    await page.close();
    return;
  }
  await page.evaluate((name) => {
    const bytes = Module.FS.readFile(`/save/replays/${name}`);
    for (let d = 1; d <= 11; d++) Module.FS.writeFile(`/save/replays/main-202601${String(d).padStart(2, '0')}-120000-${d * 50}.kvr`, bytes);
  }, own);
  await click(page, INTRO, PROCEED);
  await sleep(2000);
  await page.keyboard.press('F2');
  await sleep(1500);
  await expectWindow(page, 'records', RECORDS);
  await page.keyboard.press('Enter');
  await expectReplay(page, 'records-watch');
  await page.keyboard.press('Escape');
  await sleep(1500);
  await expectWindow(page, 'records-back', RECORDS);

  const saveTo = downloads;
  if (browserName === 'chromium') {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: saveTo });
  }
  await click(page, RECORDS, DOWNLOAD_BUTTON);
  const saved = await waitFor('records: the download', 15, async () => {
    const f = path.join(saveTo, own);
    return fs.existsSync(f) && !fs.readdirSync(saveTo).some((n) => /\.(crdownload|part)$/.test(n)) ? f : null;
  });
  if (saved) {
    const stored = Buffer.from(await page.evaluate((name) => Array.from(Module.FS.readFile(`/save/replays/${name}`)), own));
    const got = fs.readFileSync(saved);
    console.log(`records: ${own} downloaded, ${got.length} bytes, ${got.equals(stored) ? 'the same as' : 'NOT the same as'} the stored ${stored.length}`);
    if (!got.equals(stored)) problems.push('records: the downloaded replay differs from the stored one');
    // The page's replay plays back exactly in the native game, where the native build is there.
    const native = path.join(__dirname, '..', '..', 'build', 'korvane', 'korvane-headless');
    if (fs.existsSync(native)) {
      const verified = spawnSync(native, ['--replay', saved, '--verify'], { encoding: 'utf8' });
      console.log(`records: the downloaded replay verified by the native game: exit ${verified.status} ${verified.stderr.trim()}`);
      if (verified.status !== 0) problems.push(`records: the page's replay does not play back exactly in the native game: ${verified.stderr.trim()}`);
    } else {
      console.log('records: no native build beside the page; its replay was not verified natively');
    }
  }
  await page.evaluate(() => { window.korvanePicker = null; });
  await click(page, RECORDS, OPEN_FILE_BUTTON);
  if (await waitFor('records: the file picker', 10, () => page.evaluate(() => window.korvanePicker !== null))) {
    const picker = await page.evaluateHandle(() => window.korvanePicker);
    await picker.uploadFile(NATIVE_REPLAY);
    await expectReplay(page, 'records-opened');
    await page.keyboard.press('Escape');
    await sleep(1500);
    await expectWindow(page, 'records-after-opened', RECORDS);
  }
  await page.close();
}

// A tap on a point of a window's client area.
async function tap(page, win, [x, y]) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  await page.touchscreen.tap(box.left + ((x + 0.5) * box.width) / win.w, box.top + ((y + 0.5) * box.height) / win.h);
}

// A tap on one of the page's own controls.
async function tapControl(page, name) {
  const control = await page.$(`.touch-${name}`);
  const t = await control.touchStart();
  await sleep(80);
  await t.end();
  await sleep(300);
}

// The playfield as the canvas shows it: where the ship is (the middle of the light grey pixels of
// its hull in the band it flies in, as a share of the width) and how many pixels of its shots'
// orange stand in a narrow strip above it (enemies are green, their shots pale).
async function playfield(page) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const shot = await page.screenshot({ clip: box });
  return withPixels(page.browser(), [shot], `
    const x = p[0]; const h = x.length / 4 / w;
    const at = (i, y) => (y * w + i) * 4;
    const hull = (k) => x[k] + x[k + 1] + x[k + 2] > 450 && Math.abs(x[k] - x[k + 1]) < 40 && Math.abs(x[k + 1] - x[k + 2]) < 40;
    const orange = (k) => x[k] > 180 && x[k + 1] > 90 && x[k + 1] < 200 && x[k + 2] < 90;
    let n = 0, sum = 0;
    // Above the head-up lines at the bottom.
    for (let y = Math.floor(h * 0.6); y < Math.floor(h * 0.9); y++) for (let i = 0; i < w; i++) if (hull(at(i, y))) { n++; sum += i; }
    const ship = n === 0 ? 0.5 : sum / n / w;
    let shots = 0;
    for (let y = Math.floor(h * 0.05); y < Math.floor(h * 0.6); y++) {
      for (let i = Math.max(0, Math.floor((ship - 0.06) * w)); i < Math.min(w, Math.ceil((ship + 0.06) * w)); i++) if (orange(at(i, y))) shots++;
    }
    return { ship, shots };`);
}

// A phone, by touch alone: the controls appear at the first tap; the launcher's password box
// opens the keyboard and a password typed there unlocks the extra game; its mission is started
// with the A button, then the ship is steered right and fires at once, two fingers at a time.
// Screenshots of the layout in portrait and landscape.
async function phone(browser) {
  const page = await visit(browser, 'phone', PHONE);
  await tap(page, INTRO, PROCEED);
  await sleep(2000);
  const touch = await page.evaluate(() => document.body.classList.contains('touch'));
  console.log(`phone: the on-screen controls ${touch ? 'shown' : 'NOT shown'} after the first tap`);
  if (!touch) problems.push('phone: no on-screen controls after a tap');
  await expectWindow(page, 'phone-launcher', LAUNCHER);
  // The no-death password first, so that the ship lasts while the check steers it.
  for (const password of ['grimfalcons', 'qzbtr']) {
    await tap(page, LAUNCHER, [568, 186]);  // the password box, after its text
    await sleep(800);
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    console.log(`phone: the password box tapped, the page's focus on "${focused}"`);
    if (focused !== 'touch-keys') problems.push('phone: tapping the password box did not open the keyboard');
    for (let i = 0; i < 16; i++) await page.keyboard.press('Backspace');
    await page.keyboard.type(password, { delay: 40 });
    await page.evaluate(() => { window.korvanePeak = 0; });
    await tap(page, LAUNCHER, PASSWORD_OK);
    await sleep(1200);
    const chime = await page.evaluate(() => window.korvanePeak);
    console.log(`phone: "${password}" typed on the keyboard, its chime's loudest sample ${chime.toFixed(3)}`);
    if (chime < 0.01) problems.push(`phone: the password "${password}" typed on the keyboard was not taken`);
  }
  await tap(page, LAUNCHER, EXTRA_BUTTON);
  await sleep(2500);
  await expectWindow(page, 'phone-settings', SETTINGS);
  await tap(page, SETTINGS, START_BUTTON);
  await sleep(4000);
  await tapControl(page, 'a');
  await sleep(1500);
  await tapControl(page, 'a');
  await sleep(3000);
  await expectWindow(page, 'phone-mission', EXTRA_MISSION);
  // The ship is the player's once the mission's opening lines have gone.
  await sleep(4000);
  // The most bright pixels above the ship in a few looks a sixth of a second apart.
  const mostShots = async () => {
    let most = { ship: 0, shots: 0 };
    for (let i = 0; i < 4; i++) {
      const now = await playfield(page);
      if (now.shots >= most.shots) most = now;
      await sleep(160);
    }
    return most;
  };
  const before = await playfield(page);
  const steer = await (await page.$('.touch-right')).touchStart();
  const fire = await (await page.$('.touch-a')).touchStart();
  await sleep(1500);
  const firing = await mostShots();
  await page.screenshot({ path: shotPath('phone-steer-and-fire') });
  // A let go, Right still held: the ship stays at the edge and its shots leave the screen.
  await fire.end();
  await sleep(800);
  const ceased = await mostShots();
  await steer.end();
  console.log(`phone: two fingers on Right and A: the ship from ${(100 * before.ship).toFixed(0)} % to ${(100 * firing.ship).toFixed(0)} % of the width; its shots' orange above it: ${firing.shots} pixels while firing, ${ceased.shots} once A was let go`);
  if (!(firing.ship > before.ship + 0.1)) problems.push('phone: the ship did not move right while A was held');
  if (!(firing.shots > 2 * ceased.shots + 20)) problems.push('phone: no shots flew while Right was held');
  await page.screenshot({ path: shotPath('phone-portrait') });
  await page.emulate(PHONE_LANDSCAPE);
  await sleep(1000);
  await page.screenshot({ path: shotPath('phone-landscape') });
  await page.close();
}

// A game the launcher opens after its password: its window as it opens, then after a few moves.
async function lockedGame(browser, step, password, button, play) {
  const page = await visit(browser, step);
  await click(page, INTRO, PROCEED);
  await sleep(2000);
  await typePassword(page, `${step}-password`, password);
  await click(page, LAUNCHER, button);
  await sleep(3000);
  await play(page);
  await page.close();
}

// The page's worker keeps the build's files (offlineReady); once every browser has them, the
// server is stopped and a new visit still starts the game and reaches the launcher (offline).
async function offlineReady(browser) {
  const page = await visit(browser, 'offline-first');
  const kept = await waitFor('offline: the page\'s files kept by its worker', 30, () => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = (await caches.keys()).filter((n) => n.startsWith('korvane-'));
    if (names.length !== 1) return null;
    const files = (await (await caches.open(names[0])).keys()).map((r) => r.url.replace(location.origin, ''));
    return files.length >= 5 ? `${names[0]}: ${files.join(' ')}` : null;
  }));
  console.log(`offline: kept ${kept}`);
  await page.close();
}

async function stopServer() {
  const server = Number(process.env.KORVANE_WEB_SERVER_PID);
  if (!server) return false;
  process.kill(server, 'SIGTERM');
  return waitFor('offline: the server stopped', 10, async () => {
    try {
      await fetch(url);
      return null;
    } catch (e) {
      return true;
    }
  });
}

async function offline(browser) {
  const again = await visit(browser, 'offline');
  await click(again, INTRO, PROCEED);
  await sleep(2000);
  await expectWindow(again, 'offline-launcher', LAUNCHER);
  await again.close();
  if (browserName !== 'chromium') return;
  const phoneAgain = await visit(browser, 'phone-offline', PHONE);
  await tap(phoneAgain, INTRO, PROCEED);
  await sleep(2000);
  await expectWindow(phoneAgain, 'phone-offline-launcher', LAUNCHER);
  await phoneAgain.close();
}

async function leave(browser) {
  const page = await visit(browser, 'exit');
  await click(page, INTRO, PROCEED);
  await sleep(2000);
  await click(page, LAUNCHER, EXIT_BUTTON);
  await sleep(2000);
  const ended = await page.$eval('#status', (e) => e.textContent);
  const canvasShown = await page.$eval('#canvas', (c) => getComputedStyle(c).display !== 'none');
  console.log(`exit: "${ended}"${canvasShown ? ', the canvas still shown' : ''}`);
  if (!ended.includes('ended') || canvasShown) problems.push('exit: the page did not say that the program ended');
  await page.close();
}

// Every step but the visit without the network, in one browser; its problems and figures are
// marked with its name.
async function everyStep(browser) {
  await mainGame(browser);
  await records(browser);
  // The extra game opens through the settings dialog too.
  await lockedGame(browser, 'extra', 'qzbtr', EXTRA_BUTTON, async (page) => {
    await expectWindow(page, 'extra-settings', SETTINGS);
    await startMission(page, 'extra');
    await sleep(1000);
    await expectWindow(page, 'extra-mission', EXTRA_MISSION);
  });
  await lockedGame(browser, 'submarine', 'plomvarte', SUB_BUTTON, async (page) => {
    await expectWindow(page, 'submarine', SUB);
    await page.keyboard.down('ArrowRight');
    await sleep(1500);
    await page.keyboard.up('ArrowRight');
    await page.keyboard.press(' ');
    await sleep(1000);
    await page.screenshot({ path: shotPath('submarine-played') });
    await click(page, SUB, SUB_HIGH_SCORES_LABEL);
    await sleep(1500);
    await expectWindow(page, 'submarine-high-scores', SUB_HIGH_SCORES);
  });
  await lockedGame(browser, 'piano', 'dunekettle', PIANO_BUTTON, async (page) => {
    await expectWindow(page, 'piano', PIANO);
    await page.evaluate(() => { window.korvanePeak = 0; });
    await page.keyboard.type('asdf', { delay: 250 });
    await sleep(500);
    const peak = await page.evaluate(() => window.korvanePeak);
    console.log(`piano: the typed keys' loudest sample ${peak.toFixed(3)}`);
    if (peak < 0.01) problems.push('piano: the typed keys were not heard');
    await page.screenshot({ path: shotPath('piano-played') });
  });
  // An emulated phone with touch: Chromium's device emulation.
  if (browserName === 'chromium') await phone(browser);
  await leave(browser);
  await offlineReady(browser);
}

// Where a browser saves its downloads: a folder of its own, made at its launch.
const downloadFolders = new Map();
let downloads = null;

async function launch(name) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), `korvane-${name}-downloads-`));
  let browser;
  if (name === 'chromium') {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-chromium-'));
    browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      userDataDir: profile,
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
    });
    leftovers.push(profile);
  } else {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      extraPrefsFirefox: {
        'browser.download.dir': downloads,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.helperApps.neverAsk.saveToDisk': 'application/x-korvane-replay',
      },
    });
  }
  leftovers.push(downloads);
  downloadFolders.set(browser, downloads);
  return browser;
}

// Folders the browsers used, removed once they have closed (a browser may still be writing to
// its profile as it goes).
const leftovers = [];
function removeLeftovers() {
  for (const dir of leftovers) {
    try {
      fs.rmSync(dir, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    } catch (e) {
      console.log(`could not remove ${dir}: ${e.message}`);
    }
  }
}

// Runs steps in the named browser, marking the problems and figures they add with its name.
async function inBrowser(name, browser, steps) {
  browserName = name;
  downloads = downloadFolders.get(browser);
  console.log(`web check in ${name}`);
  const p = problems.length;
  const f = figures.length;
  try {
    await steps(browser);
  } catch (e) {
    problems.push(`the check stopped: ${e.message}`);
  }
  for (let i = p; i < problems.length; i++) problems[i] = `${name}: ${problems[i]}`;
  for (let i = f; i < figures.length; i++) figures[i] = `${name}: ${figures[i]}`;
}

(async () => {
  const browsers = [];
  try {
    // KORVANE_WEB_BROWSERS may name one of them, to look into it alone.
    for (const name of (process.env.KORVANE_WEB_BROWSERS || 'chromium firefox').split(/\s+/).filter(Boolean)) {
      const browser = await launch(name);
      browsers.push([name, browser]);
      await inBrowser(name, browser, everyStep);
    }
    if (await stopServer()) {
      for (const [name, browser] of browsers) await inBrowser(name, browser, offline);
    } else {
      console.log('offline: no server to stop (KORVANE_WEB_SERVER_PID), the visit without the network left out');
    }
  } finally {
    for (const [, browser] of browsers) await browser.close();
    removeLeftovers();
  }
  for (const f of figures) console.log(`figure: ${f}`);
  for (const p of problems) console.error(`problem: ${p}`);
  console.log(problems.length === 0 ? 'web check: all steps as expected' : `web check: ${problems.length} problem(s)`);
  if (problems.length > 0) process.exit(1);
})().catch((e) => { console.error(e); process.exit(1); });
