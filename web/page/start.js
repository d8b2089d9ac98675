// The first thing the page runs, from its head: the game's module is fetched and compiled
// while the browser still reads and lays out the page; page.js instantiates it.
'use strict';

window.gavchikCode = WebAssembly.compileStreaming(fetch('gavchik.wasm')).catch(() =>
  // A host that serves .wasm under another type than application/wasm: the same module,
  // compiled from its bytes once they are all in.
  fetch('gavchik.wasm')
    .then((response) => {
      if (!response.ok) throw new Error(`gavchik.wasm: HTTP ${response.status}`);
      return response.arrayBuffer();
    })
    .then((bytes) => WebAssembly.compile(bytes)),
);
