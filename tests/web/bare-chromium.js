// Debian's Chromium driven by hand over its DevTools pipe, for the first-frame figures.
// Puppeteer attaches to every tab it opens and has it report each request, frame and
// console line while it loads; on this machine that made a new tab's first frame a median
// 59 ms later than in a tab left alone. Here a tab is attached only long enough to send it
// on its way, and again once it has drawn, to read its timeline.
'use strict';

const { spawn } = require('node:child_process');
const { setTimeout: sleep } = require('node:timers/promises');
const support = require('./support.js');

async function launchBare() {
  const profile = support.freshProfile();
  const flags = [`--user-data-dir=${profile.dir}`, '--remote-debugging-pipe'];
  // The browser reads commands from its descriptor 3 and answers on 4, each message a
  // JSON text ended by a NUL.
  const child = spawn(support.chromium, [...support.chromiumFlags, ...flags, 'about:blank'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'],
  });
  const pending = new Map();
  let lastId = 0;
  let gone = null;
  let unread = Buffer.alloc(0);
  child.stdio[4].on('data', (chunk) => {
    unread = Buffer.concat([unread, chunk]);
    for (let end = unread.indexOf(0); end >= 0; end = unread.indexOf(0)) {
      const message = JSON.parse(unread.subarray(0, end).toString('utf8'));
      unread = unread.subarray(end + 1);
      // Events carry no id: nothing here asks for any.
      const waiter = pending.get(message.id);
      if (!waiter) continue;
      pending.delete(message.id);
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
    }
  });
  // A write to a browser that has gone fails; its exit rejects whatever waits.
  child.stdio[3].on('error', () => {});
  child.on('exit', (code, signal) => {
    gone = new Error(`chromium ended (${signal || code})`);
    for (const waiter of pending.values()) waiter.reject(gone);
    pending.clear();
  });

  function send(method, params = {}, sessionId = undefined) {
    if (gone) return Promise.reject(gone);
    const id = ++lastId;
    return new Promise((resolve, reject) => {
      pending.set(id, { method, resolve, reject });
      child.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    });
  }

  // Navigation to the first entry `name` in the performance timeline of a new tab opened
  // at `url`, in ms. Unless `cached`, the browser's cache is emptied first.
  async function entryTime(url, name, cached) {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    try {
      const opener = await send('Target.attachToTarget', { targetId, flatten: true });
      if (!cached) {
        await send('Network.clearBrowserCache', {}, opener.sessionId);
        // The site's service worker keeps its own copy: a first visit comes without it.
        const origin = new URL(url).origin;
        await send('Storage.clearDataForOrigin', { origin, storageTypes: 'service_workers,cache_storage' }, opener.sessionId);
      }
      // A player's new tab is ready, and the disk at rest, long before an address is
      // typed into it.
      await sleep(500);
      await send('Runtime.evaluate', { expression: `location.href = ${JSON.stringify(url)}` }, opener.sessionId);
      await send('Target.detachFromTarget', { sessionId: opener.sessionId });
      // Attached again only once the page has had time to draw: a session on the tab any
      // sooner would be the watching that this avoids.
      await sleep(1000);
      const reader = await send('Target.attachToTarget', { targetId, flatten: true });
      // With the time, how many bytes the page itself came over the network in: none if
      // the cache served it.
      const read = `[performance.getEntriesByName(${JSON.stringify(name)}).map((e) => e.startTime)[0],
                     performance.getEntriesByType('navigation')[0].transferSize]`;
      const [time, transferred] = await support.until(
        `${name} in ${url}`,
        async () => {
          const answer = await send('Runtime.evaluate', { expression: read, returnByValue: true }, reader.sessionId);
          return typeof answer.result.value[0] === 'number' && answer.result.value;
        },
        10000,
      );
      if (!cached && transferred === 0) throw new Error(`${url}: came from the cache`);
      return time;
    } finally {
      await send('Target.closeTarget', { targetId });
    }
  }

  async function close() {
    if (!gone) {
      const ended = new Promise((resolve) => child.once('exit', resolve));
      await send('Browser.close').catch(() => {});
      await ended;
    }
    profile.remove();
  }

  return { entryTime, close };
}

module.exports = { launchBare };
