// Helpers of the browser tests: failing with a message, a free port outside 8080..8480, and
// polling for a state until the test's deadline.
'use strict';
const net = require('net');

function fail(msg) {
  console.error('FAIL: ' + msg);
  process.exitCode = 1;
  throw new Error(msg);
}

// A port the system hands out (never one of 8080..8480).
function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const p = s.address().port;
      s.close(() => (p >= 8080 && p <= 8480 ? freePort().then(resolve, reject) : resolve(p)));
    });
    s.on('error', reject);
  });
}

// until(what, fn): polls fn every 100 ms until it answers a true value (returned), failing the
// test when the deadline (ms since 1970) has passed.
function makeUntil(deadline) {
  return async function until(what, fn) {
    for (;;) {
      const v = await fn();
      if (v) return v;
      if (Date.now() > deadline) fail('timed out waiting for ' + what);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
}

module.exports = { fail, freePort, makeUntil };
