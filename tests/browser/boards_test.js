// Browser test of the simulated I/O boards page: starts the controller on a free port with a
// lighting zone whose photocell is sensor input 01-1 and whose relay is relay output 01-1, opens
// the boards page in headless Chromium and logs in, types a dark light level on the sensor's row, reads the
// value back over XML and waits for the lighting task to switch the relay on the page; keys in the
// board and module fields show the number they leave at once.
//
//   node boards_test.js <controller program>
'use strict';
const { fail, makeUntil, startController, launchBrowser, logIn } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

async function main() {
  const c = await startController(program, 'boards-');
  const { ctl, base } = c;
  let browser = null;
  try {
    await until('the web server', async () => {
      try { return (await fetch(base + '/html/login.htm')).ok; } catch (e) { return false; }
    });
    if (!/^Run mode 74$/m.test(c.out)) fail('the program does not say its run mode');
    // Lighting zone 1 (no schedule): one relay and an inside photocell (new points), on by photocell below
    // 90.0 (trip 100.0, range 10.0; display type 1, so that 150.0 reads bright); the relay is RO 01-1 (point number 301), the photocell SI
    // 01-1, a temperature-type sensor so that the page and XML show the same unit.
    ctl.stdin.write([
      'STOPL', 'FASTALGO', 'PUTVAL 4004 = 1', 'PUTVAL 4005 1 = 1', 'PUTVAL 4006 1 = 1', 'PUTVAL 4007 1 = 0', 'PUTVAL 4101 1 1 = 65535',
      'PUTVAL 4013 1 = 1', 'PUTVAL 4103 1 = 65535', 'PUTVAL 4014 1 = 0', 'PUTVAL 4030 1 = 0',
      'PUTFVAL 4015 1 1 = 100', 'PUTVAL 4036 1 = 1', 'PUTFVAL 4035 1 = 10', 'PUTVAL 4023 1 = 1',
      'PUTVAL 4702 BPINDEX 1 = 301', 'PUTVAL 4703 BPINDEX 1 = 301', 'PUTVAL 4565 BPINDEX 1 = 1',
      'PUTFVAL 4554 BPINDEX 1 = 150', 'PUTS 4553 BPINDEX 1 = Photocell', 'PUTS 4606 BPINDEX 1 = Lights', 'STARTL', '',
    ].join('\n'));
    await until('the configuration', async () => c.out.includes('Lighting task running'));
    browser = await launchBrowser({ width: 1200, height: 800 });
    const page = await browser.newPage();
    await logIn(page, base, '/html/boards.htm');
    // Open the SI and RO boards (their menu buttons); board 1 shows the two points.
    for (const id of ['si', 'ro']) {
      await page.click(`#${id} .toggle`);
      await until(`the ${id} board`, () => page.$eval(`#${id}`, (e) => e.dataset.open === '1'));
    }
    const rowText = (id, sel) => page.$eval(`#${id} tbody tr:first-child ${sel}`, (e) => e.textContent);
    await until('the photocell row', async () => (await rowText('si', '.name')) === 'Photocell');
    // While the sensor reads bright the lighting task keeps the relay off.
    await until('the relay off while the sensor reads bright', async () => (await rowText('ro', '.state')) === 'Off');
    // Typing 4, 5, 6 on the sensor's bar gives 45.6.
    await page.focus('#si tbody tr:first-child .bar');
    for (const k of ['4', '5', '6']) await page.keyboard.press(k);
    await until('45.6 on the page', async () => (await rowText('si', '.value')) === '45.6\u00b0F');
    const xml = await until('45.6 over XML', async () => {
      const r = await fetch(base + '/html/xml.cgi', {
        method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
        body: 'xml=' + encodeURIComponent('<cmd action="read_points_si"/>'),
      });
      const t = await r.text();
      return t.includes('value="45.6\u00b0F"') ? t : null;
    });
    if (!xml.includes('<name>Photocell</name>')) fail('XML names another point: ' + xml);
    // The lighting task sees the dark reading on a pass and switches the relay on.
    await until('the relay to switch on', async () => (await rowText('ro', '.state')) === 'On');
    if (!(await page.$eval('#ro tbody tr:first-child', (e) => e.dataset.on === '1'))) fail('the row does not mark the relay on');
    // Position 0 of the bar writes -100.0.
    await page.$eval('#si tbody tr:first-child .bar', (e) => { e.value = '0'; e.dispatchEvent(new Event('input')); });
    await until('-100.0 on the page', async () => (await rowText('si', '.value')) === '-100.0\u00b0F');
    // Keys in the board and module fields: the field shows the number the key leaves at once,
    // while it keeps the focus; a typed number out of range leaves the number as it was.
    for (const [field, typed, key, want] of [
      ['board', '250', 'Enter', '1'], ['board', '0', 'Enter', '1'], ['board', '7', 'Enter', '7'], ['board', '', 'ArrowUp', '6'],
      ['module', '12', 'Enter', '0'], ['module', '3', 'Enter', '3'], ['module', '', 'Home', '0'], ['board', '', 'Home', '1'],
    ]) {
      const sel = `#si .${field}`;
      await page.focus(sel);
      await page.$eval(sel, (e) => e.select());
      if (typed) await page.keyboard.type(typed);
      await page.keyboard.press(key);
      let shown = '';
      for (const end = Date.now() + 3000; Date.now() < end && shown !== want;) {
        await new Promise((r) => setTimeout(r, 100));
        shown = await page.$eval(sel, (e) => (document.activeElement === e ? e.value : 'not focused'));
      }
      if (shown !== want) fail(`${field} ${typed} ${key}: the field shows ${shown}, not ${want}`);
    }
    console.log('1 passed, 0 failed');
  } finally {
    if (browser) await browser.close();
    await c.stop();
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error(e);
  process.exitCode = 1;
});
