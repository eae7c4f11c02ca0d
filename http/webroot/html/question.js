// The shell's questions on every open page: the warning of unsaved edits when the program is
// stopped, the state-file dialog that a Yes leads to, the overwrite question, and the error boxes
// of the start-up (OK closes them). Polled every second; the first answer from any page or the
// console counts. A question dies with the controller that asked it: the box closes when the
// controller is gone. A user whose level may not answer sees the question with its buttons greyed
// and a line that says so.
'use strict';
(function () {
  const box = document.createElement('div');
  box.id = 'question';
  box.style.cssText = 'display:none;position:fixed;left:30%;top:20%;background:#d4d0c8;border:2px solid #333;padding:1em;z-index:9;min-width:20em;font-family:sans-serif';
  document.addEventListener('DOMContentLoaded', () => document.body.appendChild(box));
  let shown = '', mayAnswer = true, refusal = '';
  if (typeof ShellPage !== 'undefined') {
    ShellPage.access({ answer: 'POST /shell/question?answer=OK' }).then((a) => {
      mayAnswer = a.may.answer;
      if (!mayAnswer) refusal = ShellPage.refusal(a, 'answering this question needs ' + a.need.answer + '.');
      shown = '';
    }).catch(() => {});
  }
  const send = (fields) => Session.post('/shell/question', fields).then((r) => r.json()).then(show).catch(() => {});
  const button = (text, fields) => {
    const b = document.createElement('button');
    b.textContent = text;
    b.dataset.answer = fields.answer;
    b.disabled = !mayAnswer;
    b.addEventListener('click', () => {
      if (fields.answer === 'form') send({ answer: box.querySelector('.name').value, desc: box.querySelector('.desc').value });
      else send(fields);
    });
    return b;
  };
  function show(q) {
    const key = JSON.stringify(q);
    if (key === shown) return;
    shown = key;
    box.innerHTML = '';
    box.dataset.step = q.step;
    if (q.step === 'none') { box.style.display = 'none'; return; }
    box.style.display = 'block';
    const h = document.createElement('h3');
    h.textContent = q.caption;
    box.appendChild(h);
    for (const l of q.lines) { const p = document.createElement('p'); p.textContent = l; box.appendChild(p); }
    if (q.step === 'warn' || q.step === 'initwarn') { box.appendChild(button('Yes', { answer: 'Yes' })); box.appendChild(button('No', { answer: 'No' })); }
    if (q.step === 'notice') box.appendChild(button(q.ok, { answer: 'OK' }));
    if (q.step === 'overwrite') { box.appendChild(button('OK', { answer: 'OK' })); box.appendChild(button('Cancel', { answer: 'Cancel' })); }
    if (q.step === 'name' || q.step === 'desc') {
      box.insertAdjacentHTML('beforeend', '<p>File Name: <input class="name" maxlength="8" style="text-transform:lowercase"></p>' +
        '<p>Description: <input class="desc" maxlength="30"></p>');
      box.appendChild(button('OK', { answer: 'form' }));
      box.appendChild(button('Cancel', { answer: 'Cancel' }));
      if (q.error) { const e = document.createElement('p'); e.className = 'error'; e.textContent = q.errorCaption + ': ' + q.error; box.appendChild(e); }
    }
    if (!mayAnswer) { const p = document.createElement('p'); p.className = 'refused'; p.textContent = refusal; box.appendChild(p); }
  }
  document.addEventListener('controllergone', () => show({ step: 'none' }));
  (function again() {
    Session.get('/shell/question').then((r) => r.json()).then(show).catch(() => {}).finally(() => setTimeout(again, 1000));
  })();
})();
