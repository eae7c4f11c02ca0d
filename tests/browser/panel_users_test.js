// Browser test of two web sessions at one panel: the first logs on at the panel as "Refrig All"
// and puts the cursor on a circuit's target on the Circuits screen; a second session of the
// "Alarms" row, logged off at the panel (View Only), then types a target and Enter there. The
// screen the first log-on opened lends the second nothing: the target stays as it was. Nor does it
// lend the first session's keys anything once the console has logged the panel off.
//
//   node panel_users_test.js <controller program>
'use strict';
const { fail, makeConsoleShows, makeUntil, runTest, launchBrowser, logIn, clickCell } = require('./helpers');

const until = makeUntil(Date.now() + 240000);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

runTest(process.argv[2], 'panelusers-', until, async (c, keep) => {
  const consoleShows = makeConsoleShows(c, until);
  // Rows 1 to 7 get codes of their own (row r: authorization code 1000 + r, account 10 + r), and
  // rack 1 one circuit with the target 28.0.
  for (let r = 1; r <= 7; r++) c.ctl.stdin.write(`PUTVAL 4826 ${r} = ${1000 + r}\nPUTVAL 4827 ${r} 1 = ${10 + r}\n`);
  c.ctl.stdin.write('PUTVAL 1010 1 = 1\nPUTVAL 1201 1 = 2\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\nPUTFVAL 1306 1 1 = 28\n');
  if (!(await consoleShows('GETFVAL 1306 1 1', '28.0'))) fail('the circuit has not the target 28.0');

  const browser = keep(await launchBrowser({ width: 900, height: 800 }));
  const first = await (await browser.createBrowserContext()).newPage();
  await logIn(first, c.base, '/html/panel.htm', '11', '1001');
  const keys = async (page, ...ks) => {
    for (const k of ks) {
      await page.click(`button[data-k="${k}"]`);
      await sleep(150);
    }
    await sleep(300);
  };
  const digits = (s) => String(s).split('').map((d) => 48 + Number(d));
  // The first session logs on at the panel as row 3 ("Refrig All").
  for (let attempt = 1; !(await consoleShows('GETVAL 4828 1', '2(Refrig All)', 1500)); attempt++) {
    if (attempt > 3) fail('the log-on as Refrig All was not taken');
    await keys(first, 2);
    if (await consoleShows('LCDDUMP', 'Password', 10000)) await keys(first, ...digits(1003), 21, ...digits(13), 21);
    await sleep(1600);
    if (await consoleShows('LCDDUMP', 'Password', 1)) await keys(first, 16);
  }
  // Refrigeration, then the Circuits screen with the cursor on the circuit's target.
  await clickCell(first, 4, 1);
  await sleep(400);
  await keys(first, 21, 25);
  if (!(await consoleShows('LCDDUMP', '                Circuits'))) fail('the Circuits screen did not open\n' + c.out.slice(-2200));

  // The second session types 40.0 and Enter on that line.
  const second = await (await browser.createBrowserContext()).newPage();
  await logIn(second, c.base, '/html/panel.htm', '17', '1007');
  await keys(second, ...digits(400), 21);
  if (!(await consoleShows('GETVAL 4828 1', '7(View Only)'))) fail("the second session's keys ran with another log-on");
  await sleep(1000);
  if (!(await consoleShows('GETFVAL 1306 1 1', '28.0', 1000))) fail("the second session's keys changed the target\n" + c.out.slice(-2200));

  // The first session's next key brings its own log-on back; a log-off made at the console then
  // leaves its keys on that screen as View Only's.
  await keys(first, 16);
  if (!(await consoleShows('GETVAL 4828 1', '2(Refrig All)'))) fail("the first session's log-on did not come back");
  if (!(await consoleShows('LCDDUMP', '                Circuits'))) fail('the Circuits screen is gone\n' + c.out.slice(-2200));
  c.ctl.stdin.write('PUTVAL 4828 1 = 7\n');
  if (!(await consoleShows('GETVAL 4828 1', '7(View Only)'))) fail('the console did not log the panel off');
  await keys(first, ...digits(33), 21);
  await sleep(1000);
  if (!(await consoleShows('GETFVAL 1306 1 1', '28.0', 1000))) fail('keys after a log-off at the console changed the target\n' + c.out.slice(-2200));
});
