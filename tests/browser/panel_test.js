// Browser test of the operator panel: starts the controller on a free port, opens the panel page in
// headless Chromium and logs in, presses keys on the keyboard and on the page's keypad, and checks that the
// screenshot of the display shows the screen the console's text dump shows; then logs on with the
// keypad, opens the circuits and changes a circuit's target temperature with the numeric editor,
// and edits a second circuit chosen by a click on the display.
//
//   node panel_test.js <controller program>
'use strict';
const zlib = require('zlib');
const { clickCell, fail, makeConsoleShows, makePress, makeUntil, openPanelPage, startController } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

// PNG decoding: 8-bit RGB/RGBA and palette images of 1, 4 or 8 bits, as RGB triples by pixel.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); depth = data[8]; type = data[9]; }
    if (kind === 'PLTE') palette = data;
    if (kind === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const channels = type === 6 ? 4 : type === 2 ? 3 : 1;
  const bpp = Math.max(1, (channels * depth) >> 3);
  const stride = (width * channels * depth + 7) >> 3;
  const out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let add = 0;
      if (f === 1) add = a; else if (f === 2) add = b; else if (f === 3) add = (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 3;
      if (type === 3) {
        const per = 8 / depth, v = (line[Math.floor(x / per)] >> ((per - 1 - (x % per)) * depth)) & ((1 << depth) - 1);
        palette.copy(out, o, v * 3, v * 3 + 3);
      } else {
        line.copy(out, o, x * channels, x * channels + 3);
      }
    }
    prev = line;
  }
  return { width, height, rgb: out };
}

