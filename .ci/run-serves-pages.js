// The README's run command as a user types it on a clean checkout: ./run.sh builds the simulator
// and starts it; what it starts must serve the log-in page and, after a log-in with the default
// supervisor, the panel page with every script and style sheet the page loads and the display's
// picture. The program runs without a console (its standard input is empty) in a data folder and
// on a port of its own, and is stopped after the check. Exit status 0 when all is served.
//
//   node .ci/run-serves-pages.js
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
// A port the system hands out (never one of 8080..8480).
const { freePort } = require('../tests/browser/helpers');

const root = path.resolve(__dirname, '..');
const started = Date.now();
// The build of ./run.sh is part of the run: a clean checkout builds everything in Release.
const deadline = started + 60 * 60 * 1000;

// One request: { status, headers, body (Buffer) }.
function request(port, method, url, headers, body) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: url, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.setTimeout(30000, () => req.destroy(new Error('no answer in 30 s')));
    if (body) req.write(body);
    req.end();
  });
}

async function check(port, out) {
  const base = `http://127.0.0.1:${port}`;
  const fail = (msg) => { throw new Error(msg); };
  // The start-up says where its pages are served, once the build has finished and it runs.
  while (!out().includes(`Web server: ${base}/`)) {
    if (/Web server: no web pages/.test(out())) fail('the program says it has no web pages');
    if (Date.now() > deadline) fail('the program did not start its web server');
    await new Promise((r) => setTimeout(r, 500));
  }
  const login = await request(port, 'GET', '/html/login.htm', { Accept: 'text/html' });
  if (login.status !== 200 || !login.body.toString().includes('id="login"')) fail(`/html/login.htm: ${login.status}`);
  const body = 'account=50&code=1';
  const auth = await request(port, 'POST', '/auth/login', {
    Origin: base, 'Content-Type': 'application/x-www-form-urlencoded', 'Content-Length': Buffer.byteLength(body),
  }, body);
  const cookie = (auth.headers['set-cookie'] || []).map((c) => c.split(';')[0]).join('; ');
  if (auth.status !== 200 || !cookie) fail(`the log-in: ${auth.status} ${auth.body}`);
  const get = (url) => request(port, 'GET', url, { Accept: 'text/html,*/*', Cookie: cookie });
  const panel = await get('/html/panel.htm');
  const page = panel.body.toString();
  if (panel.status !== 200 || !page.includes('id="lcd"')) fail(`/html/panel.htm after the log-in: ${panel.status}`);
  const parts = [...page.matchAll(/<(?:script src|link [^>]*href)="([^"]+)"/g)].map((m) => m[1]);
  if (!parts.length) fail('the panel page loads no script');
  for (const p of parts) {
    const r = await get(new URL(p, base + '/html/panel.htm').pathname);
    if (r.status !== 200 || !r.body.length) fail(`${p} of the panel page: ${r.status}`);
  }
  let frame = null;
  for (;;) {
    frame = await get('/panel/frame.png');
    if (frame.status === 200 && frame.body.length) break;
    if (Date.now() > deadline) fail(`the display's picture: ${frame.status}`);
    await new Promise((r) => setTimeout(r, 500));
  }
  if (frame.body.subarray(1, 4).toString() !== 'PNG') fail('the display\'s picture is no PNG');
  return parts.length;
}

(async () => {
  const port = await freePort();
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'run-sh-'));
  const child = spawn(path.join(root, 'run.sh'), [], {
    cwd: root, stdio: ['ignore', 'pipe', 'pipe'], detached: true,
    env: { ...process.env, CONTROLLER_DATA_DIR: data, CONTROLLER_WEB_PORT: String(port) },
  });
  let text = '';
  child.stdout.on('data', (d) => { text += d.toString(); });
  child.stderr.on('data', (d) => { text += d.toString(); });
  const ended = new Promise((r) => child.once('exit', (code, signal) => r({ code, signal })));
  let status = 0;
  try {
    const parts = await Promise.race([check(port, () => text),
      ended.then((e) => { throw new Error(`./run.sh ended (${e.code === null ? e.signal : e.code})`); })]);
    console.log(`./run.sh serves /html/login.htm, /html/panel.htm after the log-in (${parts} scripts and styles) and the ` +
                `display's picture; build and check took ${Math.round((Date.now() - started) / 1000)} s`);
  } catch (e) {
    status = 1;
    console.error(text.slice(-20000));
    console.error('FAIL: ' + e.message);
  }
  // run.sh ends in the program itself: the whole group is stopped, the build too if it still runs.
  try { process.kill(-child.pid, 'SIGTERM'); } catch (e) { /* gone */ }
  const late = setTimeout(() => { try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* gone */ } }, 20000);
  await ended;
  clearTimeout(late);
  fs.rmSync(data, { recursive: true, force: true });
  process.exitCode = status;
})();
