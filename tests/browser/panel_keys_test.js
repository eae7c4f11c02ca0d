// Browser test of the panel's F1 and Esc keys: starts the controller, opens the panel page in
// headless Chromium, presses F1 on the main menu (the help screen) and Esc (back), and compares the
// display's frames before and after; then logs on, starts a text edit on the printer's name and
// escapes it, and the frame is again the one before the edit (no character picker left behind);
// last, the page reads the reply of every key it sends.
//
//   node panel_keys_test.js <controller program>
'use strict';
const { displayRows, fail, makeConsoleShows, makePress, makeUntil, openPanelPage, startController, openPrinterScreen } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

async function main() {
  const c = await startController(program, 'panelkeys-');
  const { base } = c;
  let browser = null;
  try {
    await until('the web server', async () => {
      try { return (await fetch(base + '/html/login.htm')).ok; } catch (e) { return false; }
    });
    const opened = await openPanelPage(base);
    browser = opened.browser;
    const page = opened.page;
    const press = await makePress(page, until);
    const consoleShows = makeConsoleShows(c, until);
    // The screenshot of the display below its clock row (rows 1 to 23 of its cells, inside a frame
    // of 8 pixels around the picture).
    const picture = () => displayRows(page, 1, 23);
    const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

    // F1 on the main menu opens the help screen; Esc returns to the main menu as it was.
    if (!(await consoleShows('LCDDUMP', '               Main Menu'))) fail('no main menu');
    const menu = await picture();
    await press(() => page.click('button[data-k="1"]'));
    if (!(await consoleShows('LCDDUMP', 'Press Exit to go back'))) fail('F1 did not open the help screen');
    const help = await picture();
    if (same(menu, help)) fail('the help screen looks like the main menu');
    await press(() => page.keyboard.press('Escape'));
    if (!(await consoleShows('LCDDUMP', '               Main Menu'))) fail('Esc did not return to the main menu');
    if (!same(menu, await picture())) fail('the main menu after Esc differs from the one before F1');

    // Log on (authorization code 1, account 50), then the printer's name: Store Info, System
    // Status, Printer, each by a click on its icon and Enter.
    await openPrinterScreen(page, consoleShows);
    const before = await picture();
    for (let round = 0; round < 2; round++) {
      await press(() => page.click('button[data-k="20"]'));
      if (!(await consoleShows('LCDDUMP', '2 ABC'))) fail('the text edit shows no character picker');
      await press(() => page.keyboard.press('Escape'));
      if (!(await consoleShows('LCDDUMP', 'Printer'))) fail('Esc left the printer screen');
      // The page may still be showing a frame drawn before the Esc reached the screen: the
      // frame has to come back to the one before the edit within a few seconds.
      let after = await picture();
      for (let tries = 0; tries < 30 && !same(before, after); tries++) {
        await new Promise((r) => setTimeout(r, 100));
        after = await picture();
      }
      if (!same(before, after)) {
        let differ = 0;
        for (let i = 0; i < after.length; i += 4) if (after[i] !== before[i] || after[i + 1] !== before[i + 1] || after[i + 2] !== before[i + 2]) differ++;
        fail(`round ${round}: the frame after Esc differs from the one before the edit (${differ} pixels)`);
      }
    }

    // Every key's reply is read by the page, the pad's buttons and the keyboard's keys alike: the
    // browser keeps an unread reply's stream open and, after some sixteen thousand of them, loads
    // nothing more for the page.
    await page.evaluate(() => {
      window.keyReplies = [];
      const own = window.fetch;
      window.fetch = (url, opts) => own(url, opts).then((r) => {
        if (String(url).includes('/panel/key')) window.keyReplies.push(r);
        return r;
      });
    });
    for (const k of ['23', '25', '23']) await page.click(`button[data-k="${k}"]`);
    await page.keyboard.press('ArrowDown');
    await page.evaluate(() => sending);
    const replies = await page.evaluate(() => ({ all: keyReplies.length, unread: keyReplies.filter((r) => !r.bodyUsed).length }));
    if (replies.all !== 4 || replies.unread) fail(`of ${replies.all} key replies (4 keys) the page left ${replies.unread} unread`);
    console.log('1 passed, 0 failed');
  } finally {
    if (browser) await browser.close();
    await c.stop();
  }
}

main().catch((e) => {
  if (!process.exitCode) process.exitCode = 1;
  console.error(e && e.stack ? e.stack : e);
});
