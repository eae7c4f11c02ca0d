// What every page of the shell shares:
// - its title: the store's and the controller's names as the display window's title gives them,
//   then the page's own caption (ShellPage.caption), so the controller's and each unit's pages can
//   be told apart; the panel page (data-own-title) carries the names alone;
// - the notice that the controller is gone while its requests wait for it to come back (the page
//   asks for the window's state every two seconds, so every page notices a stop);
// - what the session's access level may do on the page: a page asks which of its requests its user
//   may make (ShellPage.access), greys the others and says in one line what it may not do and what
//   it may still do (ShellPage.refuse). A request refused all the same says so on the same line.
'use strict';
const ShellPage = (() => {
  let own = document.documentElement.dataset.ownTitle ? '' : document.title;
  let names = '', goneText = '';
  const apply = () => {
    if (names) document.title = own ? names + ' - ' + own : names;
    else if (own) document.title = own;
  };
  const notice = document.createElement('div');
  notice.id = 'gone';
  notice.style.cssText = 'display:none;position:fixed;left:0;right:0;top:0;padding:0.6em;background:#a00;color:#fff;' +
    'font:bold 16px sans-serif;text-align:center;z-index:20';
  const line = document.createElement('div');
  line.id = 'refused';
  line.style.cssText = 'display:none;margin:0.3em 0;padding:0.4em 0.6em;background:#ffec9e;border:1px solid #b8a040;' +
    'font:13px sans-serif;color:#000';
  const ready = (fn) => (document.body ? fn() : document.addEventListener('DOMContentLoaded', fn));
  ready(() => {
    document.body.appendChild(notice);
    document.body.insertBefore(line, document.body.firstChild);
  });
  const read = () => Session.get('/shell/lcdwin?brief=1').then((r) => r.json()).then((s) => {
    goneText = s.goneText;
    names = s.names || s.title;
    apply();
  }).catch(() => {});
  (function again() { read().finally(() => setTimeout(again, 2000)); })();
  document.addEventListener('controllergone', () => {
    notice.textContent = goneText;
    notice.style.display = 'block';
    document.body.classList.add('gone');
  });
  document.addEventListener('controllerback', () => {
    notice.style.display = 'none';
    document.body.classList.remove('gone');
  });
  // The user's level, and its name ("Alarms"), from the session.
  let who = { access: '' };
  Session.ready.then((s) => { who = s; });
  const refuse = (text) => {
    ready(() => {
      line.textContent = text;
      line.style.display = text ? 'block' : 'none';
    });
  };
  // A request refused for the level although the page did not grey it (the page's own line says
  // more): the page says that much.
  document.addEventListener('refused', () => {
    if (line.style.display === 'none') refuse('Not for this access level (' + who.access + '): that request was refused.');
  });
  return {
    // The page's own caption after the names ("" for the names alone).
    caption(text) { own = text; apply(); },
    // Which of the page's requests its user may make. asks: { key: 'METHOD /path?form' }. Answers
    // { access (the user's level), may: { key: bool }, need: { key: the level it needs } }.
    access(asks) {
      const keys = Object.keys(asks);
      const q = new URLSearchParams();
      keys.forEach((k) => q.append('q', asks[k]));
      return Promise.all([Session.ready, Session.get('/shell/access?' + q).then((r) => r.json())]).then(([s, a]) => {
        const row = s.level - 1, out = { access: s.access, may: {}, need: {} };
        keys.forEach((k, i) => { out.may[k] = row <= a.need[i]; out.need[k] = a.levels[a.need[i]] || ''; });
        return out;
      });
    },
    // The line that says what the user may not do here and what it may still do ("" hides it).
    refuse,
    // "Not for this access level (Alarms): " and the page's own words.
    refusal: (a, text) => 'Not for this access level (' + a.access + '): ' + text,
  };
})();
