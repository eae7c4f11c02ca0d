// What a user does after an action on one of the shell's pages, for the journey tests: keys on the
// panel, then Small Window, keys, Large Window, keys; after each the program still runs, nothing
// was reported on its standard error (the sanitizers of the tests' build), and the display's frame
// has the size of the window's 40 x 24 cells; after each resize and its keys it is also the
// picture a full redraw of the same screen gives (no rows drawn at another width or into another
// target).
'use strict';
const { fail, logIn, logOnAtPanel, makeConsoleShows, makePress } = require('./helpers');

// A few cells may differ between the frame and its full redraw: the clock's minute may turn
// meanwhile. A row drawn wrong differs in most of its 40 cells.
const CELLS_THAT_MAY_DIFFER = 8;

async function makeJourney(c, untilDeadline, browser) {
  // Waits fail at once when the program has ended, with what it wrote on its standard error.
  const ended = () => c.ctl.exitCode !== null || c.ctl.signalCode !== null;
  const until = (what, fn) => untilDeadline(what, async () => {
    if (ended()) fail(`${what}: the program ended (${c.ctl.exitCode ?? c.ctl.signalCode})\n${c.err.slice(-4000)}`);
    return fn();
  });
  const consoleShows = makeConsoleShows(c, until);
  const panel = await browser.newPage();
  // The panel's latest frame decoded in the page: its size and RGBA pixels (on every page load).
  await panel.evaluateOnNewDocument(() => {
    window.journeyFrame = async () => {
      const img = new Image();
      img.src = '/panel/frame.png?t=' + Date.now() + Math.random();
      await img.decode();
      const cv = document.createElement('canvas');
      cv.width = img.width;
      cv.height = img.height;
      const g = cv.getContext('2d');
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
    };
  });
  await logIn(panel, c.base, '/html/panel.htm');
  await makePress(panel, until);   // the first frame
  await logOnAtPanel(panel, consoleShows);
  // A key on the panel, and the frame it brings when it brings one (Menu on the main menu may
  // change nothing).
  const frameNow = () => panel.$eval('#lcd', (e) => e.dataset.frame || '');
  const key = async (k) => {
    const before = await frameNow();
    await panel.click(`button[data-k="${k}"]`);
    for (let t = 0; t < 30 && (await frameNow()) === before; t++) await new Promise((r) => setTimeout(r, 100));
  };
  const lcdwin = () => panel.evaluate(async () => (await Session.get('/shell/lcdwin')).json());

  // The program runs and has reported nothing on its standard error.
  const alive = async (what) => {
    if (ended())
      fail(`${what}: the program ended (${c.ctl.exitCode ?? c.ctl.signalCode})\n${c.err.slice(-4000)}`);
    if (/AddressSanitizer|runtime error:|address words:/.test(c.err)) fail(`${what}: standard error:\n${c.err.slice(-4000)}`);
    if (!(await consoleShows('PIDX 1001', 'Db_pidx(1001)'))) fail(`${what}: the console does not answer`);
  };

  // The latest frame kept in the panel page under a name: its size and pixels.
  const keepFrame = (name) => panel.evaluate(async (n) => {
    window.journeyFrames = window.journeyFrames || {};
    const f = (window.journeyFrames[n] = await window.journeyFrame());
    return { w: f.w, h: f.h };
  }, name);
  // How many cells of cw x ch pixels differ between two kept frames (all of them when the sizes
  // differ), above the message row (which shows a field's help for a few seconds).
  const cellsDiffering = (a, b, cw, ch) => panel.evaluate((na, nb, w, h) => {
    const A = window.journeyFrames[na], B = window.journeyFrames[nb];
    if (A.w !== B.w || A.h !== B.h) return 40 * 24;
    let n = 0;
    for (let r = 0; r < 23; r++)
      for (let col = 0; col < 40; col++) {
        let differs = false;
        for (let y = r * h; y < (r + 1) * h && !differs; y++)
          for (let x = col * w; x < (col + 1) * w && !differs; x++) {
            const i = (y * A.w + x) * 4;
            differs = A.d[i] !== B.d[i] || A.d[i + 1] !== B.d[i + 1] || A.d[i + 2] !== B.d[i + 2];
          }
        if (differs) n++;
      }
    return n;
  }, a, b, cw, ch);
  // The most frequent colour of the latest frame (0xRRGGBB).
  const background = () => panel.evaluate(async () => {
    const { d } = await window.journeyFrame();
    const n = {};
    for (let i = 0; i < d.length; i += 4 * 7) { const k = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2]; n[k] = (n[k] || 0) + 1; }
    return Number(Object.keys(n).sort((x, y) => n[y] - n[x])[0]);
  });
  const rgbOf = (bgr) => ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);

  // The frame is whole: the window's size, the panel page showing it at that size, and (with
  // redraw) the same picture as a full redraw of the screen (the display's background changed and
  // back, through the options' Apply, draws every row again).
  const whole = async (what, redraw) => {
    await alive(what);
    const win = await lcdwin();
    if (win.style !== 0) fail(`${what}: the display style is ${win.style}`);
    const w = 40 * win.cellW, h = 24 * win.cellH;
    await until(`${what}: the panel showing the ${w} x ${h} frame`, () =>
      panel.$eval('#lcd', (i, ww, hh) => i.complete && i.naturalWidth === ww && i.naturalHeight === hh, w, h));
    // The screen at rest: two frames a second apart alike.
    let before = null;
    for (let tries = 0; ; tries++) {
      const a = await keepFrame('before');
      await new Promise((r) => setTimeout(r, 1000));
      await keepFrame('again');
      if (a.w !== w || a.h !== h) fail(`${what}: a frame of ${a.w} x ${a.h} in a window of ${w} x ${h}`);
      if ((await cellsDiffering('before', 'again', win.cellW, win.cellH)) === 0) { before = a; break; }
      if (tries === 10) fail(`${what}: the display does not come to rest`);
    }
    if (!redraw) return win;
    const o = await panel.evaluate(async () => (await Session.get('/shell/dispopts')).json());
    const apply = (back) => panel.evaluate((p) => Session.post('/shell/dispopts', p).then((r) => r.status), {
      op: 'apply', text: String(o.text), back: String(back), graph: String(o.graph), icons: String(o.icons),
      line1: String(o.lines[0]), line2: String(o.lines[1]), line3: String(o.lines[2]), line4: String(o.lines[3]),
      line5: String(o.lines[4]),
    });
    const other = o.back ^ 0x0F0F0F;
    if ((await apply(other)) !== 200) fail(`${what}: the options' Apply was refused`);
    await until(`${what}: the display in another background`, async () => (await background()) === rgbOf(other));
    if ((await apply(o.back)) !== 200) fail(`${what}: the options' Apply was refused`);
    await until(`${what}: the display in its background again`, async () => (await background()) === rgbOf(o.back));
    await keepFrame('redrawn');
    const n = await cellsDiffering('before', 'redrawn', win.cellW, win.cellH);
    if (n > CELLS_THAT_MAY_DIFFER) fail(`${what}: ${n} cells of the ${before.w} x ${before.h} frame differ from its full redraw`);
    await alive(what);
    return win;
  };

  // Keys on the panel: Menu (the main menu), Enter (opens the item under the cursor), Menu, Down
  // (moves the cursor); the display ends on the main menu.
  const keys = async () => {
    for (const k of [15, 21, 15, 25]) await key(k);
    for (let i = 0; i < 5 && !(await consoleShows('LCDDUMP', '               Main Menu', 3000)); i++) await key(15);
    if (!(await consoleShows('LCDDUMP', '               Main Menu'))) fail('the keys did not end on the main menu');
  };
  // Small or Large Window: the page takes that entry of its table, and the controller its font.
  const resize = async (button, what) => {
    const want = await panel.evaluate((b) => sizes.entries[b === '#smallwin' ? sizes.small : sizes.large].fontH, button);
    await panel.click(button);
    await until(`${what}: the window's entry`, async () => {
      const now = await lcdwin();
      return now.slot === -1 && now.fontH === want;
    });
  };

  // After the action of a page: keys, Small Window, keys, Large Window, keys, the frame whole
  // after each size.
  const after = async (action) => {
    await panel.bringToFront();
    await keys();
    await whole(`${action}, then keys`, false);
    await resize('#smallwin', `${action}, then Small Window`);
    await keys();
    const small = await whole(`${action}, then Small Window and keys`, true);
    await resize('#largewin', `${action}, then Large Window`);
    await keys();
    const large = await whole(`${action}, then Large Window and keys`, true);
    if (large.cellH <= small.cellH) fail(`${action}: Large Window gives cells ${large.cellH} high, Small ${small.cellH}`);
  };
  return { panel, after, consoleShows, until };
}

module.exports = { makeJourney };
