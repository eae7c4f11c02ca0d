// Browser test of the shell's pages together: the Simulator menu's check mark follows a task
// started at the console; the session window's Window menu changes the panel window's size and
// its own check mark; in the desktop style a letter typed during a text edit reaches the field;
// the Save Database form of the stop's question on the panel page takes a typed name and saves
// under it; the stopped program is shown as gone.
//
//   node shell_pages_test.js <controller program>
'use strict';
const { fail, launchBrowser, logIn, makeConsoleShows, makePress, makeUntil, runTest, openPrinterScreen } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 280000);

runTest(program, 'shellpages-', until, async (c, keep) => {
  const consoleShows = makeConsoleShows(c, until);
  const browser = keep(await launchBrowser({ width: 1000, height: 900 }));
  const panel = await browser.newPage();
  await logIn(panel, c.base, '/html/panel.htm');
  const press = await makePress(panel, until);
  // An item of a page's menu bar: its popup opened (the marks read again), the item's button.
  const openPopup = async (page, caption) => {
    await page.evaluate(() => document.querySelectorAll('#bar .popup').forEach((d) => d.classList.remove('open')));
    const buttons = await page.$$('#bar .popup > button');
    for (const b of buttons) if ((await b.evaluate((e) => e.textContent)) === caption) { await b.click(); return; }
    fail('no popup ' + caption);
  };
  const checked = (page, text) => page.evaluate((t) => {
    const b = [...document.querySelectorAll('#bar .popup.open .items button')].find((x) => x.textContent === t);
    return b ? b.classList.contains('checked') : null;
  }, text);

  // The Simulator menu: Refrig Task is marked once the console has started refrigeration.
  if (!(await consoleShows('TASKS', 'Refrigeration task'))) fail('no TASKS');
  c.ctl.stdin.write('STOPR\n');
  await consoleShows('TASKS', 'Refrigeration task stopped');
  await openPopup(panel, 'Simulator');
  if (await until('the mark', async () => (await checked(panel, 'Refrig Task')) === false)) { /* unmarked */ }
  c.ctl.stdin.write('STARTR\n');
  if (!(await consoleShows('TASKS', 'Refrigeration task running'))) fail('STARTR did not start refrigeration');
  await openPopup(panel, 'Simulator');
  await until('Refrig Task marked', async () => (await checked(panel, 'Refrig Task')) === true);

  // The Window menu of the session window: Win 320x240 makes the panel window 320 x 240 and
  // carries the mark; Win 640x480 brings it back.
  const session = await browser.newPage();
  await session.goto(c.base + '/html/sessionwin.htm');
  await session.waitForSelector('#bar .popup', { timeout: 30000 });
  const windowItem = async (text) => {
    await openPopup(session, 'Window');
    const [b] = await session.$$('#bar .popup.open .items button').then((bs) => Promise.all(bs.map(async (x) => [x, await x.evaluate((e) => e.textContent)])))
      .then((pairs) => pairs.filter((p) => p[1] === text).map((p) => p[0]));
    if (!b) fail('no Window item ' + text);
    await b.click();
  };
  const winSize = () => panel.$eval('#lcdwin', (e) => e.dataset.size);
  // The window starts in the cells of the display font's size: 40 x 24 of them in a frame of 16 x 36.
  const cells = await panel.evaluate(async () => (await Session.get('/shell/lcdwin')).json());
  await until('the window of the font\'s cells', async () => (await winSize()) === `${40 * cells.cellW + 16}x${24 * cells.cellH + 36}`);
  await windowItem('Win 320x240');
  await until('the 320 x 240 window', async () => (await winSize()) === '336x276');
  await until('the frame of 320 x 240', () => panel.$eval('#lcd', (i) => i.naturalWidth === 320));
  await openPopup(session, 'Window');
  await until('the Window menu marks', async () =>
    (await checked(session, 'Win 320x240')) === true && (await checked(session, 'Win 640x480')) === false);
  await windowItem('Win 640x480');
  await until('the 640 x 480 window', async () => (await winSize()) === '656x516');
  await until('the frame of 640 x 480', () => panel.$eval('#lcd', (i) => i.naturalWidth === 640));
  await session.close();

  // A text edit in the desktop style: log on, open the printer's screen, begin the edit of its name
  // and type a letter on the keyboard: it lands in the field.
  await panel.bringToFront();
  const click = async (...keys) => { for (const k of keys) await panel.click(`button[data-k="${k}"]`); };
  await openPrinterScreen(panel, consoleShows);
  await press(() => click(20));
  if (!(await consoleShows('LCDDUMP', '2 ABC'))) fail('the text edit did not begin');
  // The picker is open: a typed letter replaces the character under the cursor, which stays.
  const dump = async () => {
    const m = c.out.length;
    c.ctl.stdin.write('LCDDUMP\nPIDX 1001\n');
    await until('the dump', async () => c.out.indexOf('Db_pidx(1001)', m) >= 0);
    return c.out.slice(m, c.out.indexOf('Db_pidx(1001)', m));
  };
  const count = (t, ch) => t.split(ch).length - 1;
  const before = count(await dump(), 'W');
  await panel.keyboard.press('W');
  await until('the typed letter in the field', async () => count(await dump(), 'W') > before);
  await click(21);

  // The stop with the edit unsaved: the question on the panel page, Yes, then the Save Database
  // form takes the typed name (the display keeps none of the keys) and the database is saved.
  await panel.evaluate(() => Session.post('/shell/menu', { cmd: 'exit' }));
  await until('the question', () => panel.$eval('#question', (q) => q.dataset.step === 'warn'));
  await panel.click('#question button[data-answer="Yes"]');
  await until('the form', () => panel.$eval('#question', (q) => q.dataset.step === 'name'));
  const saving = c.out.length;
  await panel.click('#question .name');
  await panel.keyboard.type('shpages4');
  await panel.click('#question .desc');
  await panel.keyboard.type('from the form');
  if ((await panel.$eval('#question .name', (e) => e.value)) !== 'shpages4') fail('the name field did not take the keys');
  await panel.click('#question button[data-answer="form"]');
  await until('the save', async () => c.out.slice(saving).includes('SHPAGES4.S74'));
  // The program stops: the page says its controller is gone.
  await until('the notice', () => panel.$eval('#gone', (g) => g.style.display === 'block' && g.textContent === 'Connection Lost'));
});
