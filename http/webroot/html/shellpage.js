// What every page of the shell shares: its title after the display window's (the store and the
// controller's name), so that the controller's and each unit's pages can be told apart, and the
// notice that the controller is gone while its requests wait for it to come back.
'use strict';
(function () {
  const own = document.title;
  let goneText = '';
  const notice = document.createElement('div');
  notice.id = 'gone';
  notice.style.cssText = 'display:none;position:fixed;left:0;right:0;top:0;padding:0.6em;background:#a00;color:#fff;' +
    'font:bold 16px sans-serif;text-align:center;z-index:20';
  document.addEventListener('DOMContentLoaded', () => document.body.appendChild(notice));
  const read = () => Session.get('/shell/lcdwin').then((r) => r.json()).then((s) => {
    goneText = s.goneText;
    if (s.title && !document.documentElement.dataset.ownTitle) document.title = s.title + ' - ' + own;
  }).catch(() => {});
  read();
  document.addEventListener('controllergone', () => {
    notice.textContent = goneText;
    notice.style.display = 'block';
    document.body.classList.add('gone');
  });
  document.addEventListener('controllerback', () => {
    notice.style.display = 'none';
    document.body.classList.remove('gone');
    read();
  });
})();
