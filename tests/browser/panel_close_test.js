// Browser test of an edit the panel page leaves open: typing a circuit's target on the panel page
// and closing the tab ends the edit, so the panel shows the stored value again (and the next page
// does too); typing again on a new page and logging off with the page's Log off ends it as well.
//
//   node panel_close_test.js <controller program>
'use strict';
const { fail, makeConsoleShows, makeUntil, openPanelPage, runTest, logOnAtPanel } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

runTest(program, 'panelclose-', until, async (c, keep) => {
  const consoleShows = makeConsoleShows(c, until);
  c.ctl.stdin.write('PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\nPUTFVAL 1306 1 1 = 30\n');
  if (!(await consoleShows('GETFVAL 1306 1 1', '= 30.0'))) fail('no circuit');
  const opened = await openPanelPage(c.base);
  const browser = keep(opened.browser);
  let page = opened.page;
  const click = async (...keys) => { for (const k of keys) await page.click(`button[data-k="${k}"]`); };
  // Log on (authorization code 1, account 50); the keyboard rests a second after it.
  if (!(await consoleShows('LCDDUMP', '               Main Menu'))) fail('no main menu');
  await logOnAtPanel(page, consoleShows);
  // The evaporator overview, then its circuits with the cursor on the first target.
  await click(21);
  if (!(await consoleShows('LCDDUMP', 'Evap Overview'))) fail('no evaporator overview');
  await click(21);
  if (!(await consoleShows('LCDDUMP', 'Target'))) fail('no circuits');
  const typed = async () => {
    await click(50, 56);
    if (!(await consoleShows('LCDDUMP', ' 2.8'))) fail('the typed 2.8 does not show');
  };
  const stored = async (why) => {
    if (!(await consoleShows('LCDDUMP', '30.0'))) fail(why + ': the stored 30.0 does not show');
    const from = c.out.lastIndexOf('>LCDDUMP');
    if (c.out.slice(from).includes(' 2.8')) fail(why + ': the typed 2.8 still shows');
  };

  await typed();
  await page.close();
  await stored('after the tab closed');
  page = await browser.newPage();
  await page.goto(c.base + '/html/panel.htm');
  await page.waitForSelector('#logoff', { timeout: 30000 });
  await stored('on the next page');

  await typed();
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click('#logoff')]);
  await stored('after Log off');
});
