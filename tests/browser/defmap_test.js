// Browser test of the defrost map's tooltip and double click: a rack's suction group gets two
// circuits (eight and two defrosts a day); resting the pointer on the first circuit's row shows its
// rack, name, defrosts a day, duration and the eight defrost times (the one under the pointer in
// bold, the seventh and eighth in a second column); over the histogram the minute and its count;
// a double click on the row opens the circuit's defrost screen on the display. The hour labels,
// the type filter kept by the controller across a reload, and sizes far out of range answered.
//
//   node defmap_test.js <controller program>
'use strict';
const { fail, launchBrowser, logIn, makeConsoleShows, makeUntil, runTest } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);
const hhmm = (m) => String(Math.floor(m / 60) % 24).padStart(2, '0') + ':' + String(m % 60).padStart(2, '0');

runTest(program, 'defmap-', until, async (c, keep) => {
  const { ctl, base } = c;
  const consoleShows = makeConsoleShows(c, until);
  ctl.stdin.write('PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 2\nPUTVAL 1302 1 1 = 0\nPUTVAL 1302 1 2 = 0\n' +
                  'PUTVAL 1315 1 1 = 30\nPUTVAL 1314 1 1 = 8\nPUTVAL 1314 1 2 = 2\n');
  // Starts at 01:00, 04:00, ... 22:00; the second circuit at 04:00 and 13:00.
  [100, 400, 700, 1000, 1300, 1600, 1900, 2200].forEach((t, k) => ctl.stdin.write(`PUTVAL 1316 1 1 ${k + 1} = ${t}\n`));
  ctl.stdin.write('PUTVAL 1316 1 2 1 = 400\nPUTVAL 1316 1 2 2 = 1300\n');
  if (!(await consoleShows('GETVAL 1316 1 2 2', '= 1300'))) fail('the circuits were not set up');
  const browser = keep(await launchBrowser({ width: 1000, height: 800 }));
  const page = await browser.newPage();
  await logIn(page, base, '/html/defmap.htm');
  await until('the map rows', () => page.$$eval('#map .label', (l) => l.length === 2));
  const s = await page.evaluate(async () => (await Session.get('/shell/defmap?w=780&h=550')).json());
  const e = s.entries[0];
  if (e.perDay !== 8 || e.starts[1] !== 240 || e.duration < 30) fail('first entry ' + JSON.stringify(e));
  const map = await (await page.$('#map')).boundingBox();
  const x0 = s.labelW + 10;   // where the pointer's minute 0 lies
  const xOfMinute = (m) => x0 + (m + 0.5) * (780 - s.labelW - 30) / 1440;
  const tipText = () => page.$eval('#tip', (t) => (t.style.display === 'block' ? t.innerText : ''));

  // Resting on the first row inside its second defrost.
  const inside = e.starts[1] + 5;
  await page.mouse.move(map.x + xOfMinute(inside), map.y + s.top + s.rowHeight / 2);
  const text = await until('the row tooltip', tipText);
  const want = [s.tip.rack + ' ' + e.rackId, e.label, s.tip.perDay + ': 8', `${s.tip.duration}: ${e.duration} ${s.tip.minutes}`];
  for (const w of want) if (!text.includes(w)) fail(`the tooltip lacks "${w}":\n${text}`);
  for (const [n, start] of e.starts.entries()) {
    const sep = n === 1 ? '-' : ' - ';
    if (!text.includes(hhmm(start) + sep + hhmm(start + e.duration))) fail(`defrost ${n + 1} missing:\n${text}`);
  }
  const bold = await page.$$eval('#tip b', (b) => b.map((x) => x.textContent));
  if (bold.length !== 1 || bold[0] !== hhmm(e.starts[1]) + '-' + hhmm(e.starts[1] + e.duration)) fail('bold: ' + bold);
  const columns = await page.$$eval('#tip .col', (cols) => cols.map((x) => x.innerText.trim().split('\n').length));
  if (columns.join() !== '6,2') fail('columns of defrost times: ' + columns);

  // Over the histogram the minute and how many defrosts run in it.
  await page.mouse.move(map.x + xOfMinute(inside), map.y + 550 - 30);
  const hist = await until('the histogram tooltip', async () => {
    const t = await tipText();
    return t.includes(s.tip.time + ': ') && t;
  });
  const minute = Number(hist.match(/(\d\d):(\d\d)/).slice(1).reduce((h, m) => h * 60 + Number(m)));
  if (Math.abs(minute - inside) > 1) fail(`histogram minute ${minute}, pointer at ${inside}`);
  if (!hist.includes(`${s.tip.scheduled}: 2`) || s.count[minute] !== 2) fail('histogram count:\n' + hist);

  // A double click on the second row opens that circuit's defrost screen on the display.
  await page.mouse.move(map.x + xOfMinute(600), map.y + s.top + s.rowHeight * 1.5);
  await page.mouse.click(map.x + xOfMinute(600), map.y + s.top + s.rowHeight * 1.5, { clickCount: 2 });
  await until('the double click', () => page.$eval('#map', (m) => m.dataset.opened));
  if ((await page.$eval('#map', (m) => m.dataset.opened)) !== '1') fail('the double click opened nothing');
  if (!(await consoleShows('LCDDUMP', 'Interval'))) fail('the display does not show the defrost screen');

  // The hour labels every third hour, left to right.
  const hours = await page.$$eval('#map .hour', (h) => h.map((x) => [x.textContent, parseFloat(x.style.left)]));
  if (hours.map((h) => h[0]).join() !== '00:00,03:00,06:00,09:00,12:00,15:00,18:00,21:00,24:00') fail('hour labels ' + JSON.stringify(hours));
  if (!hours.every((h, i) => i === 0 || h[1] > hours[i - 1][1])) fail('hour labels out of order');
  // The rack list names the rack; Electric, then a new page: the filter stands and the rows follow it.
  const racks = await page.$$eval('#rack option', (o) => o.map((x) => x.textContent));
  if (racks.length !== 2 || racks[0] !== 'All Controls' || !racks[1] || racks[1] === '?') fail('rack list ' + JSON.stringify(racks));
  await page.select('#type', '1');
  await until('the electric filter', async () => (await page.evaluate(async () => (await Session.get('/shell/defmap')).json())).typeFilter === 1);
  await page.reload();
  await until('the reloaded filter', () => page.$eval('#type', (t) => t.value === '1' && t.selectedOptions[0].textContent === 'Electric'));
  const electric = await page.evaluate(async () => (await Session.get('/shell/defmap?w=780&h=550')).json());
  await until('the rows of the filter', async () => (await page.$$eval('#map .label', (l) => l.length)) === Math.min(electric.entries.length, electric.rowsFit));
  // A size far out of range is held to the map's limits.
  const odd = await page.evaluate(async () => {
    const r = await Session.get('/shell/defmap?w=-2147483648&h=-2147483648');
    return [r.status, (await r.json()).rowsFit];
  });
  if (odd[0] !== 200 || !(odd[1] >= 0)) fail('an out-of-range size gives ' + JSON.stringify(odd));
});
