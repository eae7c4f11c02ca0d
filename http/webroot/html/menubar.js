// A shell window's menu bar drawn from /shell/menus?win=<window>: the popups' captions, their items
// with check marks and separators, and the help line of what the pointer is on. The window's own
// page says what an item does (opts.run), what its help does besides the line below the bar
// (opts.help) and which items are greyed (opts.enabled; the route greys those that do nothing here).
// The system menu (the last popup) is the browser's.
'use strict';
const MenuBar = {
  // Captions without the '&' of the accelerator and with the key name after a gap.
  text: (caption) => caption.replace('&', '').replace('\t', '    '),
  // Draws the menus m (the route's JSON) into bar; helpLine shows the help lines.
  draw(bar, helpLine, m, opts) {
    bar.textContent = '';
    m.menus.forEach((p, i) => {
      if (i === m.menus.length - 1) return;
      const div = document.createElement('div');
      div.className = 'popup';
      const b = document.createElement('button');
      b.textContent = MenuBar.text(p.caption);
      b.addEventListener('click', () => {
        const open = div.classList.contains('open');
        bar.querySelectorAll('.popup').forEach((d) => d.classList.remove('open'));
        if (open) return;
        div.classList.add('open');
        // The page's own marks may have changed since the bar was drawn, and so may the
        // controller's (a task started at the console): the marks are read again.
        marks.forEach((mark) => mark());
        if (opts.win) {
          Session.get('/shell/menus?win=' + opts.win).then((r) => r.json()).then((fresh) => {
            const now = {};
            fresh.menus.forEach((fp) => fp.items.forEach((fi) => { if (fi.code) now[fi.code] = fi.checked; }));
            p.items.forEach((it) => { if (it.code in now) it.checked = now[it.code]; });
            marks.forEach((mark) => mark());
          }).catch(() => {});
        }
      });
      b.addEventListener('mouseenter', () => { helpLine.textContent = p.help; });
      const items = document.createElement('div');
      items.className = 'items';
      const marks = [];
      for (const it of p.items) {
        if (it.sep) {
          items.appendChild(document.createElement('hr'));
          continue;
        }
        const ib = document.createElement('button');
        ib.textContent = MenuBar.text(it.caption);
        ib.dataset.code = it.code;
        const mark = () => ib.classList.toggle('checked', !!(it.checked || (opts.checked && opts.checked(it))));
        mark();
        marks.push(mark);
        // An item that does nothing in this program, or that the page's user may not run, is greyed.
        if (it.works === false || (opts.enabled && !opts.enabled(it))) ib.disabled = true;
        // Pressing an item keeps the focus (and a selection) where it was.
        ib.addEventListener('mousedown', (e) => e.preventDefault());
        ib.addEventListener('click', () => {
          div.classList.remove('open');
          opts.run(it);
        });
        ib.addEventListener('mouseenter', () => {
          helpLine.textContent = it.help;
          if (opts.help) opts.help(it);
        });
        items.appendChild(ib);
      }
      div.append(b, items);
      bar.appendChild(div);
    });
  },
  // Fetches the window's menus and draws them; answers the menus.
  load(bar, helpLine, win, opts) {
    return Session.get('/shell/menus?win=' + win).then((r) => r.json()).then((m) => {
      MenuBar.draw(bar, helpLine, m, Object.assign({ win }, opts));
      return m;
    });
  },
};
