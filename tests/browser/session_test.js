// Browser test of the web log-in: opens the panel page in headless Chromium, which sends it to the
// log-in page, logs in there and presses a key on the page's keypad; a page of another origin (the
// same host on another port, so the browser sends it the session's cookie) then posts the same key
// as a form and as scripted requests and loads the Exit command as an image: every one is refused,
// the display stays as it was and the program runs on. Log off ends the session, and Back does
// not show the panel again.
//
//   node session_test.js <controller program>
'use strict';
const http = require('http');
const { fail, freePort, makeUntil, startController, launchBrowser, logIn } = require('./helpers');

const program = process.argv[2];
const until = makeUntil(Date.now() + 240000);

// A page of another origin that acts on the controller at base the ways any web page can.
function attackPage(base) {
  return `<!DOCTYPE html><html><body>
<form id="key" method="POST" action="${base}/panel/key"><input name="k" value="21"></form>
<img src="${base}/shell/menu?cmd=exit">
<script>
const opts = { method: 'POST', mode: 'no-cors', credentials: 'include' };
fetch('${base}/panel/key', Object.assign({ body: 'k=21' }, opts)).catch(() => {});
fetch('${base}/panel/key', Object.assign({ body: new URLSearchParams({ k: '21' }) }, opts)).catch(() => {});
fetch('${base}/shell/menu', Object.assign({ body: new URLSearchParams({ cmd: 'exit' }) }, opts)).catch(() => {});
setTimeout(() => document.getElementById('key').submit(), 500);
</script></body></html>`;
}

async function main() {
  const c = await startController(program, 'session-');
  const { ctl, base } = c;
  let browser = null, server = null;
  try {
    await until('the web server', async () => {
      try { return (await fetch(base + '/html/login.htm')).ok; } catch (e) { return false; }
    });
    // The display as text (rows 1 to 22; row 0 holds the clock), from the console.
    const display = async () => {
      const mark = c.out.length;
      ctl.stdin.write('LCDDUMP\n');
      return until('the text dump', async () => {
        const lines = c.out.slice(mark).split('\n');
        const at = lines.findIndex((l) => l.endsWith('LCDDUMP'));
        return at >= 0 && lines.length > at + 25 ? lines.slice(at + 2, at + 24).join('\n') : null;
      });
    };
    browser = await launchBrowser({ width: 900, height: 800 });
    const page = await browser.newPage();
    await logIn(page, base, '/html/panel.htm');
    await until('the first frame', () => page.$eval('#lcd', (e) => e.dataset.frame || ''));
    const mainMenu = await until('the main menu', async () => {
      const d = await display();
      return d.includes('Main Menu') ? d : null;
    });

    // The other origin's page, in the same browser.
    const port = await freePort();
    server = http.createServer((req, res) => {
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end(attackPage(base));
    });
    await new Promise((r) => server.listen(port, '127.0.0.1', r));
    const evil = await browser.newPage();
    const answers = [];
    evil.on('response', (r) => { if (r.url().startsWith(base)) answers.push(`${r.request().method()} ${r.url()} ${r.status()}`); });
    await evil.goto(`http://127.0.0.1:${port}/attack.htm`);
    await until('the answers to the other page', async () => answers.length >= 5);
    for (const a of answers) if (!/ (403|405)$/.test(a)) fail('not refused: ' + a + '\n' + answers.join('\n'));
    // Nothing reached the display, and the program still runs.
    await new Promise((r) => setTimeout(r, 1000));
    if ((await display()) !== mainMenu) fail('the display changed:\n' + (await display()));
    await evil.close();

    // The same key pressed on the panel page itself reaches the display.
    await page.click('button[data-k="21"]');
    await until('the key to act', async () => (await display()) !== mainMenu);

    // Log off: the page goes to the log-in, and the session's cookie no longer reads the panel.
    await Promise.all([page.waitForNavigation(), page.click('#logoff')]);
    if (new URL(page.url()).pathname !== '/html/login.htm') fail('log off led to ' + page.url());
    const status = await page.evaluate(async () => (await fetch('/panel/state')).status);
    if (status !== 401) fail('the panel still answers after log off: ' + status);
    // Back to the panel: the page it left is not shown again, the log-in is.
    await page.goBack();
    await until('the log-in after Back', async () => new URL(page.url()).pathname === '/html/login.htm' &&
      (await page.$('#account')) !== null);
    if (await page.$('#lcd')) fail('the panel shows again after Back');
    console.log('1 passed, 0 failed');
  } finally {
    if (server) server.close();
    if (browser) await browser.close();
    await c.stop();
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error(e);
  process.exitCode = 1;
});
