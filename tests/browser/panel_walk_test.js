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
const { fail, makeConsoleShows, makeUntil, openPanelPage, runTest, logOnAtPanel } = require('./helpers');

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
  const read = async () => {
    const from = c.out.length;
    c.ctl.stdin.write('GETVAL 7267 1 2\nLCDDUMP\nPIDX 1001\n');
    await until('the display', async () => c.out.indexOf('Db_pidx(1001)', from) >= 0);
    const text = c.out.slice(from, c.out.indexOf('Db_pidx(1001)', from));
    const m = /=\s*(-?\d+)/.exec(text);
    const lines = text.split('\n');
    const at = lines.findIndex((l) => /=\s*-?\d+/.test(l));
    const rows = lines.slice(at + 1, at + 25);
    return { code: m ? Number(m[1]) : -1, rows, text: rows.join('\n') };
  };
  const key = async (k) => {
    if (c.ctl.exitCode !== null || c.ctl.signalCode !== null) fail(site + ': the controller stopped\n' + c.out.slice(-2000));
    await page.evaluate((kk) => send({ k: kk }), String(k));
  };
  const press = async (k) => { await key(k); return read(); };
  const home = async () => {
    let s = await read();
    for (let i = 0; i < 12 && s.code !== MAIN; i++) s = await press(16);
    if (s.code !== MAIN) { s = await press(15); for (let i = 0; i < 4 && s.code !== MAIN; i++) s = await press(16); }
    return s;
  };
  const replay = async (keys) => {
    await home();
    let s = await read();
    for (const k of keys) s = await press(k);
    return s;
  };

  const start = Date.now();
  const seen = new Map([[MAIN, []]]);
  const queue = [[]];
  const first = await home();
  if (first.code !== MAIN) fail(site + ': the panel does not come back to the Main Menu');
  faultsOf(MAIN, first.rows).forEach(note);
  let steps = 0;
  while (queue.length && Date.now() - start < budget) {
    const keys = queue.shift();
    let base = await replay(keys);
    const code = base.code;
    if (code !== [...seen.entries()].find(([, k]) => k === keys)[0]) continue;
    const moves = [];
    for (let m = 0; m < MOVES && Date.now() - start < budget; m++) {
      for (const k of [21, 18]) {
        const s = await press(k);
        steps++;
        if (s.code !== code) {
          if (!seen.has(s.code)) {
            seen.set(s.code, keys.concat(moves, [k]));
            queue.push(keys.concat(moves, [k]));
            faultsOf(s.code, s.rows).forEach(note);
          }
          let back = await press(16);
          if (back.code === s.code) back = await press(16);   // an edit or a box first
          if (back.code !== code) {
            if (back.code === s.code) note(`screen ${s.code}: Exit does not leave it`);
            base = await replay(keys.concat(moves));
          } else if (k === 21 && back.text !== base.text) {
            base = back;
          }
        } else if (s.text !== base.text) {
          // The same screen changed: an edit, a popup or a box. Exit leaves each of them.
          let back = await press(16);
          const box = back.text !== base.text && back.rows[0] === base.rows[0] &&
            back.rows.filter((r, i) => r !== base.rows[i]).length > 2;
          if (box) {
            back = await press(16);
            if (back.rows.filter((r, i) => r !== base.rows[i]).length > 2 && back.code === code)
              note(`screen ${code}: a box or popup that Exit does not leave:\n${back.text}`);
            base = await replay(keys.concat(moves));
          } else {
            base = back;
          }
        }
      }
      moves.push(25);
      const after = await press(25);
      if (after.code !== code) { base = await replay(keys.concat(moves)); if (base.code !== code) break; } else base = after;
    }
  }
  console.log(`${site}: ${seen.size} screens opened by keys in ${Math.round((Date.now() - start) / 1000)} s ` +
              `(${steps} steps, ${queue.length} screens left to explore)`);
  return { faults, screens: seen.size };
}

runTest(process.argv[2], 'panelwalk-', until, async (c, keep) => {
  const consoleShows = makeConsoleShows(c, until);
  const { browser, page } = await openPanelPage(c.base);
  keep(browser);
  if (!(await consoleShows('LCDDUMP', 'Main Menu'))) fail('no main menu');
  const sites = [];
  for (const [name, state, min] of [['empty site', null, 40], ['configured site', 'WALKSITE', 60]]) {
    if (state) {
      // The configured site: racks, circuits of each kind of control, HVAC units, lighting zones,
      // meters, alarms and history points, saved as a state file.
      fs.copyFileSync(path.join(__dirname, 'data', state + '.S74'), path.join(c.dir, state + '.S74'));
      c.ctl.stdin.write(`LOAD ${state}\n`);
      if (!(await consoleShows('GETVAL 1008', '= 1'))) fail(name + ': the state file was not loaded');
      await consoleShows('LCDDUMP', 'Main Menu');
    }
    await logOnAtPanel(page, consoleShows);
    const r = await walk(c, page, name);
    sites.push(r);
    if (r.screens < min) fail(`${name}: only ${r.screens} screens reached by keys`);
    if (r.faults.length) fail(`${name}: ${r.faults.length} faults\n` + r.faults.join('\n'));
  }
});
