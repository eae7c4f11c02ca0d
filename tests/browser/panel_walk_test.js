// Browser test that walks the panel by its keys only: on an empty site and on a configured one (the
// state file data/walksite.S74 beside this test, loaded at the console), it logs on at the panel
// and opens, breadth first, every screen it reaches from the Main Menu with Enter and Page Down on
// each field the arrow keys lead to, going back with Exit. On every screen it finds no "?" standing
// for a value, no screen that shows only its title, no value line without a word, no box that Exit
// does not leave and no screen that Exit does not leave. The walk keeps to a time budget per site
// (WALK_SECONDS, default 120) and reports how many screens it opened.
//
//   node panel_walk_test.js <controller program>
'use strict';
const fs = require('fs');
const path = require('path');
const { fail, makeConsoleShows, makeUntil, openPanelPage, runTest, logOnAtPanel, startController } = require('./helpers');

const budget = Number(process.env.WALK_SECONDS || 120) * 1000;
const until = makeUntil(Date.now() + 2 * budget + 240000);
const MOVES = 14;   // cursor moves tried on one screen
const MAIN = 1;     // the Main Menu: group 0, number 1

// Faults of one display (24 rows of text) of screen code.
function faultsOf(code, rows) {
  const out = [];
  const body = rows.slice(2, 23);
  if (body.every((r) => !r.trim())) out.push('shows only its title');
  rows.forEach((r, i) => {
    // A question mark that stands for a value: alone, or inside a number or word ("v?.??").
    if (/(^|\s)\?+(\s|$)|\?[.\d?]/.test(r)) out.push(`row ${i} reads "${r.trim()}"`);
    // A line of numbers without one word saying what they are.
    const t = r.trim();
    if (i >= 3 && t && /\d/.test(t) && !/[A-Za-z\u00c0-\u024f]/.test(t) && !/^[\d\s\-/]+$/.test(t.replace(/\d+\/\d+/g, '')))
      out.push(`row ${i} shows "${t}" without a label`);
  });
  return out.map((f) => `screen ${Math.floor(code / 10000)}-${String(code % 10000).padStart(4, '0')}: ${f}`);
}

