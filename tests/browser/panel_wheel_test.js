// Browser test of the panel's mouse wheel and its window sizes: the size table's snapping rules
// (lcdsize.js, run here in Node), then in headless Chromium the wheel on the display moves the
// cursor down and back up (frame compare), the caption's double-click gives the large size instead
// of a maximised window, and dragging the left border keeps the right edge and snaps to an entry.
//
//   node panel_wheel_test.js <controller program>
'use strict';
const path = require('path');
const { displayRows, fail, makeConsoleShows, makePress, makeUntil, openPanelPage, runTest } = require('./helpers');
const LcdSizes = require(path.join(__dirname, '../../http/webroot/html/lcdsize.js'));

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

function sizeTableRules() {
  // A 1024 x 768 screen, frame 16 x 36: entries 336 x 276, 368 x 300, ... while they fit.
  const t = LcdSizes.build(1024, 768, 16, 36);
  const last = t.entries[t.entries.length - 1];
  if (t.entries[0].w !== 336 || t.entries[0].h !== 276) fail('first entry ' + JSON.stringify(t.entries[0]));
  if (last.w > 1024 || last.h > 768 || last.w + 32 <= 1024 && last.h + 24 <= 768) fail('the table does not stop at the screen');
  if (t.entries[t.large].w !== 656 || t.entries[t.large].h !== 516) fail('large entry ' + JSON.stringify(t.entries[t.large]));
  if (t.small !== 0) fail('small entry ' + t.small);
  const cases = [
    // [height asked, entry]: the first at least h, the lower one when strictly closer, ties up.
    [276, 0], [100, 0], [287, 0], [288, 1], [289, 1], [300, 1], [5000, t.entries.length - 1],
  ];
  for (const [h, want] of cases) {
    const got = LcdSizes.byHeight(t, h);
    if (got !== want) fail(`byHeight(${h}) = ${got}, want ${want}`);
  }
  // A drag that would leave the screen is held to the largest entry with room.
  const room = { w: 500, h: 2000 };
  const i = LcdSizes.forDrag(t, 900, 700, { horizontal: true, vertical: false }, room);
  if (t.entries[i].w > 500 || (t.entries[i + 1] && t.entries[i + 1].w <= 500)) fail('drag not held to the room: ' + i);
  // Even a screen smaller than the first entry keeps that entry.
  if (LcdSizes.build(200, 200, 16, 36).entries.length !== 1) fail('a tiny screen has no entry');
}

sizeTableRules();
runTest(program, 'panelwheel-', until, async (c, keep) => {
  const { base } = c;
  const opened = await openPanelPage(base);
  keep(opened.browser);
  const page = opened.page;
  const press = await makePress(page, until);
  const consoleShows = makeConsoleShows(c, until);
  // The display between its clock row and its message row (rows 1 to 22: the message row shows
  // the help of the field under the cursor for a few seconds).
  const picture = () => displayRows(page, 1, 22);
  const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
  const settled = async (want) => {
    let now = await picture();
    for (let tries = 0; tries < 30 && !same(want, now); tries++) {
      await new Promise((r) => setTimeout(r, 100));
      now = await picture();
    }
    return now;
  };

  if (!(await consoleShows('LCDDUMP', '               Main Menu'))) fail('no main menu');
  await consoleShows('LCDDUMP', 'no such text', 1200);
  const box = await (await page.$('#lcd')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  const wheel = async (deltaY) => {
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await press(() => page.mouse.wheel({ deltaY }));
  };
  const differing = (want, got) => {
    let n = 0;
    for (let i = 0; i < want.length; i += 4) if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) n++;
    return n;
  };
  // One turn each way first: the cursor then sits on a field that down and up leave and reach.
  await wheel(120);
  await wheel(-120);
  await consoleShows('LCDDUMP', 'no such text', 800);
  const rest = await picture();
  await press(() => page.click('button[data-k="25"]'));
  await consoleShows('LCDDUMP', 'no such text', 800);
  const down = await picture();
  if (same(rest, down)) fail('key 25 did not move the cursor');
  // Away from the user is key 23 (back to the field before); toward the user key 25 again.
  await wheel(-120);
  let now = await settled(rest);
  if (!same(rest, now)) fail(`the wheel away from the user is not key 23 (${differing(rest, now)} pixels)`);
  await wheel(120);
  now = await settled(down);
  if (!same(down, now)) fail(`the wheel toward the user is not key 25 (${differing(down, now)} pixels)`);

  // Sizes of the panel's display modes (the session window's Window menu, AMX 640x480 Color): the
  // large entry, Small Window, then a double-click on the caption gives the large entry again.
  const winSize = () => page.$eval('#lcdwin', (e) => e.dataset.size);
  const cells = await page.evaluate(async () => (await Session.get('/shell/lcdwin')).json());
  if ((await winSize()) !== `${40 * cells.cellW + 16}x${24 * cells.cellH + 36}`) fail('the window starts at ' + (await winSize()));
  await page.evaluate(() => Session.post('/shell/session', { op: 'menu', code: '4209' }));
  await until('the panel\'s display mode', async () => (await page.$eval('#lcdwin', (e) => e.dataset.entry)) === '10');
  const large = await winSize();
  if (large !== '656x516') fail('the large entry is ' + large);
  await page.click('#smallwin');
  if ((await winSize()) !== '336x276') fail('Small Window gives ' + (await winSize()));
  const cap = await (await page.$('#captiontext')).boundingBox();
  await page.mouse.click(cap.x + 2, cap.y + 5, { clickCount: 2 });
  if ((await winSize()) !== large) fail('the caption double-click gives ' + (await winSize()));

  // Dragging the left border 100 pixels to the right: the right edge stays, the width snaps.
  const before = await (await page.$('#lcdwin')).boundingBox();
  await page.mouse.move(before.x + 2, before.y + before.height / 2);
  await page.mouse.down();
  await page.mouse.move(before.x + 102, before.y + before.height / 2, { steps: 5 });
  await page.mouse.up();
  const after = await (await page.$('#lcdwin')).boundingBox();
  if (Math.abs(after.x + after.width - (before.x + before.width)) > 0.5) fail('the right edge moved');
  if (after.width >= before.width || (after.width - 336) % 32 !== 0) fail('the width did not snap: ' + after.width);
  if ((after.height - 276) / 24 !== (after.width - 336) / 32) fail('the height is not the same entry\'s');
});
