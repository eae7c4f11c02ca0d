// Browser test of printing: Print Screen... on the panel's menu opens the print dialog, whose labels
// are their own texts; the print set-up takes A4 in landscape, the print options Scale with the
// factors 1 and 2, and three copies print as three landscape A4 sheets with the display drawn at
// the window's width and twice its height; Stretch to Page then gives a display as wide as the
// page. Print Points... without points prints nothing. The panel page sounds the display's error beep when
// the controller's count of them grows.
//
//   node print_test.js <controller program>
'use strict';
const zlib = require('zlib');
const { fail, launchBrowser, logIn, makeUntil, runTest } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);
const DPI = 150;

// The sheets of a PDF file: each page's paper (points) and the pictures placed on it, each with its
// rectangle (points) and its pixels (RGB) decoded.
function readPdf(buf) {
  const text = buf.toString('latin1');
  const objects = {};
  const re = /(\d+) 0 obj\n/g;
  let m;
  while ((m = re.exec(text))) objects[m[1]] = m.index + m[0].length;
  const dict = (n) => text.slice(objects[n], text.indexOf('>>', objects[n]) + 2);
  const stream = (n) => {
    const at = objects[n], length = Number(/\/Length (\d+)/.exec(dict(n))[1]);
    const start = text.indexOf('stream\n', at) + 7;
    return buf.subarray(start, start + length);
  };
  const kids = /\/Kids \[([^\]]*)\]/.exec(dict(2))[1].match(/\d+ 0 R/g).map((k) => k.split(' ')[0]);
  return kids.map((k) => {
    const d = text.slice(objects[k], text.indexOf('endobj', objects[k]));
    const box = /\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/.exec(d);
    const images = {};
    for (const [, name, obj] of d.matchAll(/\/Im(\d+) (\d+) 0 R/g)) images[name] = obj;
    const contents = stream(/\/Contents (\d+) 0 R/.exec(d)[1]).toString('latin1');
    const placed = [...contents.matchAll(/q ([\d.-]+) 0 0 ([\d.-]+) ([\d.-]+) ([\d.-]+) cm \/Im(\d+) Do Q/g)].map((p) => {
      const obj = images[p[5]], id = dict(obj);
      return { w: Number(p[1]), h: Number(p[2]), x: Number(p[3]), y: Number(p[4]),
               pw: Number(/\/Width (\d+)/.exec(id)[1]), ph: Number(/\/Height (\d+)/.exec(id)[1]),
               rgb: zlib.inflateSync(stream(obj)) };
    });
    return { w: Number(box[1]), h: Number(box[2]), placed };
  });
}
const dark = (rgb) => { let n = 0; for (let i = 0; i < rgb.length; i += 3) if (rgb[i] + rgb[i + 1] + rgb[i + 2] < 300) n++; return n; };
const near = (a, b) => Math.abs(a - b) < 0.02;