async function walk(c, page, site) {
  const found = new Set();
  const faults = [];
  const note = (f) => { if (!found.has(f)) { found.add(f); faults.push(f); } };
  // The open screen's code (group x 10000 + number, as the panel records it) and its text rows.
  // The answer is awaited on the program's output itself, not by polling.
  const answered = (from) => new Promise((resolve) => {
    const check = () => {
      if (c.out.indexOf('Db_pidx(1001)', from) >= 0) { c.ctl.stdout.off('data', later); clearTimeout(t); resolve(); }
    };
    const later = () => setImmediate(check);
    const t = setTimeout(() => { c.ctl.stdout.off('data', later); resolve(); }, 20000);
    c.ctl.stdout.on('data', later);
    check();
  });
  const read = async () => {
    const from = c.out.length;
    c.ctl.stdin.write('GETVAL 7267 1 2\nLCDDUMP\nPIDX 1001\n');
    await answered(from);
    if (c.out.indexOf('Db_pidx(1001)', from) < 0) fail(site + ': the console does not answer');
    const text = c.out.slice(from, c.out.indexOf('Db_pidx(1001)', from));
    const m = /Db_getval\(7267,1,2\) = (-?\d+)/.exec(text);
    const lines = text.split('\n');
    const at = lines.findIndex((l) => l.startsWith('>LCDDUMP'));
    const rows = lines.slice(at + 1, at + 25);
    while (rows.length < 24) rows.push('');
    return { code: m ? Number(m[1]) : -1, rows, text: rows.join('\n') };
  };
  const key = async (k) => {
    if (c.ctl.exitCode !== null || c.ctl.signalCode !== null) fail(site + ': the controller stopped\n' + c.out.slice(-2000));
    await page.evaluate((kk) => send({ k: kk }), String(k));
  };
  let tk = 0, tr = 0, nk = 0, nr = 0;
  const timedRead = read;
  const press = async (k) => { let t = Date.now(); await key(k); tk += Date.now() - t; nk++; t = Date.now(); const r = await timedRead(); tr += Date.now() - t; nr++; return r; };
  const home = async () => {
    let s = await read();
    for (let i = 0; i < 12 && s.code !== MAIN; i++) s = await press(16);
    if (s.code !== MAIN) { s = await press(15); for (let i = 0; i < 4 && s.code !== MAIN; i++) s = await press(16); }
    return s;
  };
  // A digest of the display's picture, which shows the cursor (the text dump does not).
  const frameDigest = () => page.evaluate(async () => {
    const r = await fetch('/panel/frame.png?walk=' + Date.now(), { cache: 'no-store' });
    const b = new Uint8Array(await r.arrayBuffer());
    let h = 2166136261;
    for (let i = 0; i < b.length; i++) h = Math.imul(h ^ b[i], 16777619) >>> 0;
    return h + ':' + b.length;
  });
  const replay = async (keys) => {
    await home();
    let s = await read();
    for (const k of keys) s = await press(k);
    return s;
  };

  const start = Date.now();
  const seen = new Map([[MAIN, []]]);
  const queue = [{ code: MAIN, keys: [] }];
  const first = await home();
  if (first.code !== MAIN) fail(site + ': the panel does not come back to the Main Menu');
  faultsOf(MAIN, first.rows).forEach(note);
  let steps = 0;
  while (queue.length && Date.now() - start < budget) {
    const { code, keys } = queue.shift();
    let base = await replay(keys);
    if (base.code !== code) continue;   // not the same screen again: its way in depends on the state
    const moves = [];
    // One key on the screen as the cursor stands: a new screen is noted and left with Exit; a
    // change of the same screen (an edit, a popup, a box) is left with Exit too.
    const tryKey = async (k) => {
      const s = await press(k);
      steps++;
      if (s.code !== code) {
        if (!seen.has(s.code)) {
          seen.set(s.code, keys.concat(moves, [k]));
          queue.push({ code: s.code, keys: keys.concat(moves, [k]) });
          faultsOf(s.code, s.rows).forEach(note);
        }
        let back = await press(16);
        if (back.code === s.code) back = await press(16);   // an edit or a box first
        if (back.code !== code) {
          if (back.code === s.code) note(`screen ${s.code}: Exit does not leave it`);
          base = await replay(keys.concat(moves));
        } else {
          base = back;
        }
      } else if (s.text !== base.text) {
        let back = await press(16);
        const changed = (a) => a.rows.filter((r, i) => i > 0 && i < 23 && r !== base.rows[i]).length;
        if (back.code === code && changed(back) > 2) {
          back = await press(16);
          if (back.code === code && changed(back) > 2)
            note(`screen ${code}: a box or popup that Exit does not leave:\n${back.text}`);
          base = await replay(keys.concat(moves));
        } else if (back.code !== code) {
          base = await replay(keys.concat(moves));
        } else {
          base = back;
        }
      }
    };
    await tryKey(18);   // Page Down, once a screen
    let first = null, last = null;
    for (let m = 0; m < MOVES && Date.now() - start < budget && base.code === code; m++) {
      await tryKey(21);
      if (base.code !== code) break;
      moves.push(25);
      const after = await press(25);
      if (after.code !== code) break;
      // The cursor came round to where it was after the first move (or stays where it is): every
      // field has had its turn.
      const d = await frameDigest();
      if (m > 0 && (d === first || d === last)) break;
      if (m === 0) first = d;
      last = d;
      base = after;
    }
    if (process.env.WALK_TIMES) console.log(`screen ${code}: ${moves.length} moves, ${seen.size} seen`);
  }
  if (process.env.WALK_TIMES) console.log(`keys ${nk} ${tk} ms, reads ${nr} ${tr} ms`);
  console.log(`${site}: ${seen.size} screens opened by keys in ${Math.round((Date.now() - start) / 1000)} s ` +
              `(${steps} steps, ${queue.length} screens left to explore)`);
  return { faults, screens: seen.size };
}

// One site on its own controller: the empty one as it starts, the configured one loaded from the
// state file at the console.
async function walkSite(c, keep, name, state, min) {
  const consoleShows = makeConsoleShows(c, until);
  if (state) {
    // The configured site: two racks with standard circuits and a circuit of case controllers,
    // an HVAC unit, lighting zones, a meter, an alarm and history points, saved as a state file.
    fs.copyFileSync(path.join(__dirname, 'data', state + '.S74'), path.join(c.dir, state + '.S74'));
    c.ctl.stdin.write(`LOAD ${state}\n`);
    if (!(await consoleShows('GETVAL 1008', '= 2'))) fail(name + ': the state file was not loaded');
  }
  const { browser, page } = await openPanelPage(c.base);
  keep(browser);
  if (!(await consoleShows('LCDDUMP', 'Main Menu'))) fail(name + ': no main menu');
  await logOnAtPanel(page, consoleShows);
  const r = await walk(c, page, name);
  if (r.screens < min) fail(`${name}: only ${r.screens} screens reached by keys`);
  if (r.faults.length) fail(`${name}: ${r.faults.length} faults\n` + r.faults.join('\n'));
}

runTest(process.argv[2], 'panelwalk-', until, async (c, keep) => {
  await walkSite(c, keep, 'empty site', null, 20);
  const c2 = await startController(process.argv[2], 'panelwalk-');
  let second = null;
  try {
    await until('the second web server', async () => {
      try { return (await fetch(c2.base + '/html/login.htm')).ok; } catch (e) { return false; }
    });
    await walkSite(c2, (b) => { second = b; return b; }, 'configured site', 'WALKSITE', 20);
  } finally {
    if (second) await second.close();
    await c2.stop();
  }
});
