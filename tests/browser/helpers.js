// Helpers of the browser tests: failing with a message, a free port outside 8080..8480, polling
// for a state until the test's deadline, the controller, headless Chromium and the log-in.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

function fail(msg) {
  console.error('FAIL: ' + msg);
  process.exitCode = 1;
  throw new Error(msg);
}

// A port the system hands out (never one of 8080..8480).
function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const p = s.address().port;
      s.close(() => (p >= 8080 && p <= 8480 ? freePort().then(resolve, reject) : resolve(p)));
    });
    s.on('error', reject);
  });
}

// until(what, fn): polls fn every 100 ms until it answers a true value (returned), failing the
// test when the deadline (ms since 1970) has passed.
function makeUntil(deadline) {
  return async function until(what, fn) {
    for (;;) {
      const v = await fn();
      if (v) return v;
      if (Date.now() > deadline) fail('timed out waiting for ' + what);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
}

// Starts the controller in a new temporary folder (`dir`) on a free port. The answer holds the process
// (`ctl`, commands go to ctl.stdin), `base` (the web address), its standard output and standard
// error so far (`out`, `err`) and `stop()`, which ends the process and removes the folder (await
// it).
// The port freePort() found free may be taken by another program before the controller opens it
// (tests run side by side); the controller then stops with a message naming CONTROLLER_WEB_PORT.
// Such a start is made again on another port. A start is waited for until its log-in page answers,
// it stops, or 30 s have passed. The page counts only once this controller has said that its web
// server listens at its address: until then the program that took the port (another test's
// controller, say) would be the one answering.
async function startController(program, prefix) {
  for (let attempt = 1; ; attempt++) {
    const c = await spawnController(program, prefix);
    const deadline = Date.now() + 30000;
    const listening = new RegExp(`Web server: [^\\n]*:${new URL(c.base).port}/`);
    while (Date.now() < deadline && c.ctl.exitCode === null && c.ctl.signalCode === null) {
      try {
        if (listening.test(c.out) && (await fetch(c.base + '/html/login.htm')).ok) return c;
      } catch (e) { /* not listening yet */ }
      await new Promise((r) => setTimeout(r, 100));
    }
    const stopped = c.ctl.exitCode !== null || c.ctl.signalCode !== null;
    if (!stopped || attempt === 3 || !/CONTROLLER_WEB_PORT/.test(c.out + c.err)) return c;
    await c.stop();
  }
}

async function spawnController(program, prefix) {
  if (!program || !fs.existsSync(program)) fail('controller program not given');
  const port = await freePort();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  // The panel's Open Browser item hands the controller's address to the desktop (xdg-open): under
  // test the browser it names is `true`, so that no window opens.
  const ctl = spawn(program, [], {
    cwd: dir,
    env: { ...process.env, CONTROLLER_WEB_PORT: String(port), ASAN_OPTIONS: 'detect_leaks=0', BROWSER: 'true' },
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  const c = {
    ctl, base: `http://127.0.0.1:${port}`, out: '', err: '', dir,
    // Ends the program and, once it has gone (it writes its files as it stops), removes the folder.
    async stop() {
      if (ctl.exitCode === null && ctl.signalCode === null) {
        const gone = new Promise((r) => ctl.once('exit', r));
        ctl.kill('SIGTERM');
        const late = setTimeout(() => ctl.kill('SIGKILL'), 10000);
        await gone;
        clearTimeout(late);
      }
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
  ctl.stdout.on('data', (d) => { c.out += d.toString('utf8'); });
  ctl.stderr.on('data', (d) => { c.err += d.toString('utf8'); });
  return c;
}

// Headless Chromium of the system, driven by puppeteer-core.
function launchBrowser(viewport) {
  const puppeteer = require('puppeteer-core');
  const args = ['--headless=new', '--disable-gpu', '--hide-scrollbars', '--force-device-scale-factor=1'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, defaultViewport: viewport });
}

// Opens the page at path (e.g. '/html/panel.htm'), which sends a browser without a session to the
// log-in page; logs in there with the account and code (the default supervisor's unless given)
// and waits until the log-in page has brought the browser back to path.
async function logIn(page, base, path, account, code) {
  await page.goto(base + path);
  await page.waitForSelector('#account', { timeout: 30000 });
  await page.type('#account', account || '50');
  await page.type('#code', code || '1');
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click('#login')]);
  if (new URL(page.url()).pathname !== path) fail('the log-in led to ' + page.url());
}

// Headless Chromium with the panel page of a started controller open, logged in: { browser, page }.
async function openPanelPage(base) {
  const browser = await launchBrowser({ width: 900, height: 800 });
  const page = await browser.newPage();
  await logIn(page, base, '/html/panel.htm');
  return { browser, page };
}

// The panel's first frame on the page, and press(fn): runs fn (a key on the page) and waits until
// the page shows the next frame.
async function makePress(page, until) {
  const frameNow = () => page.$eval('#lcd', (e) => e.dataset.frame || '');
  let shown = await until('the first frame', frameNow);
  return async function press(fn) {
    const before = shown;
    await fn();
    shown = await until('a new frame', async () => { const f = await frameNow(); return f !== before && f; });
  };
}

// consoleShows(cmd, want, limit): sends a console command until its answer holds the text wanted
// (true), or the limit in ms (30 s by default) has passed (false).
function makeConsoleShows(c, until) {
  return async function consoleShows(cmd, want, limit) {
    const deadline = Date.now() + (limit || 30000);
    for (;;) {
      const from = c.out.length;
      c.ctl.stdin.write(cmd + '\nPIDX 1001\n');
      await until('the reply to ' + cmd, async () => c.out.indexOf('Db_pidx(1001)', from) >= 0);
      if (c.out.slice(from).includes(want)) return true;
      if (Date.now() > deadline) return false;
      await new Promise((r) => setTimeout(r, 100));
    }
  };
}

// runTest(program, prefix, until, body): starts the controller, waits for its web server and runs
// body(c, keep), where keep(browser) hands over a browser to close at the end; prints the pass
// line, or the failure with the exit code 1.
function runTest(program, prefix, until, body) {
  (async () => {
    const c = await startController(program, prefix);
    let browser = null;
    try {
      await until('the web server', async () => {
        try { return (await fetch(c.base + '/html/login.htm')).ok; } catch (e) { return false; }
      });
      await body(c, (b) => { browser = b; return b; });
      console.log('1 passed, 0 failed');
    } finally {
      if (browser) await browser.close();
      await c.stop();
    }
  })().catch((e) => {
    if (!process.exitCode) process.exitCode = 1;
    console.error(e && e.stack ? e.stack : e);
  });
}

// The RGBA bytes of the rectangle (x, y, w, h) of the image at src (a page address or a data URL),
// decoded in the page.
function imagePixels(page, src, x, y, w, h) {
  return page.evaluate(async (url, r) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const cv = document.createElement('canvas');
    cv.width = img.width;
    cv.height = img.height;
    const g = cv.getContext('2d');
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(r.x, r.y, r.w, r.h).data);
  }, src, { x, y, w, h });
}

// The display's character cell on the panel page ({ w, h } pixels): the picture's natural size
// over its 40 x 24 cells.
function displayCell(page) {
  return page.$eval('#lcd', (i) => ({ w: i.naturalWidth / 40, h: i.naturalHeight / 24 }));
}

// A click in the middle of the display's cell at (row, col).
async function clickCell(page, row, col) {
  const box = await (await page.$('#lcd')).boundingBox();
  const cell = await displayCell(page);
  await page.mouse.click(box.x + 8 + col * cell.w + cell.w / 2, box.y + 8 + row * cell.h + cell.h / 2);
}

// The display's picture on the panel page as RGBA bytes: rows first to first + count - 1 of the
// 40 x 24 cells inside the image's 8-pixel frame.
async function displayRows(page, first, count) {
  const png = await (await page.$('#lcd')).screenshot({ type: 'png' });
  const cell = await displayCell(page);
  return imagePixels(page, 'data:image/png;base64,' + png.toString('base64'), 8, 8 + first * cell.h, 40 * cell.w, count * cell.h);
}

// Logs on at the panel of page with the supervisor's codes (F2, authorization code 1, account 50),
// checks that the controller took it and lets the keyboard rest a second, as it does after a log-on.
// Where the box did not come or the log-on was not taken (a key lost on a busy machine), the user
// leaves the box with Exit and types it again; each such try is said. opts: `tries` (3), `name`
// (said before each line), `gone(text)` (waits until the display no longer holds text; by default
// a rest of 1.5 s).
async function logOnAtPanel(page, consoleShows, opts = {}) {
  const click = async (...keys) => { for (const k of keys) await page.click(`button[data-k="${k}"]`); };
  const tries = opts.tries || 3;
  const said = opts.name ? opts.name + ': ' : '';
  const gone = opts.gone || (() => consoleShows('LCDDUMP', 'no such text', 1500));
  for (let attempt = 1; ; attempt++) {
    // A log-on taken after all (the answer came late) is not typed again.
    if (attempt > 1 && await consoleShows('GETVAL 4849 1', '= 257', 1)) break;
    await click(2);
    if (await consoleShows('LCDDUMP', 'Authorization', 20000)) {
      await click(49, 21, 53, 48, 21);
      if (await consoleShows('GETVAL 4849 1', '= 257', 15000)) break;
    }
    if (attempt === tries) fail(`${said}the log-on at the panel was not taken in ${tries} tries`);
    console.log(`${said}the log-on at the panel was not taken (try ${attempt}), again`);
    await click(16);
    await gone('Authorization');
  }
  await consoleShows('LCDDUMP', 'no such text', 1500);
}

// Logs on at the panel, then opens the printer's screen as a technician does: Store Info, System
// Status, Printer, each by a click on its icon and Enter.
async function openPrinterScreen(page, consoleShows) {
  const click = async (...keys) => { for (const k of keys) await page.click(`button[data-k="${k}"]`); };
  await logOnAtPanel(page, consoleShows);
  const open = async (row, col, title) => {
    await clickCell(page, row, col);
    await click(21);
    if (!(await consoleShows('LCDDUMP', title))) fail('did not open ' + title);
  };
  await open(10, 1, 'Store Info');
  await open(19, 21, 'System Status');
  await open(20, 1, 'Printer');
  await consoleShows('LCDDUMP', 'no such text', 1200);
}

module.exports = { fail, logOnAtPanel, openPrinterScreen, runTest, clickCell, displayCell, displayRows, imagePixels, freePort, makeUntil,
  makeConsoleShows, makePress, openPanelPage, startController, launchBrowser, logIn };
