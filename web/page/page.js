// The page around the game's module: the canvas, the menu, the boxes, the hint, the
// input, the game's passes and draws, and the hooks window.gavchik offers to tests and
// tools.
'use strict';

(() => {
  // The message box's caption is the program's title, taken from its file name as the
  // desktop does: gavchik.js.
  const kBoxCaption = 'gavchik';
  // Below the pointer's tip, clear of the arrow, as desktop hints sit.
  const kHintBelow = 20;
  const cursors = ['default', 'crosshair', 'pointer'];

  const options = new URLSearchParams(location.search);
  // ?replay: no live game, only the replay hook. ?hold: the live game shows its first
  // frame and waits for gavchik.resume() (tests compare that frame).
  const replayOnly = options.has('replay');
  const windowEl = document.getElementById('window');
  const canvas = document.getElementById('scene');
  const context = canvas.getContext('2d', { alpha: false });
  const hintEl = document.getElementById('hint');
  const menuButton = document.getElementById('menu-game');
  const menuItems = document.getElementById('menu-game-items');
  const exitItem = document.getElementById('menu-exit');

  let game = null; // the module, once it runs
  let scale = 1;
  let clientWidth = canvas.width;
  let clientHeight = canvas.height;
  let held = options.has('hold');
  let ended = false;
  let drawn = false;
  const boxes = []; // the open dialogs, the lowest first

  // The largest whole scale at which the client area fits the browser's window.
  function fit() {
    const top = canvas.getBoundingClientRect().top + window.scrollY;
    const spareWidth = document.documentElement.clientWidth - 2 * canvas.offsetLeft;
    const spareHeight = window.innerHeight - top - 8;
    scale = Math.max(1, Math.floor(Math.min(spareWidth / clientWidth, spareHeight / clientHeight)));
    canvas.style.width = `${clientWidth * scale}px`;
    canvas.style.height = `${clientHeight * scale}px`;
  }

  function closeMenu() {
    menuItems.hidden = true;
    menuButton.setAttribute('aria-expanded', 'false');
  }

  // The module's calls into the page (web/shell/bridge.js).
  const page = {
    // The picture changed: it is drawn in the next animation frame, once however many
    // passes ran before it. A hidden tab gets no frames and draws when it shows again.
    changed() {
      requestAnimationFrame(() => {
        if (game && !ended) game._gavchik_draw();
      });
    },
    draw(heap, rgba, stride, height, x, y, w, h) {
      const pixels = new Uint8ClampedArray(heap.buffer, rgba, stride * height * 4);
      context.putImageData(new ImageData(pixels, stride, height), 0, 0, x, y, w, h);
      if (!drawn) {
        drawn = true;
        performance.mark('gavchik-first-frame');
      }
    },
    resize(width, height) {
      clientWidth = width;
      clientHeight = height;
      canvas.width = width;
      canvas.height = height;
      fit();
    },
    openBox(text, isError) {
      const dialog = document.createElement('dialog');
      dialog.className = isError ? 'box error' : 'box';
      dialog.innerHTML =
        '<div class="caption"><span></span><button type="button" aria-label="Закрыть">×</button></div>' +
        '<div class="body"><div class="icon"></div><p class="text"></p></div>' +
        '<div class="buttons"><button type="button" class="ok" autofocus>OK</button></div>';
      dialog.querySelector('.caption span').textContent = kBoxCaption;
      const paragraph = dialog.querySelector('.text');
      // A carriage return in the text starts a new line.
      text.split(/\r\n|\r|\n/).forEach((line, i) => {
        if (i > 0) paragraph.append(document.createElement('br'));
        paragraph.append(line);
      });
      for (const button of dialog.querySelectorAll('button'))
        button.addEventListener('click', () => dialog.close());
      // Escape closes the dialog by itself: it is the box's cancel button. Only the
      // topmost can be answered; the game hears of it at once, not a frame later.
      dialog.addEventListener('close', () => {
        dialog.remove();
        if (ended || boxes[boxes.length - 1] !== dialog) return;
        boxes.pop();
        schedule(game._gavchik_dismiss());
      });
      closeMenu();
      document.body.append(dialog);
      dialog.showModal();
      boxes.push(dialog);
    },
    cursor(shape) {
      canvas.style.cursor = cursors[shape] || 'default';
    },
    hint(visible, text, x, y) {
      hintEl.hidden = !visible;
      if (!visible) return;
      hintEl.textContent = text;
      hintEl.style.left = `${x * scale}px`;
      hintEl.style.top = `${y * scale + kHintBelow}px`;
    },
    ended() {
      ended = true;
      schedule(-1);
      for (const dialog of boxes.splice(0)) dialog.close();
      hintEl.hidden = true;
      closeMenu();
      windowEl.hidden = true;
      const notice = document.getElementById('ended');
      notice.hidden = false;
      notice.querySelector('button').focus();
    },
  };

  // The game's passes come at its own pace, not the display's: one timer, set for the
  // moment the next pass has something to do, as the module tells after every pass and
  // every input (`wait` ms; -1 while only input can change anything). In a hidden tab the
  // browser slows the timer down, and the clock lets no ticks pile up.
  let passTimer = 0;
  function schedule(wait) {
    clearTimeout(passTimer);
    passTimer = 0;
    if (!game || held || ended || wait < 0) return;
    passTimer = setTimeout(pass, wait);
  }

  // One pass of the game: every tick due by now.
  function pass() {
    passTimer = 0;
    if (game && !held && !ended) schedule(game._gavchik_pass());
  }

  // Under a box the window takes no input.
  function accepting() {
    return game && !ended && !held && boxes.length === 0;
  }

  function gamePoint(event) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - r.left) / scale), Math.floor((event.clientY - r.top) / scale)];
  }

  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    closeMenu();
    if (!accepting()) return;
    if (event.button === 0) {
      // The game holds the mouse until the release, wherever it happens.
      canvas.setPointerCapture(event.pointerId);
      schedule(game._gavchik_press(...gamePoint(event)));
    } else {
      schedule(game._gavchik_hide_hint());
    }
  });
  canvas.addEventListener('pointerup', (event) => {
    if (event.button === 0 && accepting()) schedule(game._gavchik_release(...gamePoint(event)));
  });
  // A touch the browser takes back (a gesture) clicks nothing.
  canvas.addEventListener('pointercancel', () => {
    if (accepting()) schedule(game._gavchik_release(-1, -1));
  });
  canvas.addEventListener('pointermove', (event) => {
    if (accepting()) schedule(game._gavchik_move(...gamePoint(event)));
  });
  // Off the client area: the game hears of a move outside, which ends any hint.
  canvas.addEventListener('pointerleave', (event) => {
    if (event.buttons === 0 && accepting()) schedule(game._gavchik_move(-1, -1));
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('keydown', () => {
    if (accepting()) schedule(game._gavchik_hide_hint());
  });

  menuButton.addEventListener('click', () => {
    const open = menuItems.hidden;
    menuItems.hidden = !open;
    menuButton.setAttribute('aria-expanded', String(open));
    if (open) exitItem.focus();
  });
  exitItem.addEventListener('click', () => {
    closeMenu();
    if (accepting()) schedule(game._gavchik_choose_exit());
  });
  document.addEventListener('pointerdown', (event) => {
    if (!menuButton.parentElement.contains(event.target)) closeMenu();
  });
  menuItems.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      closeMenu();
      menuButton.focus();
    }
  });
  document.getElementById('again').addEventListener('click', () => location.reload());
  window.addEventListener('resize', fit);

  // A module's heap, checked: a failed allocation would otherwise hand out address 0,
  // and the copy into it would overwrite the start of that module's memory.
  function allocate(module, size) {
    const at = module._malloc(size);
    if (!at) throw new Error('out of memory');
    return at;
  }

  function runReplay(replayer, script) {
    const bytes = new TextEncoder().encode(String(script));
    const at = allocate(replayer, bytes.length + 1);
    let code;
    try {
      replayer.HEAPU8.set(bytes, at);
      code = replayer._gavchik_replay(at, bytes.length);
    } finally {
      replayer._free(at);
    }
    const result = replayer._gavchik_result();
    const size = replayer._gavchik_result_size();
    const text = new TextDecoder().decode(replayer.HEAPU8.subarray(result, result + size));
    if (code !== 0) throw new Error(text.replace(/\n$/, ''));
    return text;
  }

  // Runs a module's Emscripten code (`create`) on the module that `code`, a compile as
  // start.js does it, resolves to; resolves to the running module. A failure anywhere on
  // the way rejects.
  function runModule(create, code, options) {
    return new Promise((resolve, reject) => {
      create({
        ...options,
        // What the module says on standard error is a fault: the console shows it as one.
        printErr: (text) => console.error(text),
        instantiateWasm(imports, receive) {
          code
            .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled)))
            .catch(reject);
          return {};
        },
      }).then(resolve, reject);
    });
  }

  // The replay hook's module, fetched when the first replay is asked for: a visit does not
  // wait for it. A load that failed is tried again at the next replay.
  let replayerLoad = null;
  function replayer() {
    if (!replayerLoad) {
      const code = window.gavchikCompile('gavchik-replay.wasm');
      // Its failure is told through the load below, once the script is in.
      code.catch(() => {});
      replayerLoad = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'gavchik-replay.js';
        script.onload = resolve;
        script.onerror = () => reject(new Error('gavchik-replay.js: not loaded'));
        document.head.append(script);
      }).then(() => runModule(window.createGavchikReplay, code, {}));
      replayerLoad.catch(() => {
        replayerLoad = null;
      });
    }
    return replayerLoad;
  }

  function showIcon() {
    const at = game._gavchik_icon();
    const icon = document.createElement('canvas');
    icon.width = icon.height = 32;
    const pixels = new Uint8ClampedArray(game.HEAPU8.buffer.slice(at, at + 32 * 32 * 4));
    icon.getContext('2d').putImageData(new ImageData(pixels, 32, 32), 0, 0);
    document.querySelector('link[rel="icon"]').href = icon.toDataURL('image/png');
  }

  fit();
  // A page opened for replays fetches the replay module at once.
  if (replayOnly) replayer();
  // The module compiled from the head (start.js) is instantiated here.
  const ready = runModule(window.createGavchik, window.gavchikCode, { page }).then((module) => {
    performance.mark('gavchik-module-ready');
    game = module;
    if (replayOnly) {
      windowEl.hidden = true;
      document.getElementById('replay-only').hidden = false;
    } else {
      schedule(game._gavchik_start());
    }
    // After the first frame: the icon can wait.
    showIcon();
  });

  window.gavchik = {
    // Resolves once the module runs (and the live game with it, unless ?replay).
    ready,
    // Runs a replay script on its own virtual clock: what gavchik-replay prints on
    // standard output, or a rejection with its `line N: ...` message.
    replay(script) {
      return replayer().then((module) => runReplay(module, script));
    },
    // The live game's state, as a replay `dump` line prints it (null once it has ended).
    state() {
      if (!game || ended) return null;
      const text = game.UTF8ToString(game._gavchik_live_state());
      return text ? JSON.parse(text) : null;
    },
    // The live game's clock: the millisecond its last pass ran to (-1: no live game).
    time() {
      return game && !ended ? game._gavchik_live_time() : -1;
    },
    // Stops the live game (its passes, its clock and its input) until resume(), and
    // tells at which millisecond the picture on the canvas stands: what changed since the
    // last animation frame is drawn at once.
    hold() {
      held = true;
      schedule(-1);
      if (!game) return -1;
      if (!ended) game._gavchik_draw();
      return game._gavchik_live_time();
    },
    resume() {
      held = false;
      if (game && !ended) schedule(game._gavchik_next_wake());
    },
    scale() {
      return scale;
    },
    // The live game's client area drawn afresh: its size and RGB bytes, row by row.
    frame() {
      return image((size) => game._gavchik_live_frame(size));
    },
    // Picture element ImageN as the page draws it: its size and RGB bytes, row by row.
    picture(n) {
      return image((size) => game._gavchik_picture(n, size));
    },
  };

  function image(make) {
    const size = allocate(game, 8);
    try {
      const at = make(size);
      const width = game.HEAP32[size >> 2];
      const height = game.HEAP32[(size >> 2) + 1];
      return { width, height, rgb: Array.from(game.HEAPU8.subarray(at, at + width * height * 3)) };
    } finally {
      game._free(size);
    }
  }
})();