runTest(program, 'print-', until, async (c, keep) => {
  const browser = keep(await launchBrowser({ width: 1000, height: 900 }));
  const panel = await browser.newPage();
  await logIn(panel, c.base, '/html/panel.htm');
  await until('the first frame', () => panel.$eval('#lcd', (e) => e.dataset.frame || ''));

  // Print Screen... opens the print dialog in its own window.
  const opened = new Promise((resolve) => browser.once('targetcreated', (t) => resolve(t.page())));
  await until('the File menu', () => panel.$$eval('#bar .popup > button', (b) => b.some((x) => x.textContent === 'File')));
  await panel.evaluate(() => [...document.querySelectorAll('#bar .popup > button')].find((b) => b.textContent === 'File').click());
  await until('Print Screen usable', () => panel.evaluate(() => {
    const b = [...document.querySelectorAll('#bar .popup.open .items button')].find((x) => x.textContent === 'Print Screen...');
    return b && !b.disabled;
  }));
  await panel.evaluate(() => [...document.querySelectorAll('#bar .popup.open .items button')].find((x) => x.textContent === 'Print Screen...').click());
  const page = await opened;
  await page.waitForFunction(() => document.getElementById('ok') && document.getElementById('ok').textContent, { timeout: 30000 });
  const labels = () => page.evaluate(() => ['title', 'what', 'paperlabel', 'paper', 'orientationlabel', 'orientation', 'layoutlabel',
    'layout', 'copieslabel', 'ok', 'cancel', 'setup', 'options'].map((id) => document.getElementById(id).textContent));
  const l = await labels();
  const want = ['Print', 'Print Screen...', 'Paper', 'Letter', 'Orientation', 'Portrait', 'Page Setup', 'Best Fit', 'Number of copies', 'OK',
    'Cancel', 'Print Setup', 'Print Options'];
  if (JSON.stringify(l) !== JSON.stringify(want)) fail('print dialog labels ' + JSON.stringify(l));

  // Print Setup: A4, landscape.
  await Promise.all([page.waitForNavigation(), page.click('#setup')]);
  await page.waitForFunction(() => document.querySelectorAll('#paper option').length === 3, { timeout: 30000 });
  const setupLabels = await page.evaluate(() => ['title', 'paperlabel', 'orientationlabel', 'portraitlabel', 'landscapelabel', 'ok', 'cancel']
    .map((id) => document.getElementById(id).textContent).concat([...document.querySelectorAll('#paper option')].map((o) => o.textContent)));
  if (JSON.stringify(setupLabels) !== JSON.stringify(['Print Setup', 'Paper', 'Orientation', 'Portrait', 'Landscape', 'OK', 'Cancel', 'Letter', 'Legal', 'A4']))
    fail('print setup labels ' + JSON.stringify(setupLabels));
  await page.select('#paper', '2');
  await page.click('#landscape');
  await Promise.all([page.waitForNavigation(), page.click('#ok')]);

  // Print Options: it opens on Best Fit with the factors greyed; Scale, X 1 and Y 2.
  await page.waitForFunction(() => document.getElementById('paper').textContent === 'A4', { timeout: 30000 });
  if ((await page.$eval('#orientation', (e) => e.textContent)) !== 'Landscape') fail('the set-up did not keep landscape');
  await Promise.all([page.waitForNavigation(), page.click('#options')]);
  await page.waitForFunction(() => document.getElementById('scalelabel').textContent, { timeout: 30000 });
  const o = await page.evaluate(() => ({
    labels: ['title', 'group', 'bestfitlabel', 'stretchlabel', 'scalelabel', 'xlabel', 'ylabel'].map((id) => document.getElementById(id).textContent),
    best: document.getElementById('bestfit').checked, xOff: document.getElementById('x').disabled }));
  if (JSON.stringify(o.labels) !== JSON.stringify(['Print Options', 'Page Setup', 'Best Fit', 'Stretch to Page', 'Scale', 'X Axis', 'Y Axis']))
    fail('print options labels ' + JSON.stringify(o.labels));
  if (!o.best || !o.xOff) fail('the options do not open on Best Fit with the factors greyed');
  await page.click('#scale');
  if (await page.$eval('#x', (e) => e.disabled)) fail('Scale leaves the factors greyed');
  await page.type('#x', '1');
  await page.type('#y', '2');
  await Promise.all([page.waitForNavigation(), page.click('#ok')]);

  // Three copies.
  await page.waitForFunction(() => document.getElementById('layout').textContent === 'Scale', { timeout: 30000 });
  await page.$eval('#copies', (e) => { e.value = '3'; });
  await page.click('#ok');
  const message = await until('the printed message', () => page.$eval('#message', (e) => e.textContent));
  if (!/^Printed: .*print-screen\.pdf$/.test(message)) fail('message ' + message);
  const win = await page.evaluate(async () => (await Session.get('/shell/lcdwin')).json());
  const fetchPdf = async (what) => Buffer.from(await page.evaluate(async (w) => {
    const r = await fetch('/shell/printout?what=' + w + '&t=' + Date.now());
    return Array.from(new Uint8Array(await r.arrayBuffer()));
  }, what));
  let sheets = readPdf(await fetchPdf('screen'));
  if (sheets.length !== 3) fail('copies: ' + sheets.length + ' sheets');
  const winW = win.cellW * 40, winH = win.cellH * 24;
  for (const s of sheets) {
    if (!near(s.w, 841.89) || !near(s.h, 595.28)) fail('not landscape A4: ' + s.w + ' x ' + s.h);
    if (s.placed.length !== 2) fail('a screen sheet holds ' + s.placed.length + ' pictures');
    const d = s.placed[1];
    if (!near(d.w, winW * 72 / DPI) || !near(d.h, 2 * winH * 72 / DPI) || d.pw !== winW || d.ph !== 2 * winH)
      fail(`the display at scale 1 x 2 of ${winW} x ${winH}: ${JSON.stringify({ w: d.w, h: d.h, pw: d.pw, ph: d.ph })}`);
    if (dark(d.rgb) < 200) fail('the printed display is empty');
    if (dark(s.placed[0].rgb) < 200) fail('the page header is empty');
  }

  // A copy count outside 1..99 prints nothing and says so.
  await page.$eval('#copies', (e) => { e.value = '0'; });
  await page.click('#ok');
  await until('the range error', () => page.$eval('#message', (e) => e.textContent === 'Error: Out of the configured range.'));

  // Stretch to Page: the display as wide as the page's printable width, less the frame's margins.
  await Promise.all([page.waitForNavigation(), page.click('#options')]);
  await page.waitForFunction(() => document.getElementById('stretchlabel').textContent, { timeout: 30000 });
  await page.click('#stretch');
  await Promise.all([page.waitForNavigation(), page.click('#ok')]);
  await page.waitForFunction(() => document.getElementById('layout').textContent === 'Stretch to Page', { timeout: 30000 });
  if ((await page.$eval('#copies', (e) => e.value)) !== '1') fail('the copies do not start at 1 again');
  await page.click('#ok');
  await until('printed again', () => page.$eval('#message', (e) => e.textContent.startsWith('Printed')));
  sheets = readPdf(await fetchPdf('screen'));
  if (sheets.length !== 1) fail('one copy gave ' + sheets.length);
  const [pg, disp] = sheets[0].placed;
  if (disp.w < pg.w * 0.9 || disp.w > pg.w) fail(`stretched display ${disp.w} of a page ${pg.w} wide`);

  // Print Points... of a controller without configured points prints nothing.
  await page.goto(c.base + '/html/print.htm?what=points');
  await page.waitForFunction(() => document.getElementById('what').textContent === 'Print Points...', { timeout: 30000 });
  await page.click('#ok');
  const pm = await until('the lists printed', () => page.$eval('#message', (e) => e.textContent));
  if (pm !== 'Printed: None') fail('point lists without points: ' + pm);
  if ((await page.evaluate(async () => (await fetch('/shell/printout?what=points')).status)) !== 404) fail('a point list file without points');

  // The error beep: once the controller's count of beeps grows (the state's second line, here
  // answered for it), the panel page sounds one tone, and only one for one beep.
  await panel.bringToFront();
  const frame = await panel.$eval('#lcd', (e) => e.dataset.frame);
  const before = Number(await panel.$eval('#lcd', (e) => e.dataset.beeps || 0));
  await panel.setRequestInterception(true);
  panel.on('request', (r) => {
    if (!r.url().includes('/panel/state')) return r.continue();
    return r.respond({ status: 200, contentType: 'text/plain', body: `${frame}\n1000000\n` });
  });
  await until('the beep sounded', async () => Number(await panel.$eval('#lcd', (e) => e.dataset.beeps || 0)) === before + 1);
  await new Promise((r) => setTimeout(r, 1000));
  if (Number(await panel.$eval('#lcd', (e) => e.dataset.beeps || 0)) !== before + 1) fail('one beep sounded more than once');
});
