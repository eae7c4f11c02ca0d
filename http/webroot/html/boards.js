// The simulated I/O boards and the case-controller view: each panel shows one view of
// /shell/boards, re-read every second; rows, bars and fields send their keys and moves there.
// Putting a value into a simulated input or a case controller is the supervisor's, and so are the
// page's commands below the boards (Exit, Save Database, the tool buttons): for a lower level they
// are greyed and one line says so; opening, closing and choosing the board stay.
'use strict';
const exitButton = document.getElementById('exit'), saveLink = document.getElementById('savedb');
const toolButtons = [...document.querySelectorAll('#tools button')];
const pageAsks = { change: 'POST /shell/boards?op=scroll' };
if (exitButton) pageAsks.exit = 'POST /shell/menu?cmd=exit';
if (saveLink) pageAsks.save = 'GET /shell/statefile';
for (const b of toolButtons) pageAsks['tool.' + b.dataset.cmd] = 'POST /shell/menu?cmd=' + b.dataset.cmd;
// "a", "a and b", "a, b and c".
const listed = (items) => (items.length > 1 ? items.slice(0, -1).join(', ') + ' and ' : '') + items[items.length - 1];
const pageAccess = ShellPage.access(pageAsks).then((a) => {
  const refused = [];
  if (!a.may.change) refused.push('changing a simulated input, a relay output or a case controller');
  if (exitButton && !a.may.exit) { exitButton.disabled = true; refused.push(exitButton.textContent); }
  if (saveLink && !a.may.save) { saveLink.removeAttribute('href'); saveLink.style.color = 'GrayText'; refused.push(saveLink.textContent); }
  const tools = toolButtons.filter((b) => !a.may['tool.' + b.dataset.cmd]);
  for (const b of tools) b.disabled = true;
  if (tools.length && tools.length === toolButtons.length) {
    document.getElementById('icon').disabled = true;
    refused.push('the tools');
  } else if (tools.length) refused.push(listed(tools.map((b) => b.textContent)));
  if (refused.length) {
    ShellPage.refuse(ShellPage.refusal(a, listed(refused) + (refused.length > 1 ? ' need ' : ' needs ') +
      a.need[Object.keys(a.may).find((k) => !a.may[k])] +
      '. You may still open and close the boards, choose their board and module, and watch their values.'));
  }
  return a;
}).catch(() => null);
const boardAccess = pageAccess.then((a) => !a || a.may.change);
// A command refused all the same (the page could not ask, or the level changed since): the reason
// the server gives, and the level.
const refusalOf = (r) => Promise.all([Session.ready, r.clone().text()]).then(([s, t]) =>
  'refused: ' + t.trim() + ' (' + s.access + ')');
