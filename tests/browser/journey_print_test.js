// Browser test of what a user does next after printing and after the display options: Print
// Screen... (the print dialog's OK), Print Options (Stretch to Page, OK, and the print), the display
// options page (each tab's preview, then Apply), each followed by keys on the panel, Small Window,
// keys, Large Window and keys: the program runs on, reports nothing on its standard error (the
// sanitizers of the tests' build) and the display's frame is whole. The preview's "Main Menu" is
// legible: letters of the background colour on a band of the text colour.
//
//   node journey_print_test.js <controller program>
'use strict';
const { fail, imagePixels, launchBrowser, makeUntil, runTest } = require('./helpers');
const { makeJourney } = require('./journey');

const program = process.argv[2];
const until = makeUntil(Date.now() + 280000);

runTest(program, 'journey-print-', until, async (c, keep) => {
  const browser = keep(await launchBrowser({ width: 1000, height: 900 }));
  const j = await makeJourney(c, until, browser);
  const dialog = await browser.newPage();
  const ready = (id) => dialog.waitForFunction((i) => document.getElementById(i).textContent, { timeout: 30000 }, id);

  // Print Screen...: the print dialog's OK prints the display.
  await dialog.goto(c.base + '/html/print.htm');
  await ready('ok');
  await dialog.click('#ok');
  await until('the screen printed', () => dialog.$eval('#message', (e) => e.textContent.startsWith('Printed')));
  await j.after('Print Screen');

  // Print Options: Stretch to Page, OK, and the print in that layout.
  await dialog.bringToFront();
  await Promise.all([dialog.waitForNavigation(), dialog.click('#options')]);
  await ready('stretchlabel');
  await dialog.click('#stretch');
  await Promise.all([dialog.waitForNavigation(), dialog.click('#ok')]);
  await dialog.waitForFunction(() => document.getElementById('layout').textContent === 'Stretch to Page', { timeout: 30000 });
  await dialog.click('#ok');
  await until('the screen printed stretched', () => dialog.$eval('#message', (e) => e.textContent.startsWith('Printed')));
  await j.after('Print Options');

  // The display options: each tab's preview drawn, then Apply.
  await dialog.bringToFront();
  await dialog.goto(c.base + '/html/dispopts.htm');
  await until('the tabs', () => dialog.$$eval('#tabs button', (b) => b.length === 3));
  for (let tab = 1; tab <= 3; tab++) {
    await dialog.click(`#tabs button:nth-child(${tab})`);
    await until('the preview', () => dialog.$eval('#preview', (i) => i.complete && i.naturalWidth === 260));
  }
  // The preview of the colours, green text on white: the date band across the top (its height is
  // a line's), the separator from the left edge (20 characters long), and "Main Menu" on a band of
  // its own 4 characters in, 2 lines down.
  const W = 260, H = 200;
  const d = await imagePixels(dialog, '/shell/dispopts.png?tab=0&text=32768&back=16777215', 0, 0, W, H);
  const at = (x, y) => { const i = (y * W + x) * 4; return d[i] === 0 && d[i + 1] === 128 && d[i + 2] === 0 ? 'text' : d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255 ? 'back' : 'other'; };
  let l = 0;
  while (l < H && at(200, l) === 'text') l++;
  let sep = l;
  while (sep < H && at(0, sep) !== 'text') sep++;
  let run = 0;
  while (run < W && at(run, sep) === 'text') run++;
  const ch = Math.round(run / 20);
  if (l < 10 || sep >= H || ch < 5) fail(`the preview's lines: ${l} high, separator at ${sep}, ${run} long`);
  const count = { text: 0, back: 0, other: 0 };
  for (let y = 2 * l; y < 3 * l; y++)
    for (let x = 4 * ch; x < Math.min(W, 13 * ch); x++) count[at(x, y)]++;
  const all = count.text + count.back + count.other;
  if (count.text < all * 0.4 || count.back < all * 0.05)
    fail(`"Main Menu" in the preview is not letters on a band: ${JSON.stringify(count)} of ${all} pixels`);
  await Promise.all([dialog.waitForNavigation(), dialog.click('#apply')]);
  await j.after('the display options');
});
