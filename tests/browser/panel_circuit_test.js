// Browser test of a circuit's settings on the panel: a rack with one standard circuit is configured
// on the console; in headless Chromium the test logs in, logs on at the panel, opens Refrigeration,
// Evap Overview, the circuit's line and its Settings, finds the circuit under one name on its status
// and settings (the overview names the line by the device: its case sensor has no address yet) and
// its target temperature with its unit, types a new target and reads it back on the console.
//
//   node panel_circuit_test.js <controller program>
'use strict';
const { fail, makeConsoleShows, makeUntil, openPanelPage, runTest, logOnAtPanel, clickCell } = require('./helpers');

const until = makeUntil(Date.now() + 240000);

runTest(process.argv[2], 'panelcircuit-', until, async (c, keep) => {
  const consoleShows = makeConsoleShows(c, until);
  // Rack 1 with one suction group and one standard circuit (its case sensor is allocated with it).
  c.ctl.stdin.write('PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\n');
  if (!(await consoleShows('GETFVAL 1306 1 1', '35.0'))) fail('the circuit has not the default target 35.0');

  const { browser, page } = await openPanelPage(c.base);
  keep(browser);
  const click = async (...keys) => { for (const k of keys) await page.click(`button[data-k="${k}"]`); };
  if (!(await consoleShows('LCDDUMP', '               Main Menu'))) fail('no main menu');

  // Log on at the panel (authorization code 1, account 50).
  await logOnAtPanel(page, consoleShows);

  const at = (row, col) => clickCell(page, row, col);
  // A click on a field puts the cursor there (a click on the field that holds it acts as Enter);
  // Enter then opens the field's screen unless the click already did.
  const open = async (row, col, text, what) => {
    await at(row, col);
    if (await consoleShows('LCDDUMP', text, 1500)) return;
    await click(21);
    if (!(await consoleShows('LCDDUMP', text))) fail('did not open ' + what + '\n' + c.out.slice(-2200));
  };
  // Refrigeration opens the evaporator overview of a site with racks; the circuit's line there
  // opens its status.
  await open(4, 1, 'Description', 'Refrigeration, Evap Overview');
  // The overview lists the store's devices: a line without a named input or controller reads
  // "Device" and its suction group and circuit.
  if (!(await consoleShows('LCDDUMP', 'Device P1-01'))) fail('the overview does not list the circuit');
  await open(5, 8, ' Name          : Meat Box A1', "the circuit's status");
  await open(15, 1, ' Target           :    35.0', "the circuit's settings");
  if (!(await consoleShows('LCDDUMP', ' Meat Box A1'))) fail('the settings name the circuit otherwise');
  if (!(await consoleShows('LCDDUMP', '35.0 \u00b0F'))) fail('the target shows no unit');

  // A new target typed on the settings line reaches the database. The click and the keys travel
  // by separate requests: the digits go only once the first one shows in the field's edit, so a
  // digit typed before the click put the cursor there is typed again.
  const targetLine = async () => {
    const from = c.out.length;
    c.ctl.stdin.write('LCDDUMP\nPIDX 1001\n');
    await until('the display', async () => c.out.indexOf('Db_pidx(1001)', from) >= 0);
    return c.out.slice(from).split('\n').find((l) => l.includes(' Target           :')) || '';
  };
  const editing = async () => {
    const end = Date.now() + 3000;
    for (;;) {
      if (!(await targetLine()).includes('35.0')) return true;
      if (Date.now() > end) return false;
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  let started = false;
  for (let i = 0; i < 5 && !started; i++) {
    await at(5, 22);
    await click(50);
    started = await editing();
  }
  if (!started) fail('the target field does not take the typed digit\n' + c.out.slice(-2200));
  await click(56, 53);
  await until('the typed target in the field', async () => (await targetLine()).includes('28.5'));
  await click(21);
  if (!(await consoleShows('GETFVAL 1306 1 1', '28.5'))) fail('the typed target was not stored');
  if (!(await consoleShows('LCDDUMP', ' Target           :    28.5'))) fail('the settings do not show the new target');
});
