// Browser test of what a user does next after the shell's other pages: the boards (an input typed),
// the defrost map (a circuit's row double-clicked, which opens its screen), the session window (a
// command run; Window > Pixel Info prints the sizes the panel page shows) and the state files (the
// site saved), each followed by keys on the panel, Small Window, keys, Large Window and keys: the
// program runs on, reports nothing on its standard error (the sanitizers of the tests' build) and
// the display's frame is whole.
//
//   node journey_pages_test.js <controller program>
'use strict';
const { fail, launchBrowser, makeUntil, runTest } = require('./helpers');
const { makeJourney } = require('./journey');

const program = process.argv[2];
const until = makeUntil(Date.now() + 280000);

runTest(program, 'journey-pages-', until, async (c, keep) => {
  // A rack with two circuits and their defrosts, for the defrost map.
  c.ctl.stdin.write('PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\n' +
                    'PUTVAL 1315 1 1 = 30\nPUTVAL 1314 1 1 = 2\nPUTVAL 1316 1 1 1 = 400\nPUTVAL 1316 1 1 2 = 1300\n');
  const browser = keep(await launchBrowser({ width: 1000, height: 900 }));
  const j = await makeJourney(c, until, browser);
  const page = await browser.newPage();

  // The boards: the SI board opened and a value typed on its first point.
  await page.goto(c.base + '/html/boards.htm');
  await page.waitForSelector('#si .toggle', { timeout: 30000 });
  await page.click('#si .toggle');
  await until('the SI board', () => page.$eval('#si', (e) => e.dataset.open === '1'));
  await until('the board\'s points', () => page.$$eval('#si tbody tr .bar', (b) => b.length > 0));
  await page.focus('#si tbody tr:first-child .bar');
  for (const k of ['4', '2']) await page.keyboard.press(k);
  await j.after('the boards');

  // The defrost map: a double click on the first circuit's row opens its defrost screen.
  await page.bringToFront();
  await page.goto(c.base + '/html/defmap.htm');
  await until('the map\'s row', () => page.$$eval('#map .label', (l) => l.length === 1));
  const s = await page.evaluate(async () => (await Session.get('/shell/defmap?w=780&h=550')).json());
  const map = await (await page.$('#map')).boundingBox();
  await page.mouse.click(map.x + s.labelW + 200, map.y + s.top + s.rowHeight / 2, { clickCount: 2 });
  await until('the double click', () => page.$eval('#map', (m) => m.dataset.opened === '1'));
  if (!(await j.consoleShows('LCDDUMP', 'Interval'))) fail('the display does not show the defrost screen');
  await j.after('the defrost map');

  // The session window: a command run, and Window > Pixel Info with the sizes the panel shows.
  await page.bringToFront();
  await page.goto(c.base + '/html/sessionwin.htm');
  await page.waitForSelector('#bar .popup', { timeout: 30000 });
  await page.type('#cmd', 'GETTIME 0');
  await page.keyboard.press('Enter');
  await until('the command\'s output', () => page.$eval('#out', (e) => e.value.includes('01/01/1970 00:00:00')));
  const windowSize = await j.panel.$eval('#lcdwin', (e) => e.dataset.size);
  await page.evaluate(() => {
    document.querySelectorAll('#bar .popup').forEach((d) => d.classList.remove('open'));
    [...document.querySelectorAll('#bar .popup > button')].find((b) => b.textContent === 'Window').click();
  });
  await until('Pixel Info', () => page.evaluate(() => {
    const b = [...document.querySelectorAll('#bar .popup.open .items button')].find((x) => x.textContent === 'Pixel Info');
    if (b) b.click();
    return !!b;
  }));
  const table = await until('the Pixel Info table', () => page.$eval('#out', (e) => {
    const m = /iScreen +(\d+) +(\d+)\n.*iLcd +(\d+) +(\d+)[^\n]*\n.*Client +(\d+) +(\d+)/.exec(e.value);
    return m && m.slice(1).map(Number);
  }));
  const [sw, sh, ww, wh, cw, chh] = table;
  if (sw !== 1000 || sh !== 900) fail(`Pixel Info's screen ${sw} x ${sh}`);
  if (`${ww}x${wh}` !== windowSize || cw !== ww - 16 || chh !== wh - 36) fail(`Pixel Info's window ${ww} x ${wh}, client ${cw} x ${chh}; the page shows ${windowSize}`);
  await j.after('the session window');

  // The state files: the site saved under a name.
  await page.bringToFront();
  await page.goto(c.base + '/html/statefile.htm');
  await until('the state file page', () => page.$eval('#caption', (e) => e.textContent));
  await page.type('#name', 'journey');
  await page.type('#desc', 'after the pages');
  await page.click('#form button');
  await until('the site saved', () => page.$eval('#files', (e) => /JOURNEY/i.test(e.textContent)));
  await j.after('the state files');
});
