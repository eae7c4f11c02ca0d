// Browser test of the Save Database page: each save shows what the console prints for it (the
// parameters and bytes saved, or the error box of a save whose file cannot be written); the page
// opens on the last file saved when it is listed, a line chosen from the list fills the fields, a
// changed field leaves no line chosen, and a double click saves under the line's name after the
// overwrite question.
//
//   node statefile_test.js <controller program>
'use strict';
const fs = require('fs');
const path = require('path');
const { fail, launchBrowser, logIn, makeUntil, runTest } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

runTest(program, 'statefile-', until, async (c, keep) => {
  const browser = keep(await launchBrowser({ width: 1000, height: 800 }));
  const page = await browser.newPage();
  const questions = [];
  page.on('dialog', async (d) => { questions.push(d.message()); await d.accept(); });
  await logIn(page, c.base, '/html/statefile.htm');
  const opened = () => until('the list', () => page.$eval('#caption', (e) => e.textContent));
  await opened();
  const fields = () => page.evaluate(() => [document.getElementById('name').value, document.getElementById('desc').value]);
  const chosen = () => page.$$eval('#files tr.selected', (rows) => rows.map((r) => r.cells[0].textContent));
  const message = () => page.$eval('#message', (e) => e.textContent);
  // Runs act (a click that saves) and answers the message it leaves.
  const saving = async (act) => {
    await page.$eval('#message', (e) => { e.textContent = ''; });
    const from = c.out.length;
    await act();
    const said = await until('the message', message);
    if (!c.out.slice(from).includes(said)) fail('the page says "' + said + '", the console: ' + c.out.slice(from));
    return said;
  };
  const type = async (id, text) => {
    await page.click('#' + id, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type('#' + id, text);
  };

  // A new folder: nothing to open on.
  if ((await fields()).join('|') !== '|') fail('fields at first: ' + await fields());
  // Saves and what the page says after each; a folder named like the file keeps the last save from
  // replacing it.
  fs.mkdirSync(path.join(c.dir, 'BLOCKED.S74'));
  const saved = /^Saved \d+ parameters \(\d+ bytes\) to: /;
  for (const name of ['ok1', 'ok2']) {
    await type('name', name);
    await type('desc', name === 'ok1' ? 'first' : 'second');
    const said = await saving(() => page.click('#form button'));
    if (!new RegExp(saved.source + name.toUpperCase() + '\\.S74$').test(said)) fail(name + ': the page says ' + said);
    if (await page.$eval('#message', (e) => e.classList.contains('error'))) fail(name + ': shown as an error');
  }

  // Opened again: on the last file saved, its line chosen.
  await page.reload();
  await opened();
  await until('the last file in the fields', async () => (await fields()).join('|') === 'ok2|second');
  if ((await chosen()).join() !== 'ok2') fail('chosen at opening: ' + await chosen());
  // A line of the list chosen: its name and description in the fields.
  await page.$$eval('#files tr', (rows) => rows.find((r) => r.cells[0].textContent === 'ok1').click());
  if ((await fields()).join('|') !== 'ok1|first' || (await chosen()).join() !== 'ok1') fail('ok1 chosen: ' + await fields());
  // Another description: no line is chosen; the first one again: the line is.
  await type('desc', 'other');
  if ((await chosen()).length) fail('a line is chosen for another description: ' + await chosen());
  await type('desc', 'first');
  if ((await chosen()).join() !== 'ok1') fail('the line is not chosen again: ' + await chosen());
  // A double click saves under the line's name, after the overwrite question.
  const again = await saving(() => page.$$eval('#files tr', (rows) => rows.find((r) => r.cells[0].textContent === 'ok1')
    .dispatchEvent(new MouseEvent('dblclick', { bubbles: true }))));
  if (!new RegExp(saved.source + 'OK1\\.S74$').test(again)) fail('the double click: ' + again);
  if (questions.length !== 1 || !questions[0].includes('OK1')) fail('questions: ' + JSON.stringify(questions));

  // A save that cannot replace its file: the error box's text, as an error
  await type('name', 'blocked');
  await type('desc', 'cannot');
  const said = await saving(() => page.click('#form button'));
  // (after what the file layer printed on the way)
  if (said.split('\n').pop() !== 'Database Save Error: Error writing to file: BLOCKED.S74') fail('the failed save: ' + said);
  if (!(await page.$eval('#message', (e) => e.classList.contains('error')))) fail('the failed save is not shown as an error');
  // The last name is one the list does not hold: the page opens with empty fields.
  await page.reload();
  await opened();
  await new Promise((r) => setTimeout(r, 500));
  if ((await fields()).join('|') !== '|' || (await chosen()).length) fail('opened after the failed save: ' + await fields());
});
