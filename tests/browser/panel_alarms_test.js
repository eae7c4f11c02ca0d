// Browser test of the alarm and history screens at the panel: starts the controller, logs on at
// the panel page in headless Chromium, raises the test alarm and opens its details from the Alarm
// Log and from Active Alarms (each value under its label), acknowledges it there and finds Active
// Alarms saying there is none; then logs the history of a rack whose suction group floats and
// finds History, Rack showing its three data points in three columns.
//
//   node panel_alarms_test.js <controller program>
'use strict';
const { fail, makeConsoleShows, makePress, makeUntil, openPanelPage, runTest, logOnAtPanel, clickCell } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

runTest(program, 'panelalarms-', until, async (c, keep) => {
  const opened = await openPanelPage(c.base);
  keep(opened.browser);
  const page = opened.page;
  const press = await makePress(page, until);
  const consoleShows = makeConsoleShows(c, until);
  const dump = async () => {
    const from = c.out.length;
    await consoleShows('LCDDUMP', 'LCDDUMP', 1);
    return c.out.slice(from);
  };
  const click = async (...keys) => { for (const k of keys) await page.click(`button[data-k="${k}"]`); };
  // Clicks the cell at (row, col) of the display and presses Enter; the screen then shows `title`.
  // A click puts the cursor on the field (a click on the field that holds it acts at once); Enter is
  // pressed once the cursor is there.
  const open = async (row, col, title) => {
    await clickCell(page, row, col);
    if (await consoleShows('LCDDUMP', title, 800)) return;
    await press(() => click(21));
    if (!(await consoleShows('LCDDUMP', title))) fail(`did not open ${title}:\n${await dump()}`);
  };
  // Exit leads back up the screens to the main menu.
  const menu = async () => {
    for (let i = 0; i < 4; i++) {
      await click(16);
      if (await consoleShows('LCDDUMP', '               Main Menu', 3000)) return;
    }
    fail(`no main menu:\n${await dump()}`);
  };

  if (!(await consoleShows('LCDDUMP', '               Main Menu'))) fail('no main menu');
  // Log on (authorization code 1, account 50).
  await logOnAtPanel(page, consoleShows);

  // The test alarm, in the alarm log and in the network alarm log.
  c.ctl.stdin.write('ALARMS 72 0 0 0 1\n');
  if (!(await consoleShows('GETVAL 7000', '= 1'))) fail('the test alarm was not logged');
  if (!(await consoleShows('GETVAL 7026', '= 1'))) fail('the test alarm reached no network log');
  const labels = ['Tripped', 'Value', 'Condition', 'Acknowledged', 'Returned to Normal'];
  const detailNamesEachValue = async (from) => {
    const shown = await dump();
    for (const l of labels) if (!new RegExp(` ${l} *: `).test(shown)) fail(`${from}: the details show no "${l}:"\n${shown}`);
    if (!shown.includes('Test Alarm')) fail(`${from}: the details name no alarm\n${shown}`);
  };

  await open(7, 21, 'Alarm Service');
  await open(4, 21, 'Cleared Alarms');
  await open(4, 0, 'Tripped');
  await detailNamesEachValue('Alarm Log');

  await menu();
  await open(7, 21, 'Alarm Service');
  await open(4, 1, 'Acknowledged Alarms');
  await open(4, 0, 'Tripped');
  await detailNamesEachValue('Active Alarms');
  // Acknowledge: the details leave for the list of unacknowledged alarms, which has none now.
  await open(20, 1, 'No alarms');
  if (!(await consoleShows('GETVAL 7009 1', '= 257'))) fail('the alarm was not acknowledged by the panel user');

  // The rack's history: a suction group that floats on temperature logs three data points.
  for (const line of ['PUTVAL 1008 = 1', 'PUTVAL 1012 1 = 1', 'PUTVAL 1010 1 = 1', 'PUTVAL 1011 1 1 = 1',
    'PUTVAL 1136 1 = 1', 'HISTAUTOCONFIG 5', 'PUTVAL 9000 = 5', 'PUTVAL 9074 = 1']) c.ctl.stdin.write(line + '\n');
  if (!(await consoleShows('GETVAL 9001', '= 3'))) fail('history has not three data points');
  await consoleShows('LCDDUMP', 'no such text', 12000);  // a few samples
  await menu();
  await open(13, 21, 'Average');
  await open(12, 21, 'Time');
  const table = await dump();
  const rows = table.split('\n');
  const names = rows.filter((r) => r.includes('Suction'));
  if (names.length !== 3) fail(`History, Rack names ${names.length} data points, not 3:\n${table}`);
  // The newest sample rows hold a value in three columns; the fourth and fifth show no point.
  const samples = rows.map((r) => r.match(/\d\d:\d\d:\d\d((?: +\S+){5})/)).filter((m) => m).map((m) => m[1].trim().split(/\s+/));
  if (!samples.some((cells) => cells.slice(0, 3).every((x) => x !== '-----') && cells.slice(3).every((x) => x === '-----')))
    fail(`no sample row with three columns:\n${table}`);
});