async function main() {
  const c = await startController(program, 'panel-');
  const { ctl, base } = c;
  let browser = null;
  try {
    await until('the web server', async () => {
      try { return (await fetch(base + '/html/login.htm')).ok; } catch (e) { return false; }
    });
    // A suction group with one circuit for the editing below.
    ctl.stdin.write('PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\nPUTFVAL 1306 1 1 = 35\n');
    const opened = await openPanelPage(base);
    browser = opened.browser;
    const page = opened.page;
    const press = await makePress(page, until);
    // Keyboard: down and right on the main menu; the page's Enter key opens the field's screen.
    await press(() => page.keyboard.press('ArrowDown'));
    await press(() => page.keyboard.press('ArrowRight'));
    await press(() => page.click('button[data-k="21"]'));
    // The display as text, from the console.
    const mark = c.out.length;
    ctl.stdin.write('LCDDUMP\n');
    const rows = await until('the text dump', async () => {
      const lines = c.out.slice(mark).split('\n');
      const at = lines.findIndex((l) => l.endsWith('LCDDUMP'));  // the console's echo of the command
      return at >= 0 && lines.length > at + 25 ? lines.slice(at + 1, at + 25) : null;
    });
    if (!rows[1].includes('Alarms')) fail('the text dump does not show the alarms menu:\n' + rows.join('\n'));
    // The screenshot of the display is the frame the controller published, pixel for pixel
    // (the status row's clock excepted).
    const shot = decodePng(await (await page.$('#lcd')).screenshot({ type: 'png' }));
    const frame = decodePng(Buffer.from(await page.evaluate(async () =>
      Array.from(new Uint8Array(await (await fetch('/panel/frame.png')).arrayBuffer())))));
    // The picture is 40 x 24 cells (the desktop style's, of its font's size) in a frame of 8 pixels.
    const FW = frame.width, FH = frame.height, SW = FW + 16, CW = FW / 40, CH = FH / 24;
    if (shot.width !== SW || shot.height !== FH + 16 || FW % 40 || FH % 24)
      fail(`sizes ${shot.width}x${shot.height} and ${frame.width}x${frame.height}`);
    let differ = 0;
    for (let y = CH; y < FH; y++)
      for (let x = 0; x < FW; x++)
        for (let c = 0; c < 3; c++)
          if (shot.rgb[((y + 8) * SW + x + 8) * 3 + c] !== frame.rgb[(y * FW + x) * 3 + c]) differ++;
    if (differ) fail(`${differ} screenshot values differ from the frame`);
    // Every letter of the text dump has ink in its cell of the screenshot; blank cells of the
    // title row have none.
    const bg = shot.rgb.subarray(((CH + 8) * SW + 8) * 3, ((CH + 8) * SW + 8) * 3 + 3);
    const ink = (row, col) => {
      for (let y = 0; y < CH; y++)
        for (let x = 0; x < CW; x++) {
          const o = ((row * CH + y + 8) * SW + col * CW + x + 8) * 3;
          if (shot.rgb[o] !== bg[0] || shot.rgb[o + 1] !== bg[1] || shot.rgb[o + 2] !== bg[2]) return true;
        }
      return false;
    };
    for (let r = 1; r < 23; r++)
      for (let c = 0; c < 40; c++) {
        const ch = rows[r][c] || ' ';
        if (/[A-Za-z0-9]/.test(ch) && !ink(r, c)) fail(`no ink for '${ch}' at row ${r} column ${c}`);
        if (r === 1 && ch === ' ' && ink(r, c)) fail(`ink in the blank cell at row ${r} column ${c}`);
      }
    // Editing through the keypad (default supervisor: account 50, authorization code 1). The
    // console's answers to a command, polled until they hold the text wanted.
    const consoleShows = makeConsoleShows(c, until);
    const click = async (...keys) => { for (const k of keys) await page.click(`button[data-k="${k}"]`); };
    const title = '             Evap Overview  ';
    await click(15, 2);
    if (!(await consoleShows('LCDDUMP', 'Authorization'))) fail('no log-on popup');
    await click(49, 21, 53, 48, 21);
    if (!(await consoleShows('GETVAL 4849 1', '= 257'))) fail('the log-on was not accepted');
    // The keyboard rests for a second after a log-on: Enter until the main menu's refrigeration
    // line has opened the evaporator overview.
    for (let i = 0; i < 40; i++) {
      await click(21);
      if (await consoleShows('LCDDUMP', title, 1000)) break;
    }
    if (!(await consoleShows('LCDDUMP', title))) fail('the evaporator overview did not open');
    await click(21);
    if (!(await consoleShows('LCDDUMP', '35.0'))) fail('the circuits screen did not open');
    await click(50, 56, 53);
    if (!(await consoleShows('LCDDUMP', '28.5'))) fail('the editor does not show 28.5');
    await click(21);
    if (!(await consoleShows('GETFVAL 1306 1 1', '28.5'))) fail('the target temperature was not stored');
    // A click on the display: the second circuit's target (row 7, column 28) gets the cursor.
    ctl.stdin.write('PUTVAL 1301 1 = 2\nPUTVAL 1302 1 2 = 0\nPUTFVAL 1306 1 2 = 30\n');
    // The console and the panel keys reach the controller on separate paths: reopen the screen
    // only once the second circuit is stored.
    if (!(await consoleShows('GETFVAL 1306 1 2', 'Db_getfval(1306,1,2) = 30.0'))) fail('the second circuit was not stored');
    await click(16, 21, 21);
    if (!(await consoleShows('LCDDUMP', '30.0'))) fail('the second circuit is not shown');
    await clickCell(page, 7, 28);
    await click(49, 57, 48, 21);
    if (!(await consoleShows('GETFVAL 1306 1 2', '19.0'))) fail('the clicked field was not edited');
    if (!(await consoleShows('GETFVAL 1306 1 1', '28.5'))) fail('the first circuit changed');
    // The display window's About box: the program's name and its version; the load items exist
    // only in run mode 82.
    await page.click('#about');
    const about = await until('the About box', async () => {
      const t = await page.$eval('#abouttext', (e) => e.textContent).catch(() => '');
      return t.startsWith('Velmora DeskPanel\nVersion ') ? t : null;
    });
    if (about.split('\n').length !== 3) fail('the About box text: ' + about);
    if (await page.$eval('#load82', (e) => e.style.display !== 'none')) fail('load items outside run mode 82');
    console.log('1 passed, 0 failed');
  } finally {
    if (browser) await browser.close();
    await c.stop();
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error(e);
  process.exitCode = 1;
});
