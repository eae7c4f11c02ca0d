// Browser test of what every shell page shows of its controller and of the session's output: each
// page's title carries the store's and the controller's names once they are set (the panel window's
// caption too, and "Win 740, Unit 0" before), after the page's own caption; the session page shows
// the display dump of LCDDUMP with its degree signs as the console does; once the session pane
// holds more than 32,767 characters of output the page says that output is held back and Clear All
// Text lets it in again.
//
//   node shell_titles_test.js <controller program>
'use strict';
const { fail, launchBrowser, logIn, makeConsoleShows, makeUntil, runTest } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 280000);

runTest(program, 'shelltitles-', until, async (c, keep) => {
  const consoleShows = makeConsoleShows(c, until);
  const browser = keep(await launchBrowser({ width: 1000, height: 900 }));
  const panel = await browser.newPage();
  await logIn(panel, c.base, '/html/panel.htm');
  const caption = () => panel.$eval('#captiontext', (e) => e.textContent);
  // No names yet: the title the database gives without them, on the Main Menu.
  await until('the title without names', async () => (await panel.title()) === 'Win 740, Unit 0' &&
    (await caption()) === 'Win 740, Unit 0');

  // The store's and the controller's names: the panel's tab and caption, then every shell page.
  c.ctl.stdin.write('PUTS 4829 = Corner\nPUTS 4850 = Rack-Room\n');
  if (!(await consoleShows('GETS 4850', 'Rack-Room'))) fail('the controller name was not stored');
  const names = 'Corner, Rack-Room';
  await until('the names on the panel', async () => (await panel.title()) === names && (await caption()) === names);
  const pages = [
    ['sessionwin.htm', 'Sim 740 (SESSION)'],
    ['boards.htm', 'SI OI RO'],
    ['case.htm', '16x'],
    ['defmap.htm', 'Rack-Room Defrost Map'],
    ['dispopts.htm', 'Options'],
    ['dispopts.htm#font', 'Select a Font'],
    ['print.htm?what=screen', null],
    ['printsetup.htm?what=screen', null],
    ['printoptions.htm?what=screen', null],
    ['statefile.htm', null],
  ];
  for (const [path, own] of pages) {
    const p = await browser.newPage();
    await p.goto(c.base + '/html/' + path);
    // The page's own caption may come a little after the names: both are awaited.
    const title = await until(path + ' with the names in its title', async () => {
      const t = await p.title();
      return t.startsWith(names + ' - ') && t.length > names.length + 3 && (!own || t === names + ' - ' + own) && t;
    });
    if (path.startsWith('print') && title === names + ' - ') fail(path + ' has no caption of its own');
    await p.close();
  }

  // The session page: LCDDUMP's dump is UTF-8 already and shows as it is. A circuit's target in
  // degrees Fahrenheit is on the display (the status of the one circuit of a rack).
  const session = await browser.newPage();
  await session.goto(c.base + '/html/sessionwin.htm');
  await session.waitForSelector('#bar .popup', { timeout: 30000 });
  const out = () => session.$eval('#out', (e) => e.value);
  const run = async (line) => {
    await session.$eval('#cmd', (e) => { e.value = ''; });
    await session.type('#cmd', line);
    await session.keyboard.press('Enter');
  };
  c.ctl.stdin.write('PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\nPUTFVAL 1306 1 1 = 28\n');
  if (!(await consoleShows('GETFVAL 1306 1 1', '28.0'))) fail('no circuit');
  await panel.bringToFront();
  await panel.click('button[data-k="21"]');  // Evap Overview
  if (!(await consoleShows('LCDDUMP', 'Evap Overview'))) fail('no Evap Overview');
  await panel.click('button[data-k="23"]');  // the circuit's line
  await panel.click('button[data-k="21"]');
  if (!(await consoleShows('LCDDUMP', '\u00b0F'))) fail('no degrees on the display');
  await session.bringToFront();
  await run('LCDDUMP');
  const dump = await until('the dump on the session page', async () => {
    const t = await out();
    const at = t.lastIndexOf('>LCDDUMP');
    return at >= 0 && t.slice(at).includes('\u00b0F') && t.slice(at);
  });
  if (dump.includes('\u00c2')) fail('the dump was encoded twice: ' + dump.slice(0, 400));

  // Output beyond 32,767 characters: the page says it is held back and how to let it in again.
  const held = () => session.$eval('#held', (e) => (e.style.display === 'block' ? e.textContent : ''));
  if (await held()) fail('output held back before the pane is full');
  for (let i = 0; i < 100 && !(await held()); i++) {
    const before = (await out()).length;
    await consoleShows('HELP', 'Db_pidx(1001)');
    await until('the pane to follow', async () => (await held()) || (await out()).length > before);
  }
  const notice = await until('the held-back notice', held);
  if (!notice.includes('32,767') || !notice.includes('Clear All Text')) fail('the notice says ' + notice);
  const full = (await out()).length;
  if (full > 32767) fail('the pane holds ' + full + ' characters');
  // A command typed now runs but its output is held back; Clear All Text lets the next in.
  await session.click('#heldclear');
  await until('the cleared pane', async () => !(await held()) && (await out()).length < 1000);
  await run('GETTIME 0');
  await until('new output after the clear', async () => (await out()).includes('01/01/1970 00:00:00'));
});
