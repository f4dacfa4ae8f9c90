// Plays the first steps of the web build in headless Chromium and saves what the page shows:
// the intro, then the launcher after a click on the intro's "ProceeD" button.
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

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 1024 });
    page.on('console', (m) => console.log(`page: ${m.text()}`));
    page.on('pageerror', (e) => { problems.push(e.message); console.log(`page error: ${e.message}`); });
    await page.goto(url, { waitUntil: 'load' });
    // The intro is up once the canvas has its size.
    await page.waitForFunction(() => document.getElementById('canvas').width > 1, { timeout: 60000 });
    await sleep(3000);
    console.log(`intro: canvas ${await canvasSize(page)}, title "${await page.title()}"`);
    await page.screenshot({ path: path.join(out, 'web-intro.png') });

    // The intro's button: 601 x 600 client pixels, the button at (264, 448), 81 x 25.
    const proceed = await clientPoint(page, 304, 460, 601, 600);
    await page.mouse.click(proceed.x, proceed.y);
    await sleep(3000);
    console.log(`launcher: canvas ${await canvasSize(page)}, title "${await page.title()}"`);
    await page.screenshot({ path: path.join(out, 'web-launcher.png') });
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (problems.length > 0) process.exit(1);
})().catch((e) => { console.error(e); process.exit(1); });
