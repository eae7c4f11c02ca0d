// Browser test that walks the panel by its keys only: on an empty site and on a configured one (the
// state file data/WALKSITE.S74 beside this test, loaded at the console), it logs on at the panel
// and opens, depth first, every screen it reaches from the Main Menu: on each screen Page Down
// once, then Enter on every place of the cursor the arrow keys lead to (every arrow tried from
// every place reached, but the one opposite to an arrow that led there from a neighbour: the
// fields' links go both ways, so it is taken to lead back, and where it does not, the move it makes
// is learnt when the walk goes that way; each place entered once), going back with Exit, or, where
// Exit leads elsewhere (a menu item replaces the screen it stands on), from the nearest screen on
// the way or the Main Menu with the keys that led there, each screen's cursor put back with the
// arrows where it first stood (a menu opens on the line it keeps). An arrow that opens another
// screen is walked as any key. A mark that an Enter set on a line and that keeps no record (a
// device description offered for installation) is taken off by the same Enter again. Where a key
// changed the site or the log-on (an Enter that adds a rack, starts the history, chooses a channel
// or logs off; seen by the audit trail's write position, which every change and notice moves on,
// and by the log-on at the panel), or the screen could not be had back otherwise, the site saved at
// the start is loaded again at the console, the panel logged on and the way replayed, so that every
// screen is walked on the site its way leads to. A screen is walked whole once; opened again at
// another place (another rack's, another circuit's copy of it), it is read and checked, and walked
// whole again only where it shows text on other rows than each time it was walked (other lines, so
// other fields, show; values and names that differ on the same rows lead where they led), never
// while it is itself being walked.
// The keys are the page's own buttons, each answered once the controller has taken it; after each,
// the open screen's code and text, the log-on and the audit trail's position are read at the
// console (LCDDUMP, GETVAL) and where the cursor stands from the display's picture (the frame the
// page shows), so the walk waits for nothing but the answers. Enter navigation (the cursor moving
// on by itself a moment after an Enter) is turned off. On every screen it finds no "?" standing for
// a value (a version row's "v?.??", the text of a controller that has not reported its version,
// aside), no screen that shows only its title, no value line without a word, no box that Exit does
// not leave and no screen that Exit does not leave; the faults not yet mended (KNOWN) are reported
// without failing; a box that holds the keys by the panel's rules until something outside it
// answers (HELD, with why) is reported, the site loaded again to go on. Every screen it opens it
// walks whole: one it could not (its time budget spent, no way back to it, more places than FIELDS)
// fails the walk, unless UNWALKABLE names it with why the keys can do no more there. Each walk
// reports how many screens it opened, and which (WALK_TRACE=1 prints every key and what it opened).
// A run walks one site or both at the same time, each on a controller and a browser of its own, all
// the Main Menu's items or some, named by the titles of the screens they open (its next page, which
// bears its title, always walked), within a time budget (WALK_SECONDS, default 600); ctest runs it
// in parts, both sites in each (tests/CMakeLists.txt).
//
//   node panel_walk_test.js <controller program> [empty|configured|both [title,title...|-title,title...]]
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { fail, makeConsoleShows, makeUntil, openPanelPage, runTest, logOnAtPanel, startController } = require('./helpers');

const budget = Number(process.env.WALK_SECONDS || 600) * 1000;
const until = makeUntil(Date.now() + budget + 300000);
const FIELDS = 120;  // places of the cursor entered on one screen at most (the alarm matrices hold about 100)
const MAIN = 1;     // the Main Menu: group 0, number 1
const OUT = 'out';  // an arrow's move that opens another screen
const TOP = 'top', ITEM = 'item';  // the Main Menu and a screen its item opens, with their next pages
// Screens a walk of all the Main Menu's items opens at least (the empty site's items but Refrigeration,
// Evap Overview, Store Info and Configuration open some 220): fewer is a walk that got stuck.
const MIN_SCREENS = 200;
// syst_auth_acct_level of the panel logged on with the supervisor's codes.
const LOGGED_ON = 257;
const ENTER = 21, EXIT = 16, MENU = 15, PGDN = 18, LEFT = 22, UP = 23, RIGHT = 24, DOWN = 25;
const ARROWS = [DOWN, RIGHT, UP, LEFT];
// The arrow that undoes another's move.
const OPPOSITE = new Map([[DOWN, UP], [UP, DOWN], [RIGHT, LEFT], [LEFT, RIGHT]]);

// Faults found and not yet mended: reported with every run, not failing it.
const KNOWN = [
];
// Boxes that hold the panel's keys by its rules until something outside the panel answers (what
// the box reads, why): the keys can do no more there; reported, not failing the walk, which goes
// back to the screen by the site loaded again.
const HELD_MS = 120000;
const HELD = [
  [/Press the service pin/, 'the panel takes only Page Down while a node\'s service pin is awaited, until the node answers or the wait runs out'],
];
// Screens the keys cannot walk whole (by name, with why): reported, not failing the walk.
const UNWALKABLE = [
];

const screenName = (code) => `${Math.floor(code / 10000)}-${String(code % 10000).padStart(4, '0')}`;

