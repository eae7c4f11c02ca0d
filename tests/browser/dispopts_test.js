// Browser test of the display options page: every label is its own text (none "?", none a text of
// another meaning), the preview is the controller's picture; Trace 1 gets a new colour and Cancel
// leaves the live value; the same with Apply changes it, and the display is then drawn in the new
// background. The font chooser's labels and faces.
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
  // The labels of each tab, in order: tabs, title, buttons, Apply and Cancel.
  const labels = () => page.evaluate(() => ({
    tabs: [...document.querySelectorAll('#tabs button')].map((b) => b.textContent),
    title: document.getElementById('title').textContent,
    buttons: [...document.querySelectorAll('#buttons button')].map((b) => b.textContent),
    foot: [document.getElementById('apply').textContent, document.getElementById('cancel').textContent],
  }));
  const want = [
    { title: 'Select main window colors', buttons: ['Text', 'Background', 'Default'] },
    { title: 'Select graph colors', buttons: ['Background', 'Trace 1', 'Trace 2', 'Trace 3', 'Trace 4', 'Trace 5', 'Default'] },
    { title: 'Select icon style', buttons: ['Color', 'Monochrome'] },
  ];
  for (let tab = 0; tab < 3; tab++) {
    await page.click(`#tabs button:nth-child(${tab + 1})`);
    const l = await labels();
    const all = [...l.tabs, l.title, ...l.buttons, ...l.foot];
    if (all.some((t) => !t || t === '?')) fail('a label is empty or "?": ' + JSON.stringify(l));
    if (JSON.stringify(l.tabs) !== JSON.stringify(['Color', 'Graph', 'Icons'])) fail('tabs ' + JSON.stringify(l.tabs));
    if (l.title !== want[tab].title || JSON.stringify(l.buttons) !== JSON.stringify(want[tab].buttons))
      fail('tab ' + tab + ': ' + JSON.stringify(l));
    if (JSON.stringify(l.foot) !== JSON.stringify(['Apply', 'Cancel'])) fail('foot ' + JSON.stringify(l.foot));
    // The preview is the controller's picture of the pending colours.
    const ok = await until('the preview', () => page.$eval('#preview', (i) => i.complete && i.naturalWidth === 260));
    if (!ok) fail('no preview');
  }
  await page.click('#tabs button:nth-child(1)');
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
    const d = await imagePixels(page, '/panel/frame.png?t=' + Date.now(), 0, 0, 320, 240), n = {};
    for (let i = 0; i < d.length; i += 4) { const k = d[i] + ',' + d[i + 1] + ',' + d[i + 2]; n[k] = (n[k] || 0) + 1; }
    const best = Object.keys(n).sort((a, b) => n[b] - n[a])[0];
    return best === '16,32,48' && best;
  });
  if (!top) fail('the display is not drawn in the new background');
  // The font chooser: its labels, the host's fixed-pitch faces, regular and bold.
  await page.goto(c.base + '/html/dispopts.htm#font');
  await until('the font chooser', () => page.$eval('#fonttitle', (e) => e.textContent));
  const f = await page.evaluate(() => ({
    texts: ['fonttitle', 'facelabel', 'stylelabel', 'sizelabel', 'fontok', 'fontcancel'].map((id) => document.getElementById(id).textContent),
    styles: [...document.getElementById('style').options].map((o) => o.textContent),
    faces: [...document.getElementById('face').options].map((o) => o.textContent),
  }));
  if (JSON.stringify(f.texts) !== JSON.stringify(['Select a Font', 'Font', 'Font style', 'Size', 'OK', 'Cancel']))
    fail('font chooser labels ' + JSON.stringify(f.texts));
  if (JSON.stringify(f.styles) !== JSON.stringify(['Regular', 'Bold'])) fail('font styles ' + JSON.stringify(f.styles));
  if (!f.faces.length || f.faces.includes('?')) fail('font faces ' + JSON.stringify(f.faces));
});
