// The figures' browser (bare-chromium.js): the first frame timed in tabs left alone. The
// figures are not run by the tests; this keeps the way they are taken working.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');
const { launchBare } = require('./bare-chromium.js');

test('a tab left alone times the first frame of a first visit and of a return visit', async () => {
  // Its files are kept in the cache: a first visit must empty it.
  const server = await support.servePython();
  const browser = await launchBare();
  try {
    // A cold load rejects if the page came from the cache instead of the network, and
    // every load rejects if the page never marks what it is timed by.
    for (const cached of [false, false, true])
      await browser.entryTime(server.url, 'gavchik-first-frame', cached);
    await assert.rejects(browser.entryTime(server.url, 'gavchik-no-such-mark', true),
                         /gavchik-no-such-mark/);
  } finally {
    await browser.close();
    server.close();
  }
});