// Faults of one display (24 rows of text) of a screen.
function faultsOf(code, rows) {
  const out = [];
  const body = rows.slice(2, 23);
  if (body.every((r) => !r.trim())) out.push('shows only its title');
  rows.forEach((r, i) => {
    // A question mark that stands for a value: alone, or inside a number or word. The version of
    // a controller that has not reported it reads "v?.??" on its version row, as the system says.
    const q = /\bVer(sion)?\b/.test(r) ? r.replace(/(^|\s)v\?\.\?\?(?=\s|$)/g, '$1') : r;
    if (/(^|\s)\?+(\s|$)|\?[.\d?]/.test(q)) out.push(`row ${i} reads "${r.trim()}"`);
    // A line of numbers without one word saying what they are. A row of a table of numbers (its
    // headings say what they are) is no such line, a code among them shown only as asterisks.
    const t = r.trim();
    if (i >= 3 && t && /\d/.test(t) && !/[A-Za-z\u00c0-\u024f]/.test(t) && !/^[\d\s\-/*]+$/.test(t.replace(/\d+\/\d+/g, '')))
      out.push(`row ${i} shows "${t}" without a label`);
  });
  return out.map((f) => `screen ${screenName(code)}: ${f}`);
}

// The walk's own reading of a display, checked before it walks: rows it must take as faults and
// rows it must let pass.
function checkFaultsOf() {
  const cases = [
    ['Version : v?.??', 0], ['Ver v?.??', 0], ['Fan/Lights Ver : v?.??', 0],
    ['Status  : v?.??', 1], ['Version : v?.?', 1], ['Version : v?.??x', 1], ['Version : ?.??', 1],
    ['Version : v?.?? Target : ?', 1], ['Target  : ?', 1], ['Suction 2?.5', 1], ['Ready?', 0],
    ['  740 None', 0], ['  0.0 0 0', 1], ['  12   40   ***', 0],
  ];
  for (const [row, n] of cases) {
    const rows = ['', 'Title', '', '', row].concat(Array(19).fill(''));
    const got = faultsOf(1, rows).length;
    if (got !== n) fail(`the walk reads "${row}" as ${got ? 'a fault' : 'no fault'}`);
  }
}

// The pixels of a PNG file (palette, grey or colour, as the frame endpoint writes them):
// { width, height, px } with one number a pixel: its colour (0xRRGGBB) for a palette picture, whose
// indexes the program hands out anew as colours come and go, else its value.
function decodePng(buf) {
  const width = buf.readUInt32BE(16), height = buf.readUInt32BE(20), depth = buf[24], type = buf[25];
  const idat = [];
  let plte = null;
  for (let p = 8; p < buf.length;) {
    const len = buf.readUInt32BE(p), kind = buf.toString('latin1', p + 4, p + 8);
    if (kind === 'IDAT') idat.push(buf.subarray(p + 8, p + 8 + len));
    if (kind === 'PLTE') plte = buf.subarray(p + 8, p + 8 + len);
    p += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  const bpp = Math.max(1, (channels * depth) >> 3), stride = (width * channels * depth + 7) >> 3;
  const line = Buffer.alloc(stride), prev = Buffer.alloc(stride);
  const px = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], src = y * (stride + 1) + 1;
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = raw[src + i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = v & 255;
    }
    const row = y * width;
    if (depth < 8) {
      const mask = (1 << depth) - 1;
      for (let x = 0; x < width; x++) {
        const bit = x * depth;
        px[row + x] = (line[bit >> 3] >> (8 - depth - (bit & 7))) & mask;
      }
    } else {
      const step = channels * (depth >> 3);
      for (let x = 0; x < width; x++) {
        let v = 0;
        for (let k = 0; k < step; k += depth >> 3) v = v * 256 + line[x * step + k];
        px[row + x] = v;
      }
    }
    line.copy(prev);
  }
  if (type === 3 && plte) {
    for (let i = 0; i < px.length; i++) { const o = px[i] * 3; px[i] = (plte[o] << 16) | (plte[o + 1] << 8) | plte[o + 2]; }
  }
  return { width, height, px };
}

// Where the cursor stands on a frame: each cell as its ground (the colour most of its pixels have)
// and the colours it holds, leaving out the cells of the screen's own ground and ink. Colours, not
// palette indexes: the program hands its palette's indexes out anew as colours come and go. A cursor
// changes a cell's ground (a selected field) or adds a colour (the frame of a selected icon);
// values that change (a temperature) are drawn in the colours they had and leave it as it is. A
// selected icon drawn in the screen's ink is framed in that ink too, which adds no colour: its frame
// is found by its corners: a cell crossed from side to side, and from top to bottom, by a line of
// one colour other than its ground (all but two pixels of it), at its edge or a pixel or two in. No
// letter or digit spans a cell from top to bottom.
function cursorOf(png) {
  const { width, height, px } = decodePng(png);
  const cw = width / 40, ch = height / 24;
  const cells = [];
  const grounds = new Map();
  const colours = [], counts = [];
  for (let r = 0; r < 24; r++) {
    for (let c = 0; c < 40; c++) {
      colours.length = 0;
      counts.length = 0;
      const x0 = Math.floor(c * cw), x1 = Math.floor((c + 1) * cw);
      for (let y = Math.floor(r * ch); y < Math.floor((r + 1) * ch); y++) {
        for (let x = x0, o = y * width + x0; x < x1; x++, o++) {
          const v = px[o];
          const i = colours.indexOf(v);
          if (i < 0) colours.push(v), counts.push(1);
          else counts[i]++;
        }
      }
      let g = 0;
      for (let i = 1; i < counts.length; i++) if (counts[i] > counts[g]) g = i;
      const ground = colours[g];
      const key = ground + '/' + colours.filter((k) => k !== ground).sort((x, y) => x - y).join('+');
      const y0 = Math.floor(r * ch), y1 = Math.floor((r + 1) * ch);
      // A line of one colour other than the ground over all but two of the n pixels from (xa, ya)
      // on by (dx, dy).
      const line = (xa, ya, dx, dy, n) => {
        let run = 0, v = -1;
        for (let k = 0; k < n; k++) {
          const p = px[(ya + k * dy) * width + xa + k * dx];
          if (p === ground) run = 0;
          else if (p === v) run++;
          else v = p, run = 1;
          if (run >= n - 2) return true;
        }
        return false;
      };
      let across = false, down = false;
      for (let d = 0; d < 3 && !across; d++) across = line(x0, y0 + d, 1, 0, x1 - x0) || line(x0, y1 - 1 - d, 1, 0, x1 - x0);
      for (let d = 0; d < 3 && across && !down; d++) down = line(x0 + d, y0, 0, 1, y1 - y0) || line(x1 - 1 - d, y0, 0, 1, y1 - y0);
      cells.push(across && down ? key + '#' : key);
      grounds.set(ground, (grounds.get(ground) || 0) + 1);
    }
  }
  let ground = 0, most = 0;
  for (const [k, v] of grounds) if (v > most) most = v, ground = k;
  // The ink of the screen: the colours drawn on its ground in most of its written cells.
  const inks = new Map();
  for (const k of cells) if (k.startsWith(ground + '/') && k !== ground + '/') inks.set(k, (inks.get(k) || 0) + 1);
  let ink = '', inkMost = 0;
  for (const [k, v] of inks) if (v > inkMost) inkMost = v, ink = k;
  // Rows 0 and 23 (the clock, the message line) hold no field.
  return cells.map((k, i) => (k === ground + '/' || k === ink || i < 40 || i >= 920 ? '' : `${i}:${k}`)).filter(Boolean).join(',');
}

// Keys pressed on the page's own buttons, one after another as the page sends them, each answered
// once the controller has taken it.
function pressOnPage(page, ks) {
  return page.evaluate((list) => {
    let sent = null;
    for (const k of list) { document.querySelector(`#pad button[data-k="${k}"]`).click(); sent = sending; }
    return sent;
  }, ks);
}

async function walk(c, page, site, restart, items) {
  const found = new Set();
  const faults = [];
  const trace = process.env.WALK_TRACE ? (...a) => console.log(site + ':', ...a) : () => {};
  const note = (f) => { if (!found.has(f)) { found.add(f); faults.push(f); trace(`fault: ${f}`); } };
  // A box that holds the keys by the panel's rules, shown on a screen: said once a screen, not a
  // fault. Its text may run over rows; the keys stay held a while after it has gone (HELD_MS).
  const held = new Map();
  const heldSince = new Map();   // screen code -> when such a box was last read on it
  const heldNow = (s) => {
    const text = s.rows.map((r) => r.trim()).join(' ').replace(/\s+/g, ' ');
    const h = HELD.find(([re]) => re.test(text));
    if (!h) return;
    if (!held.has(s.code)) held.set(s.code, h);
    heldSince.set(s.code, Date.now());
  };
  const heldBy = (s) => heldSince.has(s.code) && Date.now() - heldSince.get(s.code) < HELD_MS;
  const cookies = await page.cookies();
  const cookie = cookies.map((k) => `${k.name}=${k.value}`).join('; ');

  // The open screen: its code (group x 10000 + number, as the panel records it), its text rows and
  // where its cursor stands. The console's answer is awaited on the program's output itself.
  const answered = (from) => new Promise((resolve) => {
    const check = () => {
      if (c.out.indexOf('Db_pidx(1001)', from) >= 0) { c.ctl.stdout.off('data', later); clearTimeout(t); resolve(); }
    };
    const later = () => setImmediate(check);
    // A busy machine can hold the program back for many seconds; a minute without an answer is a fault.
    const t = setTimeout(() => { c.ctl.stdout.off('data', later); resolve(); }, 60000);
    c.ctl.stdout.on('data', later);
    check();
  });
  let now = null;   // the display as last read
  const cursors = new Map();   // a picture's digest -> where its cursor stands
  const prof = { con: 0, frame: 0, decode: 0, n: 0, tries: 0, travel: 0, backKeys: 0, replayKeys: 0 };
  const look = async () => {
    const t0 = Date.now();
    prof.n++;
    const from = c.out.length;
    c.ctl.stdin.write('GETVAL 7267 1 2\nGETVAL 4849 1\nGETVAL 5113\nGETVAL 1008\nLCDDUMP\nPIDX 1001\n');
    // The picture asked for with the console's reads, so that both show the display of one moment
    // (the keys before them have been handled: each was answered once the controller took it). A
    // busy server may answer without one; the page asks again, and so does the walk.
    const frame = (async () => {
      let last = '';
      for (let i = 0; i < 10; i++) {
        const r = await fetch(c.base + '/panel/frame.png', { headers: { Cookie: cookie } });
        const b = Buffer.from(await r.arrayBuffer());
        if (r.ok && b.length > 24 && b.readUInt32BE(0) === 0x89504e47) return b;
        last = `${r.status} ${b.toString('utf8', 0, Math.min(b.length, 80)).trim()}`;
        await new Promise((res) => setTimeout(res, 200 * (i + 1)));
      }
      return last;
    })().then((v) => { prof.frame += Date.now() - t0; return v; });
    await answered(from);
    prof.con += Date.now() - t0;
    if (c.out.indexOf('Db_pidx(1001)', from) < 0) {
      const gone = c.ctl.exitCode !== null || c.ctl.signalCode !== null;
      fail(site + (gone ? ': the controller stopped\n' : ': the console does not answer\n') + c.err.slice(-20000));
    }
    const end = c.out.indexOf('Db_pidx(1001)', from);
    const text = c.out.slice(from, end);
    const after = c.out.indexOf('\n', end);
    c.out = c.out.slice(0, from) + (after < 0 ? '' : c.out.slice(after + 1));   // the walk's reads need not be kept
    const m = /Db_getval\(7267,1,2\) = (-?\d+)/.exec(text);
    const auth = /Db_getval\(4849,1\) = (-?\d+)/.exec(text);
    const audit = /Db_getval\(5113\) = (-?\d+)/.exec(text);
    // The count of racks with it: New Rack adds one and the audit trail's position may not show it.
    const racks = /Db_getval\(1008\) = (-?\d+)/.exec(text);
    const lines = text.split('\n');
    const at = lines.findIndex((l) => l.startsWith('>LCDDUMP'));
    const rows = lines.slice(at + 1, at + 25);
    while (rows.length < 24) rows.push('');
    const png = await frame;
    if (!Buffer.isBuffer(png)) fail(`${site}: no picture from the panel (${png})`);
    const t1 = Date.now();
    // The same picture (the controller encodes each frame once, the same pixels the same way)
    // has its cursor where it had it.
    const sum = crypto.createHash('md5').update(png).digest('hex');
    let cur = cursors.get(sum);
    if (cur === undefined) {
      if (cursors.size > 20000) cursors.clear();
      cursors.set(sum, cur = cursorOf(png));
    }
    prof.decode += Date.now() - t1;
    now = { code: m ? Number(m[1]) : -1, rows, text: rows.join('\n'), cursor: cur,
            auth: auth ? Number(auth[1]) : -1, audit: `${audit ? audit[1] : -1}/${racks ? racks[1] : -1}` };
    return now;
  };
  // Keys pressed on the page's own buttons, one after another as the page sends them.
  let presses = 0, looks = 0;
  const keys = async (ks) => {
    if (c.ctl.exitCode !== null || c.ctl.signalCode !== null) fail(site + ': the controller stopped\n' + c.out.slice(-2000));
    presses += ks.length;
    // The controller answers each key within seconds (once taken, or at once when it is busy): keys
    // not answered in a minute and more are a fault, told with where the walk stood.
    let late = null;
    const limit = 60000 + 3000 * ks.length;
    const gone = new Promise((resolve) => { late = setTimeout(resolve, limit, 'late'); });
    const r = await Promise.race([pressOnPage(page, ks).then(() => 'ok'), gone]);
    clearTimeout(late);
    if (r === 'late') {
      const url = new URL(page.url()).pathname;
      fail(`${site}: the keys ${ks.join(' ')} not answered in ${limit / 1000} s on screen ${now ? screenName(now.code) : '?'}` +
           (url === '/html/panel.htm' ? '' : ` (the page went to ${url})`) +
           ` (the way ${stack.length ? stack[stack.length - 1].way.join(' ') : ''})\n` + c.err.slice(-4000));
    }
  };
  let keyMs = 0, lookMs = 0;
  const press = async (...ks) => {
    let t = Date.now();
    await keys(ks);
    keyMs += Date.now() - t;
    looks++;
    t = Date.now();
    const s = await look();
    lookMs += Date.now() - t;
    trace(`keys ${ks.join(' ')} -> ${screenName(s.code)} ${s.rows[1].trim()} [${s.cursor}]`);
    heldNow(s);
    return s;
  };
  // Rows of two displays of one screen that differ (the title and message rows aside), numbers
  // aside: values and times go on changing while the screen stays as it was.
  const bare = (r) => r.replace(/\d+/g, '0').replace(/\s+/g, ' ').trim();
  const differ = (a, b) => a.rows.filter((r, i) => i > 0 && i < 23 && bare(r) !== bare(b.rows[i])).length;
  // The same screen as before, its cursor where it was (values that change aside).
  const same = (a, b) => a.code === b.code && a.cursor === b.cursor && differ(a, b) <= 2;
  // A mark set or taken off on a line of the same screen and nothing else: one row differs, in one
  // character, a blank in one of the two (" X  Channel SNMP", " X All").
  const marked = (a, b) => {
    if (a.code !== b.code) return false;
    const rows = a.rows.map((r, i) => i).filter((i) => i > 0 && i < 23 && a.rows[i] !== b.rows[i]);
    if (rows.length !== 1) return false;
    const x = a.rows[rows[0]].padEnd(40), y = b.rows[rows[0]].padEnd(40);
    const at = [...x].map((ch, i) => i).filter((i) => x[i] !== y[i]);
    return at.length === 1 && (x[at[0]] === ' ' || y[at[0]] === ' ');
  };
  // The cursor moved with the arrows to where it stood on the screen want (a menu opens on the line
  // it keeps: the Main Menu on the item last opened, the Configuration menu on the line a Main Menu
  // item set aside). The arrows' moves are learnt as they are made: each key goes the shortest
  // known way to the place wanted, else to the nearest place with an arrow not yet tried.
  const seekMoves = new Map();   // screen code -> the moves learnt on it by seek
  const seek = async (s, want) => {
    if (!seekMoves.has(want.code)) seekMoves.set(want.code, new Map());
    const moves = seekMoves.get(want.code);   // cursor -> Map(arrow -> cursor)
    const route = (from) => {
      const prev = new Map([[from, null]]);
      const queue = [from];
      let untried = null;
      const way = (at) => { const ks = []; for (let p = prev.get(at); p; p = prev.get(p[0])) ks.unshift(p[1]); return ks; };
      while (queue.length) {
        const at = queue.shift();
        if (at === want.cursor) return way(at);
        const out = moves.get(at) || new Map();
        const k = ARROWS.find((a) => !out.has(a));
        if (!untried && k) untried = way(at).concat([k]);
        for (const [a, to] of out) if (!prev.has(to)) { prev.set(to, [at, a]); queue.push(to); }
      }
      return untried;
    };
    for (let n = 0; n < 3 * FIELDS && s.code === want.code && s.cursor !== want.cursor; n++) {
      const ks = route(s.cursor);
      if (!ks) break;
      const t = await press(ks[0]);
      if (!moves.has(s.cursor)) moves.set(s.cursor, new Map());
      moves.get(s.cursor).set(ks[0], t.cursor);
      s = t;
    }
    return s;
  };
  // The Main Menu with its cursor on its start field.
  let mainStart = null;
  const home = async () => {
    let s = now || await look();
    if (s.code !== MAIN) s = await press(MENU);
    for (let i = 0; i < 12 && s.code !== MAIN; i++) s = await press(EXIT);
    if (mainStart && s.code === MAIN) s = await seek(s, mainStart);
    return s;
  };
  // The screens being walked, from the Main Menu down: each with the keys that opened it (way),
  // its display as it opened (first), the cursor moves made on it since, its display as the walk
  // left it for the next (base) and the site as it stood there (site: the audit trail's write
  // position, which every change and notice moves on).
  const stack = [];
  let replays = 0, restarts = 0;
  // The site as the screen's walk found it, with the panel logged on.
  const siteHolds = (s, f) => s.auth === LOGGED_ON && s.audit === f.site;
  // From the Main Menu, the keys that led to the screen walked deepest, screen by screen: each
  // screen of the way opened, its cursor put where it stood when it first opened, and, unless the
  // site was restored (fresh), the site as it was there. The display reached.
  const replay = async (fresh) => {
    replays++;
    let s = await home();
    if (s.code !== MAIN) return s;
    if (fresh) stack[0].site = s.audit;
    let sent = 0;
    for (let i = 1; i < stack.length; i++) {
      const f = stack[i];
      prof.replayKeys += f.way.length - sent;
      await keys(f.way.slice(sent));
      sent = f.way.length;
      s = await look();
      if (s.code !== f.code) return s;
      if (s.cursor !== f.first.cursor) s = await seek(s, f.first);
      if (fresh) f.site = s.audit;
      else if (!siteHolds(s, f)) return s;
    }
    const top = stack[stack.length - 1];
    if (!top.moves.length) return s;
    await keys(top.moves);
    return look();
  };
  // Back on the screen walked deepest, as it was (the display back after Exit is shown): from the
  // screen of the stack that Exit came back to, else from the Main Menu by the keys that led there,
  // else, where the site or the log-on changed (an Enter that adds a rack, starts the history,
  // logs off), from the site restored (the state saved at the start loaded again, the panel
  // logged on) by the same keys.
  const restore = async (back, k) => {
    const top = stack[stack.length - 1];
    if (siteHolds(back, top)) {
      const full = top.way.concat(top.moves);
      for (let i = stack.length - 1; i >= 0; i--) {
        const f = stack[i];
        if (!same(back, f.base)) continue;
        const ks = full.slice(f.way.length + f.moves.length);
        if (!ks.length) return back;
        trace(`back to ${screenName(top.code)} from ${screenName(f.code)} by ${ks.join(' ')}`);
        prof.backKeys += ks.length;
        await keys(ks);
        const s = await look();
        if (same(s, top.base) && siteHolds(s, top)) return s;
        back = s;
        break;
      }
      trace(`replay ${full.join(' ')}`);
      back = await replay(false);
      if (same(back, top.base) && siteHolds(back, top)) return back;
      // An Enter that marks a line and keeps no record of it (a device description offered for
      // installation): back on the line, the same Enter takes the mark off again.
      if (k === ENTER && back.code === top.code && siteHolds(back, top)) {
        trace(`Enter again on ${screenName(top.code)}`);
        back = await press(ENTER);
        if (same(back, top.base) && siteHolds(back, top)) return back;
      }
    }
    // Otherwise the way is replayed on the site restored.
    if (!left()) return back;
    restarts++;
    const t = Date.now();
    trace(`the site restored (${back.auth !== LOGGED_ON ? 'logged off' : siteHolds(back, top) ? 'the screen changed' : 'the site changed'}), replay`);
    await restart();
    now = null;
    const s = await replay(true);
    trace(`the site restored and the way replayed in ${Date.now() - t} ms`);
    return s;
  };

  const start = Date.now();
  const left = () => Date.now() - start < budget;
  const seen = new Map([[MAIN, []]]);
  // The rows of a display that hold text, the title and message rows aside: the lines a screen
  // shows, whatever their values read. Each screen's, as it opened each time it was walked whole.
  const shapeOf = (s) => s.rows.slice(2, 23).map((r) => (r.trim() ? '1' : '0')).join('');
  const shapes = new Map();
  let opens = 1, again = 0;   // screens opened (the same screen at other places too), walked again
  let steps = 0;
  // The screens opened and not walked whole, each with why.
  const unwalked = new Map();
  const leave = (code, why) => { if (!unwalked.has(code)) unwalked.set(code, why); };
  // A screen newly opened: its faults, once what it reads has had a moment to come (a screen that
  // asks another controller first shows that it waits).
  const check = async (s) => {
    let f = faultsOf(s.code, s.rows);
    if (f.some((x) => !found.has(x))) {
      await new Promise((r) => setTimeout(r, 400));
      const again = await look();
      if (again.code === s.code) f = faultsOf(s.code, again.rows);
    }
    f.forEach(note);
  };

  // Walks the screen open now (code, reached from the Main Menu by the keys way), from its start
  // field: Page Down once, then Enter on every field the arrow keys lead to. Answers false when it
  // could not come back to the screen.
  const visit = async (code, way, level) => {
    const frame = { code, way, moves: [], base: now, first: now, site: now.audit, title: now.rows[1].trim() };
    trace(`visit ${screenName(code)} at ${Math.round((Date.now() - start) / 1000)} s by ${way.join(' ')}`);
    if (frame.base.code !== code) { leave(code, `it gave way to ${screenName(frame.base.code)} at once`); return false; }
    stack.push(frame);
    // One key on the screen as the cursor stands. A new screen is walked and left with Exit; a
    // change of the same screen (an edit, a popup, a box) is left with Exit too. Back where it
    // was, or the screen is opened again.
    const tryKey = async (k) => answer(k, await press(k));
    // The display s that key k brought, as tryKey takes it.
    const answer = async (k, s) => {
      steps++;
      const base = frame.base;
      // An Enter that marks a line and keeps no record of it (a device description offered for
      // installation, a node chosen): the same Enter again takes the mark off.
      if (k === ENTER && marked(s, base) && siteHolds(s, frame)) {
        trace(`Enter again on ${screenName(code)}: a mark`);
        s = await press(ENTER);
      }
      let back = s;
      if (s.code !== code) {
        // From the Main Menu only the items asked for, and from their screens, where the walk is
        // sliced, only the keys of its slice: of the keys there that open another screen, counted
        // in the order the walk presses them, every slice.of-th from the slice.at-th. A menu's next
        // page bears its title and counts as the menu.
        const title = s.rows[1].trim();
        const page = level && title === frame.title;
        const item = level === TOP && !page;
        let skip = '';
        if (item) opened.add(title);
        if (item && items && items.only.includes(title.toLowerCase()) === items.except) skip = 'not asked for';
        if (level === ITEM && !page && items && items.slice && branches++ % items.slice.of !== items.slice.at) skip = 'in another slice';
        if (skip) trace(`${skip}: ${screenName(s.code)} ${title}`);
        else {
          // A screen walked whole before, opened again at another place (another rack's, another
          // circuit's): read and checked; walked whole again only where it shows text on other rows
          // than every time it was walked (other fields show), never while it is being walked.
          const shape = shapeOf(s);
          const known = shapes.get(s.code);
          opens++;
          if (!known) {
            seen.set(s.code, way.concat(frame.moves, [k]));
            shapes.set(s.code, new Set());
          }
          await check(s);
          if (!shapes.get(s.code).has(shape) && !stack.some((f) => f.code === s.code)) {
            shapes.get(s.code).add(shape);
            if (known) { again++; trace(`again: ${screenName(s.code)}, other rows show`); }
            if (left()) {
              await visit(s.code, way.concat(frame.moves, [k]), page ? level : item ? ITEM : null);
              back = now;
            } else {
              leave(s.code, 'the time budget was spent');
            }
          }
        }
        const inner = back.code;
        if (inner !== code) {
          back = await press(EXIT);
          if (back.code === inner) back = await press(EXIT);   // an edit or a box first
          if (back.code === inner && inner !== MAIN && !heldBy(back)) note(`screen ${screenName(inner)}: Exit does not leave it`);
        }
      } else if (!same(s, base)) {
        back = await press(EXIT);
        if (back.code === code && differ(back, base) > 2) {
          back = await press(EXIT);
          if (back.code === code && differ(back, base) > 2 && !heldBy(back))
            note(`screen ${screenName(code)}: a box or popup that Exit does not leave:\n${back.text}`);
        }
      }
      if (!same(back, base) || !siteHolds(back, frame)) {
        back = await restore(back, k);
        if (!same(back, base) || !siteHolds(back, frame)) {
          const why = back.code !== code ? `the keys that led to it open ${screenName(back.code)}`
            : back.auth !== LOGGED_ON ? 'the panel logged off'
            : !same(back, base) ? `${differ(back, base)} rows differ${back.cursor === base.cursor ? '' : ', the cursor elsewhere'}`
            : 'the site changed again on the way to it';
          trace(`lost ${screenName(code)}: ${why}: cursor [${back.cursor}], was [${base.cursor}]\n` +
                back.rows.map((r, i) => (r !== base.rows[i] ? `  row ${i} "${r}" was "${base.rows[i]}"\n` : '')).join(''));
          leave(code, `no way back to it after key ${k} (${why})`);
          return false;
        }
      }
      frame.base = back;
      return true;
    };
    let done = await tryKey(PGDN);
    // The cursor's places and the arrows' moves between them, learnt as they are made (cursor ->
    // Map(arrow -> cursor), OUT for an arrow that opens another screen). Enter on each place, then
    // on to the nearest place with an arrow not yet tried, until every arrow of every place
    // reached has been tried.
    const moves = new Map();
    const entered = new Set();
    let arrows = 0, more = false;
    const from = (cur) => moves.get(cur) || moves.set(cur, new Map()).get(cur);
    // The shortest way by the arrows from the screen's first place to cur, or null.
    const wayTo = (start, goal) => {
      const prev = new Map([[start, null]]);
      for (const queue = [start]; queue.length;) {
        const at = queue.shift();
        if (at === goal) { const ks = []; for (let p = prev.get(at); p; p = prev.get(p[0])) ks.unshift(p[1]); return ks; }
        for (const [a, to] of from(at)) if (to !== OUT && !prev.has(to)) { prev.set(to, [at, a]); queue.push(to); }
      }
      return null;
    };
    // From cur, the arrows to the nearest place with an arrow not yet tried, and that arrow.
    const onward = (cur) => {
      const prev = new Map([[cur, null]]);
      for (const queue = [cur]; queue.length;) {
        const at = queue.shift();
        const k = ARROWS.find((a) => !from(at).has(a));
        if (k) { const ks = [k]; for (let p = prev.get(at); p; p = prev.get(p[0])) ks.unshift(p[1]); return ks; }
        for (const [a, to] of from(at)) if (to !== OUT && !prev.has(to)) { prev.set(to, [at, a]); queue.push(to); }
      }
      return null;
    };
    while (done && left()) {
      const cur = frame.base.cursor;
      if (!entered.has(cur)) {
        if (entered.size === FIELDS) { more = true; break; }
        entered.add(cur);
        if (!(await tryKey(ENTER))) { done = false; break; }
      }
      const ks = onward(frame.base.cursor);
      if (!ks) break;
      if (arrows > 6 * FIELDS) { more = true; break; }
      for (const k of ks) {
        const at = frame.base.cursor;
        const expected = from(at).get(k);
        if (expected === undefined) prof.tries++; else prof.travel++;
        const next = await press(k);
        arrows++;
        if (next.code !== code) {
          // An arrow that opens another screen: walked as any key's, and back where it was.
          from(at).set(k, OUT);
          if (!(await answer(k, next))) done = false;
          break;
        }
        from(at).set(k, next.cursor);
        // The opposite arrow from the place reached leads back (the fields' links go both ways):
        // taken as known, not tried; where it leads elsewhere after all, the move made is learnt.
        const back = OPPOSITE.get(k);
        if (next.cursor !== at && !from(next.cursor).has(back)) from(next.cursor).set(back, at);
        frame.base = next;
        frame.moves = wayTo(frame.first.cursor, next.cursor) || frame.moves.concat([k]);
        // A place not entered yet, or another than the moves learnt lead to: on from here anew.
        if (next.cursor !== expected || !entered.has(next.cursor)) break;
      }
    }
    if (done && !left()) leave(code, 'the time budget was spent');
    else if (done && more) leave(code, `more than ${FIELDS} fields`);
    stack.pop();
    return done;
  };

  const first = await home();
  if (first.code !== MAIN) fail(site + ': the panel does not come back to the Main Menu');
  mainStart = first;
  // The titles of the screens the Main Menu's items open; the keys on them that opened another screen.
  const opened = new Set();
  let branches = 0;
  await check(first);
  shapes.set(MAIN, new Set([shapeOf(first)]));
  await visit(MAIN, [], TOP);
  const secs = Math.round((Date.now() - start) / 1000);
  console.log(`${site}: ${seen.size} screens opened by keys in ${secs} s (${opens} openings, ${again} walked again at another place, ${steps} steps, ${presses} keys, ${looks} reads, ` +
              `${replays} replays, ${restarts} restored sites, ${unwalked.size} screens not walked whole${left() ? '' : ', time budget spent'})`);
  for (const [code, why] of [...unwalked].sort((a, b) => a[0] - b[0])) console.log(`${site}: not walked whole: ${screenName(code)} ${why}`);
  console.log(`${site}: keys ${keyMs} ms, reads ${lookMs} ms (${prof.n} reads: console ${prof.con} ms, frame ${prof.frame} ms, decode ${prof.decode} ms; arrows tried ${prof.tries}, moved along ${prof.travel}; keys back ${prof.backKeys}, replayed ${prof.replayKeys})`);
  console.log(`${site}: screens opened: ${[...seen.keys()].sort((a, b) => a - b).map(screenName).join(' ')}`);
  for (const [code, [, why]] of held) console.log(`${site}: the keys can do no more at a box on ${screenName(code)}: ${why}`);
  return { faults, screens: seen.size, whole: left(), unwalked, opened };
}

// Logs on at the panel as a user does and waits until the message saying so has gone from the
// message line, which the walk reads.
async function logOn(c, page, consoleShows, name) {
  // Until the display, as the console reads it, no longer holds text.
  const gone = async (text) => {
    const deadline = Date.now() + 20000;
    for (;;) {
      const from = c.out.length;
      const shows = await consoleShows('LCDDUMP', 'Db_pidx(1001)');
      if (shows && !c.out.slice(from).includes(text)) return true;
      if (Date.now() > deadline) return false;
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  await logOnAtPanel(page, consoleShows, { tries: 4, name, gone });
  if (!(await gone('Access accepted'))) fail(name + ': "Access accepted" does not go');
}

// The known faults met on either site, and whether both walks went everywhere within the budget.
const met = new Set();
let walksWhole = true;

// One site on its own controller: the empty one as it starts, the configured one loaded from the
// state file at the console.
async function walkSite(c, keep, name, state, items) {
  const consoleShows = makeConsoleShows(c, until);
  if (state) {
    // The configured site: two racks with standard circuits and a circuit of case controllers,
    // an HVAC unit, lighting zones, a meter, an alarm and history points, saved as a state file.
    fs.copyFileSync(path.join(__dirname, 'data', state + '.S74'), path.join(c.dir, state + '.S74'));
    c.ctl.stdin.write(`LOAD ${state}\n`);
    if (!(await consoleShows('GETVAL 1008', '= 2'))) fail(name + ': the state file was not loaded');
  }
  // Enter on a field that leads nowhere moves the cursor on to the next field a moment later (the
  // operator's Enter navigation, on by default): a move the walk did not make, coming before or
  // after the walk's next read as the machine's load has it. The walk moves the cursor with the
  // arrows alone.
  c.ctl.stdin.write('PUTVAL 4877 = 0\n');
  if (!(await consoleShows('GETVAL 4877', '= 0'))) fail(name + ': Enter navigation stays on');
  // The site as the walk starts, saved: the walk loads it again where its keys changed the site.
  if (!(await consoleShows('SAVEDB WALKBASE site before the walk', 'WALKBASE.S74'))) fail(name + ': the site was not saved');
  const { browser, page } = await openPanelPage(c.base);
  keep(browser);
  if (!(await consoleShows('LCDDUMP', 'Main Menu'))) fail(name + ': no main menu');
  await logOn(c, page, consoleShows, name);
  // The saved site loaded (the controller restarts its database; the panel shows the Main Menu,
  // logged off) and the panel logged on again.
  const restart = async () => {
    const from = c.out.length;
    c.ctl.stdin.write('LOAD WALKBASE\n');
    await until(name + ': the saved site loaded', async () => c.out.indexOf('Loaded ', from) >= 0);
    for (let i = 0; ; i++) {
      const at = c.out.length;
      await consoleShows('LCDDUMP', '');
      const lines = c.out.slice(at).split('\n');
      const title = lines[lines.findIndex((l) => l.startsWith('>LCDDUMP')) + 2] || '';
      if (title.trim() === 'Main Menu') break;
      if (i === 12) fail(`${name}: no Main Menu after the saved site was loaded:\n${lines.join('\n')}`);
      await pressOnPage(page, [i ? EXIT : MENU]);
    }
    await logOn(c, page, consoleShows, name);
  };
  const r = await walk(c, page, name, restart, items);
  if (!items && r.screens < MIN_SCREENS) fail(`${name}: only ${r.screens} screens reached by keys`);
  // A site's items may open screens of other titles (the empty site's Refrigeration item opens Pack
  // Configuration): the part of the others walks them. A part none of whose items is there walks
  // nothing.
  const lower = [...r.opened].map((t) => t.toLowerCase());
  if (items && !items.except && !items.only.some((t) => lower.includes(t)))
    fail(`${name}: no Main Menu item opens ${items.only.map((t) => `"${t}"`).join(' or ')} (they open ${[...r.opened].map((t) => `"${t}"`).join(', ')})`);
  const known = r.faults.filter((f) => KNOWN.some(([re]) => re.test(f)));
  for (const f of known) {
    const k = KNOWN.find(([re]) => re.test(f));
    met.add(k);
    console.log(`${name}: known fault: ${f.split('\n')[0]} (${k[1]})`);
  }
  if (!r.whole || items) walksWhole = false;
  const faults = r.faults.filter((f) => !known.includes(f));
  // A screen opened and not walked whole fails the walk, unless the keys can do no more on it.
  for (const [code, why] of r.unwalked) {
    const u = UNWALKABLE.find(([k]) => k === screenName(code));
    if (u) console.log(`${name}: not walked whole, as the keys can do no more there: ${screenName(code)} (${u[1]})`);
    else faults.push(`screen ${screenName(code)}: not walked whole: ${why}`);
  }
  if (faults.length) fail(`${name}: ${faults.length} faults\n` + faults.join('\n'));
}

// The sites asked for (both unless one is named), each walked on a controller and a browser of its
// own, at the same time.
const SITES = [['empty', 'empty site', null], ['configured', 'configured site', 'WALKSITE']]
  .filter(([k]) => !process.argv[3] || process.argv[3] === 'both' || k === process.argv[3]);
if (!SITES.length) fail(`no site "${process.argv[3]}": empty, configured or both`);
// The Main Menu's items asked for, by the titles of the screens they open: all unless named, all
// but those named after a "-" ("-Refrigeration,Store Info"); after an "@", the slice of their
// screens' keys walked ("Configuration@2/3": the second of three; "@2/3": of all the items).
const ITEMS = process.argv[4] ? (() => {
  const [list, part] = process.argv[4].split('@');
  const [at, of] = (part || '').split('/').map(Number);
  if (part && !(at >= 1 && at <= of)) fail(`no slice "${part}"`);
  const named = list.replace(/^-/, '');
  return {
    except: list.startsWith('-') || !named,
    only: named ? named.split(',').map((t) => t.trim().toLowerCase()) : [],
    slice: part ? { at: at - 1, of } : null,
  };
})() : null;

checkFaultsOf();
runTest(process.argv[2], 'panelwalk-', until, async (c, keep) => {
  const others = [];
  try {
    const walks = [];
    for (const [i, [, name, state]] of SITES.entries()) {
      let cs = c, keepIt = keep;
      if (i) {
        const o = { c: await startController(process.argv[2], 'panelwalk-'), browser: null };
        others.push(o);
        cs = o.c;
        keepIt = (b) => { o.browser = b; return b; };
        await until('the second web server', async () => {
          try { return (await fetch(cs.base + '/html/login.htm')).ok; } catch (e) { return false; }
        });
      }
      walks.push(walkSite(cs, keepIt, name, state, ITEMS));
    }
    // Both walks run to their end before either's failure is told.
    const ends = await Promise.allSettled(walks);
    for (const e of ends) if (e.status === 'rejected') throw e.reason;
  } finally {
    for (const o of others) {
      if (o.browser) await o.browser.close();
      await o.c.stop();
    }
  }
  // A known fault that whole walks of both sites did not meet has been mended: its entry goes.
  if (walksWhole && SITES.length === 2) for (const k of KNOWN) if (!met.has(k)) console.log(`known fault not met on either site: ${k[1]}`);
});
