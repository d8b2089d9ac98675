// The first thing the page runs, from its head: the game's module is fetched and compiled
// while the browser still reads and lays out the page; page.js instantiates it.
'use strict';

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

window.gavchikCode = window.gavchikCompile('gavchik.wasm');
