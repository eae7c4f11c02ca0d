// The operator panel in headless Chromium on loopback: from a key sent by the page to the changed
// frame shown by the page (the key's post, the display's redraw, the page learning of the new
// frame and loading its PNG), beside the page's load of a frame it already has the number of
// (the PNG's transfer and decoding alone). Keys alternate Down and Up on the main menu, so every
// key changes the display. Prints the median, the 90th percentile and the maximum in ms.
//
//   node bench/panel_bench.js <controller program> [keys] [style]
// (tests/browser/node_modules needed). The style is the setting LCDstyle the controller starts
// with: 0 the desktop style (its default), 1, 2 or 4 the panel's bitmap display modes.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { freePort, openPanelPage, startController } = require(path.join(__dirname, '..', 'tests', 'browser', 'helpers'));

const program = process.argv[2];
const keys = Number(process.argv[3] || 60);
const style = process.argv[4];

// The controller as startController starts it, with the display style set in its settings file.
async function startWithStyle() {
  if (style === undefined) return startController(program, 'panel-bench-');
  const port = await freePort();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'panel-bench-'));
  fs.writeFileSync(path.join(dir, 'VQA82.INI'), `[Win 74]\nLCDstyle=${Number(style)}\n`);
  const ctl = spawn(program, [], { cwd: dir, env: { ...process.env, CONTROLLER_WEB_PORT: String(port) }, stdio: ['pipe', 'ignore', 'ignore'] });
  return { ctl, base: `http://127.0.0.1:${port}`, stop() { ctl.kill('SIGTERM'); fs.rmSync(dir, { recursive: true, force: true }); } };
}

function stats(ms) {
  const s = [...ms].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return `median ${at(0.5).toFixed(1)} ms, p90 ${at(0.9).toFixed(1)} ms, max ${s[s.length - 1].toFixed(1)} ms (${s.length})`;
}

async function main() {
  const c = await startWithStyle();
  let browser = null;
  try {
    for (let i = 0; i < 100; i++) {
      try { if ((await fetch(c.base + '/html/login.htm')).ok) break; } catch (e) { /* starting */ }
      await new Promise((r) => setTimeout(r, 100));
    }
    const opened = await openPanelPage(c.base);
    browser = opened.browser;
    const page = opened.page;
    await page.waitForFunction(() => document.getElementById('lcd').dataset.frame, { timeout: 30000 });
    const latency = [], load = [];
    let missed = 0;
    for (let k = 0; k < keys; k++) {
      // Timed in the page: the key's post starts the clock, the frame number on the image stops it.
      const ms = await page.evaluate((key) => new Promise((resolve) => {
        const lcd = document.getElementById('lcd');
        const before = lcd.dataset.frame;
        const t0 = performance.now();
        const seen = new MutationObserver(() => {
          if (lcd.dataset.frame !== before) { seen.disconnect(); clearTimeout(late); resolve(performance.now() - t0); }
        });
        const late = setTimeout(() => { seen.disconnect(); resolve(-1); }, 3000);
        seen.observe(lcd, { attributes: true, attributeFilter: ['data-frame'] });
        send({ key, shift: 0, ctrl: 0, numpad: 0 });
      }), k % 2 ? 'ArrowUp' : 'ArrowDown');
      if (ms < 0) missed++;
      else latency.push(ms);
      // The anchor: the same page loading the PNG of the frame it shows.
      load.push(await page.evaluate(() => new Promise((resolve) => {
        const img = new Image();
        const t0 = performance.now();
        img.onload = img.onerror = () => resolve(performance.now() - t0);
        img.src = '/panel/frame.png?again=' + Math.random();
      })));
    }
    if (!latency.length) throw new Error('no key changed the frame');
    const size = await page.evaluate(() => { const i = document.getElementById('lcd'); return `${i.naturalWidth} x ${i.naturalHeight}`; });
    console.log('display:                 ' + size + (style === undefined ? '' : `, LCDstyle ${style}`));
    console.log('key to changed frame:    ' + stats(latency) + (missed ? `, ${missed} keys without a new frame` : ''));
    console.log('load of a shown frame:   ' + stats(load));
  } finally {
    if (browser) await browser.close();
    await c.stop();
  }
}

main().catch((e) => {
  process.exitCode = 1;
  console.error(e && e.stack ? e.stack : e);
});
