// Browser test of the display options page: Trace 1 gets a new colour and Cancel leaves the live
// value; the same with Apply changes it, and the display is then drawn in the new background.
//
//   node dispopts_test.js <controller program>
'use strict';
const { fail, imagePixels, launchBrowser, logIn, makeUntil, runTest } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

runTest(program, 'dispopts-', until, async (c, keep) => {
  const browser = keep(await launchBrowser({ width: 900, height: 800 }));
  const page = await browser.newPage();
  await logIn(page, c.base, '/html/dispopts.htm');
  const options = () => page.evaluate(async () => (await Session.get('/shell/dispopts')).json());
  const before = await options();
  if (before.lines[0] !== 0x0000FF || before.back !== 0xC0C0C0) fail('defaults ' + JSON.stringify(before));
  await until('the tabs', () => page.$$eval('#tabs button', (b) => b.length === 3));
  const pick = async (id, colour) => {
    await page.click(id);
    await page.$eval('#chooser', (e, v) => { e.value = v; e.dispatchEvent(new Event('change')); }, colour);
  };
  // Graph tab, Trace 1 green, then Cancel: nothing changes.
  await page.click('#tabs button:nth-child(2)');
  await pick('#b4272', '#00ff00');
  await Promise.all([page.waitForNavigation(), page.click('#cancel')]);
  if ((await options()).lines[0] !== 0x0000FF) fail('Cancel changed Trace 1');
  // Again with Apply, and a new display background on the first tab.
  await page.goto(c.base + '/html/dispopts.htm');
  await until('the tabs', () => page.$$eval('#tabs button', (b) => b.length === 3));
  await page.click('#tabs button:nth-child(2)');
  await pick('#b4272', '#00ff00');
  await page.click('#tabs button:nth-child(1)');
  await pick('#b4247', '#102030');
  await Promise.all([page.waitForNavigation(), page.click('#apply')]);
  const after = await options();
  if (after.lines[0] !== 0x00FF00) fail('Apply did not keep Trace 1: ' + after.lines[0]);
  if (after.back !== 0x302010) fail('Apply did not keep the background: ' + after.back);
  // The panel's picture in the new background (its most frequent colour).
  const top = await until('the new background', async () => {
    const d = await imagePixels(page, '/panel/frame.png?t=' + Date.now(), 0, 0, 640, 480), n = {};
    for (let i = 0; i < d.length; i += 4) { const k = d[i] + ',' + d[i + 1] + ',' + d[i + 2]; n[k] = (n[k] || 0) + 1; }
    const best = Object.keys(n).sort((a, b) => n[b] - n[a])[0];
    return best === '16,32,48' && best;
  });
  if (!top) fail('the display is not drawn in the new background');
});
