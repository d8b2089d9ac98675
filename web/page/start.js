// The first thing the page runs, from its head: the game's module is fetched and compiled
// while the browser still reads and lays out the page; page.js instantiates it.
'use strict';

window.gavchikCode = fetch('gavchik.wasm').then((response) => {
  if (!response.ok) throw new Error(`gavchik.wasm: HTTP ${response.status}`);
  // Compiled as it arrives where the host says what it is; from a host that serves .wasm
  // under another type, from its bytes once they are all in (the browser would refuse to
  // stream it).
  const type = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
  return type === 'application/wasm'
    ? WebAssembly.compileStreaming(response)
    : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
});
