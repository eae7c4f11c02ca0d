// Browser test of what a lower level sees on the shell's pages, and of every page when its
// controller stops: a level-7 session's session window says it is not for this access level and
// what the user may still do, and shows no output; its panel greys the items it may not run (the
// Simulator's tasks among them) and says which; its display options grey Apply and write no
// colour tried in the preview; its boards and case controllers grey Exit, Save Database and the
// tools, and a refusal there says why; it sees the shell's question with the buttons greyed. When the program stops, the display options page says
// the controller is gone, and the panel page drops the question that died with it.
//
//   node shell_lower_level_test.js <controller program>
'use strict';
const { fail, launchBrowser, logIn, makeConsoleShows, makeUntil, runTest } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 280000);

runTest(program, 'lowerlevel-', until, async (c, keep) => {
  const consoleShows = makeConsoleShows(c, until);
  // A user of level 7 (the lowest row, "Alarms"): authorization code 1007, account 17.
  c.ctl.stdin.write('PUTVAL 4826 7 = 1007\nPUTVAL 4827 7 1 = 17\n');
  if (!(await consoleShows('GETVAL 4827 7 1', '= 17'))) fail('the level-7 user was not stored');
  const browser = keep(await launchBrowser({ width: 1000, height: 900 }));
  const refused = (p) => p.$eval('#refused', (e) => (e.style.display === 'block' ? e.textContent : ''));

  // The session window: the line, no output, no command line, no menus.
  const session = await browser.newPage();
  await logIn(session, c.base, '/html/sessionwin.htm', '17', '1007');
  const line = await until('the session window\'s refusal', () => refused(session));
  for (const said of ['Not for this access level', 'session window', 'needs Supervisor', 'You may still'])
    if (!line.includes(said)) fail('the session window says: ' + line);
  if (!(await session.$eval('#cmd', (e) => e.disabled))) fail('the command line takes input');
  await consoleShows('HELP', 'Db_pidx(1001)');  // output the supervisor's window would show
  if ((await session.$eval('#out', (e) => e.value)) !== '') fail('a lower level sees the session output');
  if ((await session.$$('#bar .popup')).length) fail('a lower level sees the session menus');

  // The panel: the task items and the supervisor's commands greyed, one line naming them; the
  // views stay.
  const panel = await browser.newPage();
  await panel.goto(c.base + '/html/panel.htm');
  const panelLine = await until('the panel\'s refusal', () => refused(panel));
  for (const said of ['Not for this access level', 'Refrig Task', 'Exit', 'need Supervisor', 'You may still'])
    if (!panelLine.includes(said)) fail('the panel says: ' + panelLine);
  const item = (text) => panel.evaluate((t) => {
    const b = [...document.querySelectorAll('#bar .items button')].find((x) => x.textContent === t);
    return b ? (b.disabled ? 'greyed' : 'enabled') : 'missing';
  }, text);
  for (const [text, want] of [['Refrig Task', 'greyed'], ['Misc Task', 'greyed'], ['Exit', 'greyed'], ['RO Board', 'enabled'],
    ['Defrost Map', 'enabled'], ['Large Window', 'enabled']]) {
    const got = await item(text);
    if (got !== want) fail(text + ' is ' + got);
  }
  if (!(await panel.$eval('#close', (e) => e.disabled))) fail('Close is not greyed');

  // The display options: looked at, not applied.
  // A colour tried in the preview is not written to the program's settings.
  const opts = await browser.newPage();
  const optsRefused = [];
  opts.on('response', (r) => { if (r.status() === 403) optsRefused.push(r.request().method() + ' ' + r.url()); });
  await opts.goto(c.base + '/html/dispopts.htm');
  const optsLine = await until('the options\' refusal', () => refused(opts));
  if (!optsLine.includes('needs Supervisor') && !optsLine.includes('need Supervisor')) fail('the options say: ' + optsLine);
  if (!(await opts.$eval('#apply', (e) => e.disabled))) fail('Apply is not greyed');
  await opts.click('#b4247');
  await opts.$eval('#chooser', (e) => { e.value = '#102030'; e.dispatchEvent(new Event('change')); });
  await until('the colour in the preview', () => opts.$eval('#preview', (i) => i.src.includes('back=' + 0x302010)));
  await new Promise((r) => setTimeout(r, 1000));
  if (optsRefused.length) fail('the options page made requests that were refused: ' + optsRefused.join(', '));

  // The boards and the case controllers: Exit, Save Database and the tools greyed and named in the
  // line; a refusal that happens all the same (a button the page did not grey) says why.
  for (const [file, said, greyed] of [
    ['boards.htm', ['simulated input', 'Exit', 'Save Database', 'the tools', 'need Supervisor', 'You may still'],
      ['#exit', '#tools button', '#icon']],
    ['case.htm', ['case controller', 'Exit', 'Save Database', 'need Supervisor', 'You may still'], ['#exit']],
  ]) {
    const p = await browser.newPage();
    await p.goto(c.base + '/html/' + file);
    const l = await until(file + '\'s refusal', () => refused(p));
    for (const s of said) if (!l.includes(s)) fail(file + ' says: ' + l);
    for (const sel of greyed) {
      if (!(await p.$$eval(sel, (es) => es.length && es.every((e) => e.disabled)))) fail(file + ': ' + sel + ' is not greyed');
    }
    if (await p.$eval('#savedb', (e) => e.hasAttribute('href'))) fail(file + ': Save Database leads on');
    if (file !== 'boards.htm') { await p.close(); continue; }
    await p.$eval('#tools button', (b) => { b.disabled = false; });
    await p.click('#tools button');
    await until('the tool\'s refusal', async () => (await p.$eval('#toolresult', (e) => e.textContent)) ===
      'ASCII usage: refused: not for this access level (Alarms)');
    await p.$eval('#exit', (b) => { b.disabled = false; });
    await p.click('#exit');
    await until('Exit\'s refusal', async () => (await refused(p)) === 'Exit refused: not for this access level (Alarms).');
    await p.close();
  }

  // A question of the shell (a state file saved over at the console): shown, not answerable.
  c.ctl.stdin.write('SAVEDB lowlev first\n');
  await consoleShows('STATEFILES', 'lowlev');
  c.ctl.stdin.write('SAVEDB lowlev again\n');
  await panel.bringToFront();
  await until('the question on the panel', () => panel.$eval('#question', (q) => q.dataset.step === 'overwrite' &&
    q.style.display === 'block'));
  const buttons = await panel.$$eval('#question button', (bs) => bs.map((b) => b.disabled));
  if (!buttons.length || buttons.some((d) => !d)) fail('the question\'s buttons are not greyed: ' + JSON.stringify(buttons));
  if (!(await panel.$eval('#question', (q) => q.textContent.includes('Not for this access level'))))
    fail('the question does not say who may answer it');

  // The program stops: the options page notices, and the panel drops the question.
  c.ctl.kill('SIGTERM');
  await until('the options page to notice', () => opts.$eval('#gone', (g) => g.style.display === 'block' &&
    g.textContent === 'Connection Lost'));
  await until('the panel to notice', () => panel.$eval('#gone', (g) => g.style.display === 'block'));
  await until('the question to go', () => panel.$eval('#question', (q) => q.style.display === 'none'));
});
