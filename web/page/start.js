// The first thing the page runs, from its head: it lets a waiting version of the site take
// over, then fetches and compiles the game's module and loads its glue (gavchik.js) while
// the browser still reads and lays out the page; page.js instantiates it.
'use strict';

// A newer version of the site, installed by the service worker (sw.js) during an earlier
// visit, waits until no page of the older one is left. When this page is the only one, it
// asks that version to take over and loads again from it, so that the player gets the new
// version at this load and never files of two. It asks before the page fetches anything:
// Chromium stops the old version's worker to change over, and a request arriving while it
// stops starts it again and sets the change aside until the old worker has been idle for
// a while, which could reload the page in the middle of a game. The manifest's icons,
// which the browser fetches by itself, are asked for after, too.
function takeOver() {
  const workers = navigator.serviceWorker;
  if (!workers || !workers.controller) return Promise.resolve();
  return workers
    .getRegistration()
    .then((registration) => {
      const waiting = registration && registration.waiting;
      if (!waiting) return undefined;
      return new Promise((resolve) => {
        workers.addEventListener('controllerchange', () => location.reload());
        // A worker that does not answer, or a change that does not come, leaves this page
        // on the version it has; a change after that reloads it.
        setTimeout(resolve, 3000);
        const channel = new MessageChannel();
        // false: another page of the old version is open, and goes on with its files.
        channel.port1.onmessage = (event) => event.data || resolve();
        waiting.postMessage('take-over', [channel.port2]);
      });
    })
    .catch(() => {});
}

// Settles once the page stays on the version of the site that serves it.
window.gavchikSite = takeOver();

// A module of the site, fetched and compiled: as it arrives where the host says what it
// is; from a host that serves .wasm under another type, from its bytes once they are all
// in (the browser would refuse to stream it). page.js fetches the replay hook's module the
// same way, when it is first asked for.
window.gavchikCompile = (file) =>
  fetch(file).then((response) => {
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
    return type === 'application/wasm'
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });

window.gavchikCode = window.gavchikSite.then(() => window.gavchikCompile('gavchik.wasm'));
// The module's glue: it defines createGavchik.
window.gavchikGlue = window.gavchikSite.then(
  () =>
    new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'gavchik.js';
      script.onload = resolve;
      script.onerror = () => reject(new Error('gavchik.js: not loaded'));
      document.head.append(script);
    }),
);
window.gavchikSite.then(() => {
  for (const [rel, href] of [
    ['manifest', 'manifest.webmanifest'],
    ['apple-touch-icon', 'icon-192.png'],
  ]) {
    const link = document.createElement('link');
    link.rel = rel;
    link.href = href;
    document.head.append(link);
  }
});
