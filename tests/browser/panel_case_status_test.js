// Browser test of Exit on a case controller's status: a rack with one circuit run by a case
// controller is configured on the console; in headless Chromium the test logs on at the panel and
// opens Refrigeration, Evaporators and the circuit's status, which asks the controller for its
// values ("Wait...reading data from VQC 16x") and takes the answer with a half-second wait, during
// which the operator task holds the keys back. The page's Exit button, pressed at once and at
// steps of 100 ms after the status opened (so that some fall inside that wait): the status is
// left by the time the page has the key's answer; the keys after it work, and Menu goes home. A
// state file loaded at the console while the status shows: the panel shows the Main Menu at once,
// logged off, and the keys work as on a fresh start.
//
//   node panel_case_status_test.js <controller program>
'use strict';
const { fail, makeConsoleShows, makeUntil, openPanelPage, runTest, logOnAtPanel } = require('./helpers');

const until = makeUntil(Date.now() + 240000);
const ENTER = 21, EXIT = 16, MENU = 15, RIGHT = 24;
const MAIN = 1, EVAP_OVERVIEW = 10280, EVAPORATORS = 10201, CASE_STATUS = 10202;

runTest(process.argv[2], 'panelcase-', until, async (c, keep) => {
  const consoleShows = makeConsoleShows(c, until);
  // Rack 1 with one suction group and one circuit run by one case controller.
  c.ctl.stdin.write('PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 2\nPUTVAL 1401 1 1 = 1\n');
  if (!(await consoleShows('GETVAL 1302 1 1', '= 2'))) fail('the circuit is not run by a case controller');

  const { browser, page } = await openPanelPage(c.base);
  keep(browser);
  if (!(await consoleShows('LCDDUMP', 'Main Menu'))) fail('no main menu');
  await logOnAtPanel(page, consoleShows);

  // A key on the page's own button, answered: what the console reads next is that key's doing.
  const key = (k) => page.evaluate((code) => {
    document.querySelector(`#pad button[data-k="${code}"]`).click();
    return sending;
  }, k);
  // The open screen's code and text, read at the console at once (no waiting for a change).
  const screen = async () => {
    const from = c.out.length;
    c.ctl.stdin.write('GETVAL 7267 1 2\nLCDDUMP\nPIDX 1001\n');
    await until('the console', async () => c.out.indexOf('Db_pidx(1001)', from) >= 0);
    const text = c.out.slice(from, c.out.indexOf('Db_pidx(1001)', from));
    const m = /Db_getval\(7267,1,2\) = (-?\d+)/.exec(text);
    return { code: m ? Number(m[1]) : -1, text };
  };
  const expect = async (code, what) => {
    const s = await screen();
    if (s.code !== code) fail(`${what}: screen ${s.code}, not ${code}\n${s.text}`);
    return s;
  };

  await key(ENTER);
  await expect(EVAP_OVERVIEW, 'Refrigeration');
  await key(RIGHT);
  await key(ENTER);
  await expect(EVAPORATORS, 'Evaporators');

  // The simulated controller answers at once, so the half-second wait begins as the status opens
  // (a page that answered a key before the operator task took it found the status still open
  // after an Exit pressed within it).
  for (let d = 0; d <= 1500; d += 100) {
    await key(ENTER);
    await expect(CASE_STATUS, `the circuit's status (round ${d} ms)`);
    await new Promise((r) => setTimeout(r, d));
    await key(EXIT);
    await expect(EVAPORATORS, `Exit ${d} ms after the status opened`);
  }

  // The keys after it work: the status opens again, and Menu leaves it for the Main Menu.
  await key(ENTER);
  await expect(CASE_STATUS, 'Enter after the last Exit');
  await key(MENU);
  await expect(MAIN, 'Menu on the status');

  // A state file loaded at the console while the panel shows the status: once the database has
  // restarted with it the panel shows the Main Menu, logged off, without a key; the keys then work
  // as on a fresh start.
  if (!(await consoleShows('SAVEDB CASESITE one case controller', 'CASESITE.S74'))) fail('the site was not saved');
  await key(ENTER);
  await key(RIGHT);
  await key(ENTER);
  await key(ENTER);
  await expect(CASE_STATUS, 'the status before the load');
  const from = c.out.length;
  c.ctl.stdin.write('LOAD CASESITE\n');
  await until('the saved site loaded', async () => c.out.indexOf('Loaded ', from) >= 0);
  for (let i = 0; ; i++) {
    const home = await screen();
    const lines = home.text.split('\n');
    const title = lines[lines.findIndex((l) => l.startsWith('>LCDDUMP')) + 2] || '';
    if (home.code === MAIN && title.trim() === 'Main Menu') break;
    if (i === 100) fail(`no Main Menu after the load: screen ${home.code}\n${home.text}\n${c.out.slice(from)}`);
    await new Promise((r) => setTimeout(r, 100));
  }
  if (!(await consoleShows('GETVAL 4849 1', '= 0'))) fail('the panel is still logged on after the load');
  await key(ENTER);
  await expect(EVAP_OVERVIEW, 'Refrigeration after the load');
  await key(MENU);
  await expect(MAIN, 'Menu after the load');
});