if (exitButton) {
  exitButton.addEventListener('click', async () => {
    const r = await Session.post('/shell/menu', { cmd: 'exit' });
    if (r.status === 403) ShellPage.refuse(exitButton.textContent + ' ' + await refusalOf(r) + '.');
  });
}
for (const b of toolButtons) {
  b.addEventListener('click', async () => {
    const r = await Session.post('/shell/menu', { cmd: b.dataset.cmd, icon: document.getElementById('icon').value });
    document.getElementById('toolresult').textContent = b.textContent + ': ' + (r.status === 403 ? await refusalOf(r)
      : r.ok && (await r.json()).ok ? 'done (see the session output)' : 'failed (see the session output)');
  });
}
function boardPanel(el, view) {
  let busy = Promise.resolve();
  const post = (fields) => {
    busy = busy.then(() => Session.post('/shell/boards', Object.assign({ view }, fields))
      .then((r) => r.json()).then(show).catch(() => {}));
    return busy;
  };
  const q = (sel) => el.querySelector(sel);
  const rows = [];
  const tbody = q('tbody');
  for (let r = 0; r < 8; r++) {
    const tr = document.createElement('tr');
    tr.innerHTML = '<td class="name"></td>' + (view === 'si' || view === '16x'
      ? (view === '16x' ? '<td><select class="status"></select></td>' : '') +
        '<td><input class="bar" type="range" min="0" max="6000" step="1"></td><td class="value"></td>'
      : '<td><span class="state" tabindex="0"></span></td>');
    tr.dataset.row = r;
    tbody.appendChild(tr);
    const row = { tr, name: tr.querySelector('.name'), bar: tr.querySelector('.bar'), value: tr.querySelector('.value'),
      state: tr.querySelector('.state'), status: tr.querySelector('.status') };
    if (row.bar) {
      row.bar.addEventListener('input', () => post({ op: 'scroll', row: r, req: 'thumb', pos: row.bar.value }));
      row.bar.addEventListener('keydown', (e) => {
        const scroll = { ArrowLeft: 'left', ArrowDown: 'left', ArrowRight: 'right', ArrowUp: 'right',
          PageUp: 'pageleft', PageDown: 'pageright', Home: 'home', End: 'end' }[e.key];
        if (e.key === 'Tab') { post({ op: 'key', row: r, key: 'Tab' }); return; }
        e.preventDefault();
        if (scroll) post({ op: 'scroll', row: r, req: scroll });
        else if (/^[0-9]$/.test(e.key) || e.key === 'Escape' || e.key === '+' || e.key === '-') post({ op: 'key', row: r, key: e.key });
      });
    }
    if (row.state) {
      const toggle = () => boardAccess.then((may) => may && post({ op: 'toggle-channel', row: r }));
      row.state.addEventListener('click', toggle);
      row.state.addEventListener('keydown', (e) => {
        if (['PageUp', 'PageDown', 'End', 'Home', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'].includes(e.key)) { e.preventDefault(); toggle(); }
      });
    }
    if (row.status) row.status.addEventListener('change', () => post({ op: 'status', row: r, pos: row.status.selectedIndex }));
    rows.push(row);
    boardAccess.then((may) => {
      if (may) return;
      for (const c of [row.bar, row.status]) if (c) c.disabled = true;
      if (row.state) { row.state.classList.add('off'); row.state.removeAttribute('tabindex'); row.state.style.color = 'GrayText'; }
    });
  }
  for (const f of ['board', 'module']) {
    const input = q('.' + f);
    if (!input) continue;
    input.addEventListener('keydown', (e) => {
      if (['ArrowDown', 'ArrowUp', 'PageUp', 'PageDown', 'Home', 'End', 'ArrowLeft', 'ArrowRight', 'Enter', ' '].includes(e.key)) {
        e.preventDefault();
        // The field shows the number the key left at once, also when a typed number was refused.
        post({ op: f, key: e.key, typed: input.value }).then((s) => { if (s) input.value = s[f]; });
      } else if (e.key === 'Escape') { input.value = ''; }
    });
    input.addEventListener('blur', () => refresh());
  }
  q('.toggle').addEventListener('click', () => post({ op: 'toggle' }));
  q('.bold').addEventListener('click', () => post({ op: 'bold' }));
  function show(s) {
    el.dataset.open = s.open;
    el.classList.toggle('closed', !s.open);
    el.classList.toggle('boldfont', !!s.bold);
    q('.title').textContent = s.title;
    const hint = q('.hint');
    if (hint) hint.textContent = s.hint || '';
    for (const f of ['board', 'module']) {
      const input = q('.' + f);
      if (input && document.activeElement !== input) input.value = s[f];
    }
    s.rows.forEach((d, r) => {
      const row = rows[r];
      row.tr.dataset.point = d.point;
      if (row.name.textContent !== d.name) row.name.textContent = d.name;
      if (row.value && row.value.textContent !== d.text) row.value.textContent = d.text;
      if (row.bar && document.activeElement !== row.bar) row.bar.value = d.pos;
      if (row.state) { row.state.textContent = d.text; row.tr.dataset.on = d.on; }
      if (row.status) {
        if (row.status.options.length !== s.statuses.length)
          row.status.innerHTML = s.statuses.map((t) => '<option></option>').join('');
        s.statuses.forEach((t, i) => { row.status.options[i].textContent = t; });
        if (document.activeElement !== row.status) row.status.selectedIndex = d.status;
      }
    });
    return s;
  }
  function refresh() {
    return Session.get('/shell/boards?view=' + view).then((r) => r.json()).then(show).catch(() => {});
  }
  refresh();
  setInterval(refresh, 1000);
}
