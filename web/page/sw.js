// The site's service worker: it keeps one version of the site, all its files, in a cache
// of that version's name, so that an installed or revisited page plays offline. The build
// (ServiceWorker.cmake) writes in the version and every file's SHA-256.
//
// A version never mixes with another: it is installed only once every one of its files
// has come in with the hash written here (a host caught halfway through an upload fails
// the install, which the browser tries again at a later visit); a page is served only
// from the cache of the worker that controls it; and a new worker waits until no page of
// the old one is left, or until a page that opens as the only one asks it to take over
// (start.js), which then loads again from it.
'use strict';

const version = '@GAVCHIK_VERSION@';
const files = @GAVCHIK_FILES@;
const cacheName = `gavchik-${version}`;
const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name) {
  // Past the browser's HTTP cache, which may still hold a file of an older version.
  const response = await fetch(new URL(name, scope), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const hash = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (hash !== files[name]) throw new Error(`${name}: not the file of version ${version}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const names = Object.keys(files);
      // Everything is fetched and checked before anything is stored.
      const responses = await Promise.all(names.map(fetchChecked));
      const cache = await caches.open(cacheName);
      await Promise.all(names.map((name, i) => cache.put(new URL(name, scope), responses[i])));
    })().catch(async (error) => {
      await caches.delete(cacheName);
      throw error;
    }),
  );
});

self.addEventListener('activate', (event) => {
  // No page of an older version is left: their caches go.
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('gavchik-') && k !== cacheName).map((k) => caches.delete(k)))),
  );
});

self.addEventListener('message', (event) => {
  const [answer] = event.ports;
  if (event.data !== 'take-over' || !answer) return;
  // Only when the page that asks (start.js) is the only one: another page of the old
  // version goes on with the old files. The answer tells the page whether to wait for the
  // change or to load what it has.
  event.waitUntil(
    self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((pages) => {
      const alone = pages.length <= 1;
      answer.postMessage(alone);
      // Not waited for: Chromium settles its promise only once this worker is active.
      if (alone) self.skipWaiting();
    }),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && name === '') name = 'index.html';
  if (!Object.hasOwn(files, name)) return;
  // The query (index.html?hold, ?replay) picks no other file.
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(new URL(name, scope)))
      .then((response) => response || fetch(request)),
  );
});
