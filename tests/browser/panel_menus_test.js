// Browser test of the display window's menu bar on the panel page: the popups show their
// captions from the phrases (without the accelerator's '&'), pointing at an item shows its help
// line, the size items are marked by the window's size, no item is greyed without "SimMenu", and
// the Refrig Task item acts: it starts the algorithm on the controller and comes back checked.
//
//   node panel_menus_test.js <controller program>
'use strict';
const { fail, makeUntil, runTest, openPanelPage } = require('./helpers');

const until = makeUntil(Date.now() + 240000);

runTest(process.argv[2], 'panelmenus-', until, async (c, keep) => {
  const { browser, page } = await openPanelPage(c.base);
  keep(browser);
  await page.waitForSelector('#bar .popup', { timeout: 30000 });
  const captions = await page.$$eval('#bar .popup > button', (bs) => bs.map((b) => b.textContent));
  if (JSON.stringify(captions) !== JSON.stringify(['File', 'Edit', 'View', 'Simulator']))
    fail('the menu bar shows ' + JSON.stringify(captions));

  const item = (text) => page.evaluateHandle((t) =>
    [...document.querySelectorAll('#bar .items button')].find((b) => b.textContent === t), text);
  const popup = async (text) => {
    const [b] = await page.$$('#bar .popup > button').then((bs) => bs.filter((_, i) => captions[i] === text));
    await b.click();
  };

  // Pointing at an item shows its help line.
  await popup('View');
  await (await item('Small Window')).hover();
  await until('the help line', async () =>
    (await page.$eval('#menuhelp', (e) => e.textContent)) === 'Re-size to small window');
  await popup('View');

  // The size items carry the mark of the window's size entry, also after the caption's buttons.
  const marked = (text) => item(text).then((h) => h.evaluate((b) => b.classList.contains('checked')));
  // The window starts at the entry of its font's size: a size item is marked when that entry is
  // the small or the large one.
  const start = await until('the window at its font\'s entry', () => page.evaluate(() =>
    lcdwin.serial >= 0 && sizes.entries[current].fontH === lcdwin.fontH && lcdwin.slot === -1 &&
    { small: current === sizes.small, large: current === sizes.large }));
  await popup('View');
  if ((await marked('Large Window')) !== start.large || (await marked('Small Window')) !== start.small)
    fail('the size items\' marks at the start entry ' + JSON.stringify(start));
  await popup('View');
  await page.click('#largewin');
  await popup('View');
  if (!(await marked('Large Window')) || (await marked('Small Window'))) fail('Large Window is not the one marked');
  await popup('View');
  await page.click('#smallwin');
  await popup('View');
  if (!(await marked('Small Window')) || (await marked('Large Window'))) fail('Small Window is not marked after the change');
  await popup('View');

  // Without "SimMenu" every item shown has a function here: none is greyed.
  const disabled = await page.$$eval('#bar .items button:disabled', (bs) => bs.map((b) => b.textContent));
  if (disabled.length !== 0) fail('greyed items without SimMenu: ' + JSON.stringify(disabled));

  // Refrig Task starts the refrigeration algorithm and carries the check mark.
  await popup('Simulator');
  const refrig = await item('Refrig Task');
  if (await refrig.evaluate((b) => b.classList.contains('checked'))) fail('Refrig Task checked at start');
  await refrig.click();
  await until('the check mark', async () =>
    (await item('Refrig Task')).evaluate((b) => !!b && b.classList.contains('checked')));
  // The controller ran STARTR: its answer is in the session's output.
  await until('the task started', async () => (await page.evaluate(() =>
    Session.get('/shell/session?since=0&gen=0').then((r) => r.json()))).text.includes('Refrigeration task running'));
});
