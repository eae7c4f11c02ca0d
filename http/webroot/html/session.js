// The web session of the pages that act on the controller. A page asks for its session first:
// without one (or once it has ended) it goes to the log-in page, which brings it back here. Every
// post sends the session's token and a form body; the user and the Log off button show top right.
'use strict';
const Session = (() => {
  let leaving = false;  // once: the page's other requests may find the session gone too
  const toLogin = () => {
    if (leaving) return;
    leaving = true;
    location.href = '/html/login.htm?next=' + encodeURIComponent(location.pathname + location.search);
  };
  // A page the browser brings back as it was left (Back after a log-off) would show what it showed
  // then, under a session that may have ended since: it is loaded anew, and so asks again.
  window.addEventListener('pageshow', (e) => { if (e.persisted) location.reload(); });
  const ready = fetch('/auth/state', { cache: 'no-store' }).then((r) => r.json()).then((s) => {
    if (!s.user) {
      toLogin();
      return new Promise(() => {});  // nothing of the page goes on
    }
    return s;
  });
  // A refusal for the session's level ('refused' on the document: the shell's pages say so).
  const checked = (r) => {
    if (r.status === 401) toLogin();
    else if (r.status === 403) {
      r.clone().text().then((t) => {
        if (t.startsWith('not for this access level')) document.dispatchEvent(new Event('refused'));
      }).catch(() => {});
    }
    return r;
  };
  // The controller gone (a request that found no server): the page says so ('controllergone' on
  // the document) and its requests wait until a probe every two seconds finds it again
  // ('controllerback'); a controller started anew knows no session, so the page logs in again.
  let down = null;
  const lost = () => {
    if (down) return down;
    document.dispatchEvent(new Event('controllergone'));
    down = new Promise((resolve) => {
      const probe = () => fetch('/auth/state', { cache: 'no-store' }).then((r) => r.json()).then((s) => {
        down = null;
        document.dispatchEvent(new Event('controllerback'));
        if (!s.user) toLogin();
        resolve();
      }).catch(() => setTimeout(probe, 2000));
      setTimeout(probe, 2000);
    });
    return down;
  };
  const guarded = (send) => (down || Promise.resolve()).then(send).catch((e) => {
    if (!(e instanceof TypeError)) throw e;
    return lost().then(() => { throw e; });
  });
  // A read: a GET whose query only chooses what is read.
  const get = (url) => ready.then(() => guarded(() => fetch(url, { cache: 'no-store' }))).then(checked);
  // A change: the fields posted as a form with the session's token.
  const post = (url, fields) => ready.then((s) => guarded(() => fetch(url, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded', 'X-Session-Token': s.token },
    body: new URLSearchParams(fields || {}).toString(),
  }))).then(checked);
  const logout = () => post('/auth/logout').finally(toLogin);
  const showUser = (s) => {
    const bar = document.createElement('div');
    bar.id = 'session';
    bar.style.cssText = 'position:fixed;right:0.5em;top:0.3em;font:12px sans-serif;z-index:10';
    const who = document.createElement('span');
    who.id = 'sessionuser';
    who.textContent = s.account + ' (' + s.access + ') ';
    const b = document.createElement('button');
    b.id = 'logoff';
    b.textContent = 'Log off';
    b.addEventListener('click', logout);
    bar.append(who, b);
    document.body.appendChild(bar);
  };
  ready.then((s) => {
    if (document.body) showUser(s);
    else document.addEventListener('DOMContentLoaded', () => showUser(s));
  });
  return { ready, get, post, logout, isDown: () => !!down };
})();
