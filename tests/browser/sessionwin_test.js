// Browser test of the session page: opens it in headless Chromium (logging in), recalls the last
// start entry of the command history with Up ("HELP") and, after running GETTIME 0 from the command
// line, recalls it with Down; then selects two command lines of the output pane and runs both with
// Shift+Enter, whose output lands at the end of the pane.
//
//   node sessionwin_test.js <controller program>
'use strict';
const { fail, makeUntil, startController, launchBrowser, logIn } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

async function main() {
  const c = await startController(program, 'sessionwin-');
  const { base } = c;
  let browser = null;
  try {
    await until('the web server', async () => {
      try { return (await fetch(base + '/html/login.htm')).ok; } catch (e) { return false; }
    });
    browser = await launchBrowser({ width: 1000, height: 800 });
    const page = await browser.newPage();
    await logIn(page, base, '/html/sessionwin.htm');
    await page.waitForSelector('#bar .popup', { timeout: 30000 });
    const value = (sel) => page.$eval(sel, (e) => e.value);

    // The first Up shows the last history entry.
    await page.focus('#cmd');
    await until('the history', async () => (await page.evaluate(() => history.length)) === 10);
    await page.keyboard.press('ArrowUp');
    if ((await value('#cmd')) !== 'HELP') fail('the first Up shows ' + JSON.stringify(await value('#cmd')));
    await page.keyboard.press('Escape');
    if ((await value('#cmd')) !== '') fail('Esc did not empty the command line');

    // A command run from the command line is echoed with its output and comes back with Up.
    await page.type('#cmd', 'GETTIME 0');
    await page.keyboard.press('Enter');
    await until('the GETTIME output', async () => (await value('#out')).includes('01/01/1970 00:00:00'));
    if (!(await value('#out')).includes('\n>GETTIME 0\n')) fail('the command line was not echoed');
    await page.$eval('#cmd', (e) => { e.value = ''; });
    await until('the new history', async () => (await page.evaluate(() => history[0])) === 'GETTIME 0');
    // The recall index stood on entry 10 (HELP); Down goes round to entry 1, the command.
    await page.keyboard.press('ArrowDown');
    if ((await value('#cmd')) !== 'GETTIME 0') fail('Down did not recall the command: ' + (await value('#cmd')));

    // Two command lines of the pane, selected and run with Shift+Enter: the echoes of "TEST 1" and
    // "GETTIME 0" (an echo's '>' is the prompt, which the interpreter drops), on a cleared pane.
    const run = async (line) => {
      await page.$eval('#cmd', (e) => { e.value = ''; });
      await page.type('#cmd', line);
      await page.keyboard.press('Enter');
    };
    await run('CLS');
    await until('the cleared pane', async () => !(await value('#out')).includes('01/01/1970'));
    await run('TEST 1');
    await until('the echo', async () => (await value('#out')).includes('>TEST 1'));
    await run('GETTIME 0');
    await until('the GETTIME output', async () => (await value('#out')).includes('01/01/1970'));
    // The pane is refreshed while output arrives, which would drop a selection made meanwhile: the
    // lines are selected once the text has stood still for half a second.
    let last = '';
    await until('the pane to stand still', async () => {
      const now = await value('#out');
      const still = now === last;
      last = now;
      if (!still) await new Promise((r) => setTimeout(r, 400));
      return still;
    });
    const text = await value('#out');
    const from = text.indexOf('>TEST 1'), to = text.indexOf('\n', text.indexOf('>GETTIME 0'));
    if (from < 0 || to < 0) fail('no command lines in the pane: ' + text);
    await page.$eval('#out', (e, a, b) => { e.focus(); e.setSelectionRange(a, b); }, from, to);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Shift');
    await until('the output of the selection', async () => (await value('#out')).split('01/01/1970').length === 3);
    const after = await value('#out');
    // The pane's text stays; the output follows at its end.
    if (!after.startsWith(text)) fail('Shift+Enter changed the text above the end');
    if (!after.slice(text.length).includes('Seconds since 1970  : 0')) fail('GETTIME did not run: ' + after.slice(text.length));
  } finally {
    if (browser) await browser.close();
    await c.stop();
  }
}

main().then(() => process.exit(0), (e) => { console.error(e); process.exit(1); });
