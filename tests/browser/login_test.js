// Browser test of the log-in page's way on: after a good log-in the page goes to its `next` only when
// that is a path of this server (one leading '/', no scheme, no backslash, no control or white-space
// character, as given or decoded); anything else goes to the panel. A tab or a line feed after the
// first '/' (which a browser drops from an address, making "//site") lands on the panel, not on
// another site; a path of this server lands there.
//
//   node login_test.js <controller program>
'use strict';
const { fail, launchBrowser, makeUntil, runTest } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

runTest(program, 'login-', until, async (c, keep) => {
  const { base } = c;
  const browser = keep(await launchBrowser({ width: 900, height: 700 }));
  const page = await browser.newPage();
  const panel = base + '/html/panel.htm';

  // Where the page's own rule sends each `next` (the query text as a link would carry it).
  await page.goto(base + '/html/login.htm');
  await page.waitForSelector('#account', { timeout: 30000 });
  const cases = [
    ['%2F%09%2Fevil.example%2F', panel],
    ['%2F%0A%2Fevil.example%2F', panel],
    ['%2F%0D%2Fevil.example%2F', panel],
    ['%2F%2509%2Fevil.example%2F', panel],
    ['%2F%2Fevil.example%2F', panel],
    ['%2F%252F%2Fevil.example', panel],
    ['%2F%5Cevil.example', panel],
    ['%5C%5Cevil.example', panel],
    ['%2F%20%2Fevil.example', panel],
    ['%2F%E2%80%83%2Fevil.example', panel],
    ['%2F.%2F%2Fevil.example%2F', panel],
    ['%2Fhtml%2F..%2F%2Fevil.example', panel],
    ['http%3A%2F%2Fevil.example%2F', panel],
    ['javascript%3Aalert(1)', panel],
    ['evil.example', panel],
    ['%2Fhtml%2F%E0%A4%A', panel],
    ['', panel],
    ['%2Fhtml%2Fboards.htm%3Fview%3Dsi', base + '/html/boards.htm?view=si'],
    ['%2Fshell%2Fdefmap', base + '/shell/defmap'],
  ];
  for (const [query, want] of cases) {
    const got = await page.evaluate((q) => {
      const n = new URLSearchParams('next=' + q).get('next') || '';
      const to = loginNext(n);
      return new URL(to, location.origin).href;
    }, query);
    if (got !== want) fail(`next=${query} leads to ${got}, not ${want}`);
  }

  // The whole way: a good log-in from a link with a hostile `next` lands on the panel; one with a
  // path of this server lands there.
  const logInFrom = async (query) => {
    await page.goto(base + '/html/login.htm?next=' + query);
    await page.waitForSelector('#account', { timeout: 30000 });
    await page.type('#account', '50');
    await page.type('#code', '1');
    await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click('#login')]);
    return page.url();
  };
  for (const query of ['%2F%09%2Fevil.example%2F', '%2F%0A%2Fevil.example%2F']) {
    const url = await logInFrom(query);
    if (url !== panel) fail(`the log-in with next=${query} led to ${url}`);
  }
  const url = await logInFrom('%2Fhtml%2Fboards.htm%3Fview%3Dsi');
  if (url !== base + '/html/boards.htm?view=si') fail('the log-in led to ' + url);

  // The page names every level row still at the default codes.
  await page.goto(base + '/html/login.htm');
  const rows = await until('the default rows', async () => {
    const l = await page.$$eval('#defaultrows li', (items) => items.map((e) => e.textContent));
    return l.length ? l : null;
  });
  if (rows.length !== 7 || !rows[1].startsWith('Row 2 (Complete Sys.): PUTVAL 4826 2 = <new code>')) fail('rows: ' + rows.join('\n'));
});
