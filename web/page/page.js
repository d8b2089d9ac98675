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
  context.imageSmoothingEnabled = false;
  const hintEl = document.getElementById('hint');
  const menuButton = document.getElementById('menu-game');
  const menuItems = document.getElementById('menu-game-items');
  const exitItem = document.getElementById('menu-exit');
  const newItem = document.getElementById('menu-new');
  const pauseItem = document.getElementById('menu-pause');
  const guideItem = document.getElementById('menu-guide');
  const pauseButton = document.getElementById('pause');
  const pauseSign = document.getElementById('pause-sign');
  const guideToggle = document.getElementById('guide-toggle');
  const guidePanel = document.getElementById('guide');
  const endedNotice = document.getElementById('ended');
  const keptNotice = document.getElementById('kept-notice');
  const continueDialog = document.getElementById('continue-dialog');
  const newGameDialog = document.getElementById('new-game-dialog');
  const languagesEl = document.getElementById('languages');

  let game = null; // the module, once it runs
  let hintText = ''; // the hint shown, in the game's Russian
  let scale = 1; // CSS pixels to a game pixel: a whole number of device pixels
  let clientWidth = canvas.width;
  let clientHeight = canvas.height;
  let held = options.has('hold');
  let ended = false; // the window closed (ВЫХОД): nothing of the game runs until a new one
  let paused = false;
  let drawn = false;
  const boxes = []; // the open dialogs, the lowest first

  // The client area with the statistics open: fitted for from the start, so that opening
  // them never changes the scale.
  const kWideWidth = 252;

  // The largest scale at which the client area, widened too, fits the screen: a whole
  // number of device pixels to a game pixel, so that at any device pixel ratio every game
  // pixel is an even square, and the canvas starts on a device pixel. The rest of the page
  // around the canvas (the body's padding, the heading, the menu bar, the window's frame)
  // is measured as laid out.
  function fit() {
    if (windowEl.hidden) return;
    const ratio = window.devicePixelRatio || 1;
    const px = (element, ...names) => names.reduce((sum, name) => sum + (parseFloat(getComputedStyle(element)[name]) || 0), 0);
    const body = document.body;
    const heading = document.querySelector('h1');
    const win = windowEl.getBoundingClientRect();
    const box = canvas.getBoundingClientRect();
    // The window's frame, not the canvas's place in it: the menu bar may be the wider.
    const aroundWidth =
      px(body, 'paddingLeft', 'paddingRight') +
      px(windowEl, 'borderLeftWidth', 'borderRightWidth', 'paddingLeft', 'paddingRight');
    const aroundHeight =
      px(body, 'paddingTop', 'paddingBottom') +
      (heading.offsetParent ? heading.offsetHeight + px(heading, 'marginTop', 'marginBottom') : 0) +
      win.height -
      box.height;
    const spareWidth = document.documentElement.clientWidth - aroundWidth;
    const spareHeight = window.innerHeight - aroundHeight;
    const devicePixels = Math.max(
      1,
      Math.floor(Math.min((spareWidth * ratio) / Math.max(clientWidth, kWideWidth), (spareHeight * ratio) / clientHeight)),
    );
    scale = devicePixels / ratio;
    canvas.style.width = `${(clientWidth * devicePixels) / ratio}px`;
    canvas.style.height = `${(clientHeight * devicePixels) / ratio}px`;
    // Centred, the canvas may start between device pixels: the window moves right and down
    // by the rest of one.
    windowEl.style.left = windowEl.style.top = '0px';
    const at = canvas.getBoundingClientRect();
    const nudge = (v) => (Math.ceil(v * ratio - 1e-3) - v * ratio) / ratio;
    windowEl.style.left = `${nudge(at.left)}px`;
    windowEl.style.top = `${nudge(at.top)}px`;
  }

  // Another device pixel ratio (the page zoomed, the window on another screen) refits.
  function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => {
      fit();
      watchRatio();
    }, { once: true });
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
      context.imageSmoothingEnabled = false; // a new size resets it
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
      fillBox(dialog, text);
      // While paused the game takes no answer either.
      for (const button of dialog.querySelectorAll('button'))
        button.addEventListener('click', () => paused || dialog.close());
      dialog.addEventListener('cancel', (event) => paused && event.preventDefault());
      // Escape closes the dialog by itself: it is the box's cancel button. Only the
      // topmost can be answered; the game hears of it at once, not a frame later.
      dialog.addEventListener('close', () => {
        dialog.remove();
        if (ended || boxes[boxes.length - 1] !== dialog) return;
        boxes.pop();
        schedule(game._gavchik_dismiss());
        offerAgain();
      });
      closeMenu();
      nameBox(dialog, isError);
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
      hintText = text;
      hintEl.textContent = withKey(text);
      hintEl.style.left = `${x * scale}px`;
      hintEl.style.top = `${y * scale + kHintBelow}px`;
    },
    // The window closed (ВЫХОД): the game is kept to be continued, unless it had ended.
    ended() {
      ended = true;
      schedule(-1);
      closeBoxes();
      hintEl.hidden = true;
      closeMenu();
      windowEl.hidden = true;
      keepNow(true);
      endedNotice.hidden = false;
      endedNotice.querySelector('button').focus();
    },
  };

  // The game's passes come at its own pace, not the display's: one timer, set for the
  // moment the next pass has something to do, as the module tells after every pass and
  // every input (`wait` ms; -1 while only input can change anything). In a hidden tab the
  // browser slows the timer down, and the clock lets no ticks pile up.
  let passTimer = 0;
  // What a screen reader is shown follows input at once, and the game's own passes within
  // a quarter of a second: asking the module whether anything changed costs more than the
  // pass itself, 25 times a second. The facts it announces last seconds, not passes.
  const kAccessEvery = 250;
  let accessLooked = -Infinity;
  // After every pass and input the kept game may be due to be written too.
  function schedule(wait, byPass = false) {
    keepLater();
    const now = performance.now();
    if (!byPass || wait < 0 || now - accessLooked >= kAccessEvery) {
      accessLooked = now;
      showAccess();
    }
    clearTimeout(passTimer);
    passTimer = 0;
    if (!game || held || ended || wait < 0) return;
    passTimer = setTimeout(pass, wait);
  }

  // One pass of the game: every tick due by now.
  function pass() {
    passTimer = 0;
    if (game && !held && !ended) schedule(game._gavchik_pass(), true);
  }

  // Under a box the window takes no input.
  function accepting() {
    return game && !ended && !held && !paused && boxes.length === 0 && !continueDialog.open && !newGameDialog.open;
  }

  function gamePoint(event) {
    const r = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - r.left) * canvas.width) / r.width),
      Math.floor(((event.clientY - r.top) * canvas.height) / r.height),
    ];
  }

  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    closeMenu();
    canvas.focus({ preventScroll: true });
    if (!accepting()) return;
    if (event.button === 0) {
      // The game holds the mouse until the release, wherever it happens.
      canvas.setPointerCapture(event.pointerId);
      if (event.pointerType === 'touch') touchDown(event);
      else schedule(game._gavchik_press(...gamePoint(event)));
    } else {
      schedule(game._gavchik_hide_hint());
    }
  });
  canvas.addEventListener('pointerup', (event) => {
    if (touch && touch.id === event.pointerId) touchUp(event);
    else if (event.button === 0 && accepting()) schedule(game._gavchik_release(...gamePoint(event)));
  });
  // A touch the browser takes back (a gesture) clicks nothing.
  canvas.addEventListener('pointercancel', () => {
    if (touch) {
      clearTimeout(touch.timer);
      touch = null;
    } else if (accepting()) {
      schedule(game._gavchik_release(-1, -1));
    }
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
    if (open) newItem.focus();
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
  // ---- Pause, the kept game, a new game, the keys, the guide and touch hints ----

  const kKept = 'gavchik.game'; // the game in progress, as the module keeps it
  const kKeptAside = 'gavchik.game.damaged'; // a kept game that could not be continued
  const kGuideSeen = 'gavchik.guide.seen';
  const kLongPress = 500; // a finger held this long shows the hint, and clicks nothing
  // The keys of the game by their number in the module's GameKey: the arrows move the
  // aim, Space and Enter shoot; 1 to 5 come from the module (gavchik_digit_key).
  const kAimKeys = { ArrowLeft: 5, ArrowRight: 6, ArrowUp: 7, ArrowDown: 8, ' ': 9, Enter: 9 };
  // The hints name the key of their action; the game's own texts stay as they are.
  const kHintKeys = { КОРМИТЬ: '1', СПАТЬ: '2', ЛЕЧИТЬ: '3', Играть: '4' };

  // `text` is the game's Russian, shown in the page's language.
  function withKey(text) {
    const shown = tr(text);
    return kHintKeys[text] ? `${shown} (${kHintKeys[text]})` : shown;
  }

  // localStorage, where the browser lets the page have it: a game that cannot be kept
  // still plays.
  function store(action) {
    try {
      return action(window.localStorage);
    } catch (e) {
      return null;
    }
  }

  // Whether the stored kept game is there: when the game ends it is removed once.
  let keptStored = false;
  let keptTimer = 0;

  // Writes the kept game whole if it changed (`always`: as it stands, when the game
  // stops), or removes it once the game has ended.
  function keepNow(always = false) {
    clearTimeout(keptTimer);
    keptTimer = 0;
    if (!game || replayOnly) return;
    if (game._gavchik_game_ended()) {
      if (keptStored) store((s) => s.removeItem(kKept));
      keptStored = false;
    } else if (always === true || game._gavchik_kept_due() >= 0) {
      const text = game.UTF8ToString(game._gavchik_kept_text());
      keptStored = store((s) => (s.setItem(kKept, text), true)) || keptStored;
    }
  }

  // After input the kept game is written, at most once a second (the module says when).
  function keepLater() {
    if (!game || replayOnly || keptTimer) return;
    const ended = game._gavchik_game_ended();
    const due = ended ? (keptStored ? 0 : -1) : game._gavchik_kept_due();
    if (due >= 0) keptTimer = setTimeout(keepNow, due);
  }

  let pausedWhy = ''; // in Russian, shown in the page's language
  function showPaused(why) {
    pausedWhy = why;
    pauseSign.hidden = !paused;
    pauseSign.querySelector('span').textContent = tr(why);
    pauseButton.setAttribute('aria-pressed', String(paused));
    pauseButton.textContent = paused ? tr('Дальше') : tr('Пауза');
    pauseItem.textContent = paused ? tr('Продолжить') : tr('Пауза');
  }

  // While paused the game's clock stands still and it takes no input but the resume,
  // which goes on from the same millisecond.
  function pause(why = 'Пауза') {
    if (!game || ended || replayOnly) return;
    if (!paused) {
      paused = true;
      hintEl.hidden = true;
      schedule(game._gavchik_pause());
      keepNow(true);
    }
    showPaused(why);
  }

  function resume() {
    if (!game || ended || !paused) return;
    if (continueDialog.open) continueDialog.close();
    paused = false;
    showPaused('');
    schedule(game._gavchik_resume());
    canvas.focus({ preventScroll: true });
  }

  function togglePause() {
    if (paused) resume();
    else pause();
  }

  // Boxes of the old game go without an answer: the new form has none of them.
  function closeBoxes() {
    for (const dialog of boxes.splice(0)) dialog.close();
  }

  function newGame() {
    if (!game || replayOnly) return;
    closeBoxes();
    if (continueDialog.open) continueDialog.close();
    if (newGameDialog.open) newGameDialog.close();
    endedNotice.hidden = true;
    windowEl.hidden = false;
    ended = false;
    paused = false;
    showPaused('');
    schedule(game._gavchik_new_game());
    keepNow();
    fit();
    canvas.focus({ preventScroll: true });
  }

  // A game under way is lost by a new one: the player is asked first.
  function askNewGame() {
    closeMenu();
    if (game && !ended && !game._gavchik_game_ended()) newGameDialog.showModal();
    else newGame();
  }

  // Once the ending's box is answered, the ended scene stays and a new game is offered.
  function offerAgain() {
    if (!game || ended || boxes.length > 0 || !game._gavchik_game_ended()) return;
    keepNow();
    endedNotice.hidden = false;
    fit();
  }

  // The kept game, continued where it stood: shown paused, the player chooses.
  function continueKept(text) {
    const bytes = new TextEncoder().encode(text);
    const at = allocate(game, bytes.length + 1);
    let how;
    closeBoxes();
    try {
      game.HEAPU8.set(bytes, at);
      how = game._gavchik_continue(at, bytes.length);
    } finally {
      game._free(at);
    }
    if (how === 0) {
      keptStored = true;
      paused = true;
      showPaused('Пауза');
      continueDialog.showModal();
    } else if (how === 1) {
      store((s) => s.removeItem(kKept)); // it ended: nothing to offer
    } else {
      // Kept aside, not lost: a later version of the page may read it.
      const why = game.UTF8ToString(game._gavchik_continue_why());
      store((s) => {
        s.setItem(kKeptAside, text);
        s.removeItem(kKept);
      });
      keptNoticeText =
        how === 3
          ? 'Сохранённую игру записала более новая версия: она отложена, начата новая игра.'
          : 'Сохранённая игра повреждена: она отложена, начата новая игра.';
      keptNotice.textContent = tr(keptNoticeText);
      keptNotice.title = why;
      keptNotice.hidden = false;
      fit();
    }
    schedule(game._gavchik_next_wake());
  }

  let keptNoticeText = '';
  function startGame() {
    schedule(game._gavchik_start());
    const kept = store((s) => s.getItem(kKept));
    if (kept !== null) continueKept(kept);
    fillGuide();
    if (!store((s) => s.getItem(kGuideSeen))) showGuide(true);
    canvas.focus({ preventScroll: true });
  }

  function fillGuide() {
    const [title, ...lines] = tr(game.UTF8ToString(game._gavchik_guide())).split('\n');
    guidePanel.querySelector('h2').textContent = title;
    const text = guidePanel.querySelector('.guide-text');
    text.replaceChildren(
      ...lines.map((line) => {
        const p = document.createElement('p');
        p.textContent = line;
        return p;
      }),
    );
  }

  // Beside the game, never over it, and never taking the keys from the canvas.
  function showGuide(open) {
    closeMenu();
    guidePanel.hidden = !open;
    guideToggle.setAttribute('aria-expanded', String(open));
    fit(); // the page around the window changed: the canvas may start between device pixels
    if (open) store((s) => s.setItem(kGuideSeen, '1'));
    if (!windowEl.hidden) canvas.focus({ preventScroll: true });
  }

  pauseButton.addEventListener('click', togglePause);
  pauseItem.addEventListener('click', () => {
    closeMenu();
    togglePause();
  });
  pauseSign.addEventListener('click', resume);
  newItem.addEventListener('click', askNewGame);
  guideItem.addEventListener('click', () => showGuide(guidePanel.hidden));
  guideToggle.addEventListener('click', () => showGuide(guidePanel.hidden));
  document.getElementById('guide-close').addEventListener('click', () => showGuide(false));
  document.getElementById('again').addEventListener('click', newGame);
  document.getElementById('continue-yes').addEventListener('click', resume);
  document.getElementById('continue-new').addEventListener('click', newGame);
  document.getElementById('new-game-yes').addEventListener('click', newGame);
  document.getElementById('new-game-no').addEventListener('click', () => newGameDialog.close());
  // Escape on the continue dialog leaves the game paused, as it stands.
  continueDialog.addEventListener('close', () => canvas.focus({ preventScroll: true }));
  newGameDialog.addEventListener('close', () => canvas.focus({ preventScroll: true }));
  // The page's own controls leave the keys with the canvas.
  for (const control of [pauseButton, guideToggle, languagesEl])
    control.addEventListener('pointerdown', (event) => event.preventDefault());

  // A hidden tab pauses the game, which says so when the player comes back.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'hidden') return;
    if (!paused) pause('Пауза: вкладка была скрыта');
    keepNow(true);
  });
  window.addEventListener('pagehide', () => keepNow(true));

  // P pauses and resumes wherever the focus is; the game's keys come from the canvas,
  // and never scroll the page.
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || event.repeat) return;
    if (event.code === 'KeyP' && !newGameDialog.open) {
      event.preventDefault();
      togglePause();
    }
  });
  canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || !game) return;
    const digit = event.key.length === 1 ? game._gavchik_digit_key(event.key.charCodeAt(0)) : -1;
    const key = digit >= 0 ? digit : kAimKeys[event.key];
    if (key === undefined) return;
    event.preventDefault();
    if (accepting()) schedule(game._gavchik_key(key));
  });

  // A finger: held still it shows the hint of what is under it (a move there, with no
  // press), and a tap is a click at its end. Set at a touch's start.
  let touch = null;
  function touchDown(event) {
    const id = event.pointerId;
    touch = { id, timer: setTimeout(() => touch && touch.id === id && (touch.timer = 0), kLongPress) };
    schedule(game._gavchik_move(...gamePoint(event)));
  }
  // The touch ended: a click unless it was a long press.
  function touchUp(event) {
    const clicked = touch.timer !== 0;
    clearTimeout(touch.timer);
    touch = null;
    if (!clicked || !accepting()) return;
    const at = gamePoint(event);
    game._gavchik_press(...at);
    schedule(game._gavchik_release(...at));
  }
  window.addEventListener('resize', fit);
  watchRatio();

  // ---- What a screen reader is told ----
  // The game's elements as the module describes them (access/, as the desktop tells a screen
  // reader): a real button over each action and link of the canvas, on its rectangle and
  // unseen; a progress bar for each gauge, there while slid shut too; the scene in words as
  // the canvas's name; and a polite live region for what a player would notice. The module
  // hands them over after a pass or an input only when something changed, so an unchanged
  // pass costs one call that returns an empty text. A button pressed is a click where a
  // player aims at its element, through the game's own input, recorded as the mouse's.
  const accessLayer = document.getElementById('access');
  const accessSaid = document.getElementById('access-said');
  const kSaidKept = 3; // the last few sentences stay in the live region to be read again
  const accessShown = new Map(); // an element's key: its button or progress bar on the page
  let boxCount = 0;

  function setAttribute(element, name, value) {
    if (element.getAttribute(name) !== value) element.setAttribute(name, value);
  }

  function accessElement(key, role, index) {
    let element = accessShown.get(key);
    if (element) return element;
    if (role === 'progressbar') {
      element = document.createElement('div');
      element.setAttribute('role', 'progressbar');
      element.setAttribute('aria-valuemin', '0');
      element.setAttribute('aria-valuemax', '100');
    } else {
      element = document.createElement('button');
      element.type = 'button';
      // Enter, Space or a screen reader's click; the pointer goes through to the canvas.
      element.addEventListener('click', () => {
        if (accepting() && element.getAttribute('aria-disabled') !== 'true')
          schedule(game._gavchik_press_element(index));
      });
    }
    element.dataset.key = key;
    accessShown.set(key, element);
    accessLayer.append(element);
    return element;
  }

  function showAccess() {
    if (!game || ended || replayOnly) return;
    const at = game._gavchik_access();
    if (game.HEAPU8[at] === 0) return; // nothing changed
    const { width, height, elements, said } = JSON.parse(game.UTF8ToString(at));
    const part = (v, whole) => `${(100 * v) / whole}%`;
    elements.forEach((e, index) => {
      if (e.role === 'scene') {
        setAttribute(canvas, 'aria-label', e.name);
        return;
      }
      const element = accessElement(e.key, e.role, index);
      // In parts of the client area: the elements scale with the canvas, as fit() sizes it.
      const place = e.visible
        ? `left:${part(e.x, width)};top:${part(e.y, height)};width:${part(e.w, width)};height:${part(e.h, height)}`
        : '';
      if (element.dataset.place !== place) {
        element.dataset.place = place;
        element.style.cssText = place;
      }
      if (e.role === 'progressbar') {
        setAttribute(element, 'aria-label', e.name);
        setAttribute(element, 'aria-valuenow', String(e.value));
        element.classList.toggle('shut', !e.visible);
      } else {
        if (element.textContent !== e.name) element.textContent = e.name;
        element.hidden = !e.visible;
        setAttribute(element, 'aria-disabled', String(!e.enabled));
      }
    });
    if (said.length > 0) {
      const sentence = document.createElement('p');
      sentence.textContent = said.join(' ');
      accessSaid.append(sentence);
      while (accessSaid.childElementCount > kSaidKept) accessSaid.firstElementChild.remove();
    }
  }

  // A message box is named by its caption and described by its text; an error's is an alert.
  function nameBox(dialog, isError) {
    const id = `box-${++boxCount}`;
    dialog.querySelector('.caption span').id = `${id}-caption`;
    dialog.querySelector('.text').id = `${id}-text`;
    dialog.setAttribute('aria-labelledby', `${id}-caption`);
    dialog.setAttribute('aria-describedby', `${id}-text`);
    if (isError) dialog.setAttribute('role', 'alertdialog');
  }

  // Full screen, where the browser can: the button shows only there.
  const fullscreenButton = document.getElementById('fullscreen');
  fullscreenButton.hidden = !document.fullscreenEnabled;
  fullscreenButton.addEventListener('click', () => {
    const done = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
    done.catch(() => {}); // refused (not from a tap, or by the user): the page stays as it is
  });

  // ---- The language the page is read in ----
  // Every text is written in Russian, here and in the game; the module's catalogue
  // (lang/gavchik_*.ts) gives it in the player's language. A switch in the menu bar, one
  // button a language, or ?lang=CODE chooses it, and the choice is remembered for the next
  // visit. It changes what is shown and told at once, the captions drawn in the canvas
  // too; the kept game, gavchik.state() and replays stay in Russian.
  const kLanguage = 'gavchik.language';
  let language = 'ru';

  // A Russian text as the player reads it.
  function tr(text) {
    if (!game || language === 'ru' || text === '') return text;
    const bytes = new TextEncoder().encode(text);
    const at = allocate(game, bytes.length + 1);
    try {
      game.HEAPU8.set(bytes, at);
      return game.UTF8ToString(game._gavchik_translate(at, bytes.length));
    } finally {
      game._free(at);
    }
  }

  // The page's own Russian texts and names, as written in index.html, before any is
  // translated: each shown again from its Russian when the language changes.
  const pageTexts = [];
  (function collectPageTexts() {
    const cyrillic = /[\u0400-\u04ff]/;
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let node = walker.currentNode; node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (cyrillic.test(node.nodeValue)) pageTexts.push({ node, text: node.nodeValue });
        continue;
      }
      for (const name of ['title', 'aria-label'])
        if (cyrillic.test(node.getAttribute(name) || ''))
          pageTexts.push({ node, name, text: node.getAttribute(name) });
    }
  })();

  // A box of the game: its Russian text, its OK and its close button in the page's language.
  // Modal, it holds the switch: the language cannot change while it is open.
  function fillBox(dialog, text) {
    const paragraph = dialog.querySelector('.text');
    // A carriage return in the text starts a new line.
    tr(text)
      .split(/\r\n|\r|\n/)
      .forEach((line, i) => {
        if (i > 0) paragraph.append(document.createElement('br'));
        paragraph.append(line);
      });
    dialog.querySelector('.caption button').setAttribute('aria-label', tr('Закрыть'));
    dialog.querySelector('.ok').textContent = tr('OK');
  }

  // Every text shown again in `code`'s language; false where the game has none for it.
  function setLanguage(code) {
    const bytes = new TextEncoder().encode(code);
    const at = allocate(game, bytes.length + 1);
    let known;
    try {
      game.HEAPU8.set(bytes, at);
      known = game._gavchik_set_language(at, bytes.length) === 1;
    } finally {
      game._free(at);
    }
    if (!known) return false;
    language = code.slice(0, 2).toLowerCase();
    document.documentElement.lang = language;
    for (const { node, name, text } of pageTexts) {
      if (!name) node.nodeValue = text.replace(text.trim(), tr(text.trim()));
      else node.setAttribute(name, tr(text));
    }
    showPaused(pausedWhy);
    keptNotice.textContent = tr(keptNoticeText);
    fillGuide();
    if (!hintEl.hidden) hintEl.textContent = withKey(hintText);
    for (const button of languagesEl.children)
      button.setAttribute('aria-pressed', String(button.lang === language));
    showAccess(); // the module hands the names over again, in the new language
    schedule(game._gavchik_next_wake()); // the captions are drawn anew
    fit(); // the page around the window changed with the texts
    return true;
  }

  // The switch: one button a language, named in its own language, labelled by its code.
  function showLanguages() {
    const list = JSON.parse(game.UTF8ToString(game._gavchik_languages()));
    languagesEl.replaceChildren(
      ...list.map(({ code, name }) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.lang = code;
        button.textContent = code.toUpperCase();
        button.title = name;
        button.setAttribute('aria-label', name);
        button.setAttribute('aria-pressed', String(code === language));
        button.addEventListener('click', () => {
          closeMenu();
          if (setLanguage(code)) store((s) => s.setItem(kLanguage, code));
          if (!windowEl.hidden) canvas.focus({ preventScroll: true });
        });
        return button;
      }),
    );
  }

  // ?lang=CODE, else the language chosen at an earlier visit, else Russian. A code asked for
  // in the address is remembered as a choice.
  function chooseLanguage() {
    showLanguages();
    const asked = options.get('lang');
    if (asked && setLanguage(asked)) {
      store((s) => s.setItem(kLanguage, language));
      return;
    }
    // The page is written in Russian: nothing to change before the first frame for it.
    const kept = store((s) => s.getItem(kLanguage));
    if (kept && kept !== 'ru') setLanguage(kept);
  }

  // The service worker (sw.js) keeps the site for offline play; registering it again
  // looks for a new version, which installs beside this one and takes over at a later
  // load (start.js). A host without sw.js, or a browser without workers, plays online only.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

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
      // Not before the page knows which version of the site it stays on (start.js).
      replayerLoad = window.gavchikSite.then(() => {
        const code = window.gavchikCompile('gavchik-replay.wasm');
        // Its failure is told through the load below, once the script is in.
        code.catch(() => {});
        return new Promise((resolve, reject) => {
          const script = document.createElement('script');
          script.src = 'gavchik-replay.js';
          script.onload = resolve;
          script.onerror = () => reject(new Error('gavchik-replay.js: not loaded'));
          document.head.append(script);
        }).then(() => runModule(window.createGavchikReplay, code, {}));
      });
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
  // The module compiled from the head (start.js) is instantiated here, once its glue is in.
  const ready = window.gavchikGlue
    .then(() => runModule(window.createGavchik, window.gavchikCode, { page }))
    .then((module) => {
      performance.mark('gavchik-module-ready');
      game = module;
      chooseLanguage();
      if (replayOnly) {
        windowEl.hidden = true;
        document.getElementById('replay-only').hidden = false;
      } else {
        startGame();
      }
      // After the first frame: the icon and the offline copy can wait.
      showIcon();
      keepOffline();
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
