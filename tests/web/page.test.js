// The page in a real Chromium (Debian's, headless), played with real mouse, touch and
// key events: what a player sees and does.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { setTimeout: sleep } = require('node:timers/promises');
const support = require('./support.js');

const { until } = support;

const shared = support.shareServerAndBrowser();

// The centre of the game's client pixel x, y on the page.
async function at(page, x, y) {
  return page.evaluate(
    (gx, gy) => {
      const r = document.getElementById('scene').getBoundingClientRect();
      const s = window.gavchik.scale();
      return { x: r.left + (gx + 0.5) * s, y: r.top + (gy + 0.5) * s };
    },
    x,
    y,
  );
}

async function clickAt(page, x, y) {
  const p = await at(page, x, y);
  await page.mouse.click(p.x, p.y);
}

const state = (page) => page.evaluate(() => window.gavchik.state());

// Client pixels of the action bar's buttons and the links.
const feed = [24, 124];
const play = [144, 124];
const statisticsLink = [100, 14];
const hideLink = [130, 14];

test('the page opens with its caption, menu and first frame, and no console error', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  assert.equal(await page.title(), 'Гавчик');
  assert.equal(await page.$eval('h1', (e) => e.textContent), 'Гавчик');
  assert.equal(await page.$eval('#menu-game', (e) => e.textContent), 'ИГРА');
  const canvas = await page.$eval('#scene', (e) => ({
    width: e.width,
    height: e.height,
    cssWidth: e.getBoundingClientRect().width,
    rendering: getComputedStyle(e).imageRendering,
  }));
  assert.deepEqual([canvas.width, canvas.height], [168, 144]);
  const scale = await page.evaluate(() => window.gavchik.scale());
  assert.ok(Number.isInteger(scale) && scale >= 1);
  assert.equal(canvas.cssWidth, 168 * scale);
  assert.equal(canvas.rendering, 'pixelated');
  assert.ok(await page.evaluate(() => performance.getEntriesByName('gavchik-first-frame').length === 1));
  await sleep(1000);
  assert.ok((await state(page)).t >= 900, 'the game runs');
  assert.deepEqual(errors, []);
  await page.close();
});

// The module comes from the page's head, the replay hook's when the first replay is asked
// for; a host that gets either wrong must not leave the page waiting for ever, and a
// missing replay module must not keep the game from starting.
test('a host that serves the modules under another type still shows the game and replays, and one without them fails', async (t) => {
  const script = '1000 dump\n';
  // A host's files (null: the whole site) and types, and what each promise ends in: true,
  // or the rejection that names the file missing.
  const hosts = [
    { name: 'plain bytes', files: null, types: { '.wasm': 'application/octet-stream' }, starts: true, replays: true },
    {
      name: 'no module',
      files: ['index.html', 'gavchik.js'],
      types: {},
      starts: /^gavchik\.wasm: HTTP 404$/,
      replays: /^gavchik-replay\.js: not loaded$/,
    },
    {
      name: 'no replay module',
      files: ['index.html', 'gavchik.js', 'gavchik.wasm', 'gavchik-replay.js'],
      types: {},
      starts: true,
      replays: /^gavchik-replay\.wasm: HTTP 404$/,
    },
  ];
  // How the page's promise settles, or that it has not within 20 s.
  const settle = (page, hook, text) =>
    page.evaluate(
      (h, t) =>
        Promise.race([
          (h === 'ready' ? window.gavchik.ready : window.gavchik.replay(t)).then(
            (value) => ({ value: value ?? null }),
            (e) => ({ rejected: e.message }),
          ),
          new Promise((resolve) => setTimeout(resolve, 20000, { rejected: 'still waiting after 20 s' })),
        ]),
      hook,
      text,
    );
  for (const host of hosts) {
    await t.test(host.name, async () => {
      let root = support.site;
      if (host.files) {
        root = fs.mkdtempSync(path.join(os.tmpdir(), 'gavchik-host-'));
        for (const name of host.files) fs.copyFileSync(path.join(support.site, name), path.join(root, name));
      }
      const server = await support.serve(root, host.types);
      const page = await shared.browser.newPage();
      const errors = [];
      page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
      page.on('pageerror', (e) => errors.push(String(e)));
      try {
        await page.goto(server.url, { waitUntil: 'load' });
        const started = await settle(page, 'ready');
        if (host.starts === true) {
          assert.deepEqual(started, { value: null });
          assert.ok(await page.evaluate(() => performance.getEntriesByName('gavchik-first-frame').length === 1));
          assert.ok((await state(page)).elements.Image2.visible, 'the day scene');
        } else {
          assert.match(started.rejected, host.starts);
        }
        const replayed = await settle(page, 'replay', script);
        if (host.replays === true) {
          assert.deepEqual(replayed, { value: support.runNative(script).stdout });
          assert.deepEqual(errors, []);
        } else {
          assert.match(replayed.rejected, host.replays);
        }
      } finally {
        await page.close();
        server.close();
        if (host.files) fs.rmSync(root, { recursive: true });
      }
    });
  }
});

// How many screenshot pixels differ from the game pixel whose block they lie in.
function blocksDiffer(shot, frame, scale) {
  assert.deepEqual([shot.width, shot.height], [frame.width * scale, frame.height * scale]);
  const rgb = Buffer.from(frame.rgb);
  let wrong = 0;
  let first = '';
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const s = (y * shot.width + x) * 3;
      const f = (Math.floor(y / scale) * frame.width + Math.floor(x / scale)) * 3;
      if (shot.rgb.compare(rgb, f, f + 3, s, s + 3) !== 0 && !wrong++) first = ` (first at ${x},${y})`;
    }
  }
  return wrong ? `${wrong} pixels differ${first}` : '';
}

const canvasShot = async (page) => support.decodePng(await (await page.$('#scene')).screenshot());

test('the day scene shows pixel for pixel what gavchik-replay draws at the same millisecond', async () => {
  // Held at its first frame: a stalled machine cannot make the page skip a tick.
  const { page, errors } = await support.open(shared.browser, `${shared.server.url}index.html?hold`);
  const t = await page.evaluate(() => window.gavchik.hold());
  const shown = await state(page);
  const scale = await page.evaluate(() => window.gavchik.scale());
  const shot = await canvasShot(page);

  // Input at t + 1 comes after the ticks due at t: the same state.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gavchik-frame-'));
  const framePath = path.join(dir, 'frame.png');
  const desktop = support.runNative(`${t + 1} dump\n${t + 1} frame ${framePath}\n`);
  assert.equal(desktop.status, 0, desktop.stderr);
  assert.deepEqual({ ...shown, t: 0 }, { ...JSON.parse(desktop.stdout), t: 0 }, 'the same state');
  assert.ok(shown.elements.Image2.visible, 'by day');
  const frame = support.decodePng(fs.readFileSync(framePath));
  fs.rmSync(dir, { recursive: true });
  assert.equal(blocksDiffer(shot, frame, scale), '');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the canvas, drawn piece by piece as the game goes on, equals the whole frame drawn afresh', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(2500);
  await page.evaluate(() => window.gavchik.hold());
  const { elements } = await state(page);
  assert.ok(elements.Image1.visible || elements.Image4.visible, 'the dog walks');
  const scale = await page.evaluate(() => window.gavchik.scale());
  const shot = await canvasShot(page);
  const frame = await page.evaluate(() => window.gavchik.frame());
  assert.equal(blocksDiffer(shot, frame, scale), '');
  await page.evaluate(() => window.gavchik.resume());

  // The picture of the page for the README, at the scale a small window gives.
  if (process.env.GAVCHIK_SCREENSHOTS) {
    fs.mkdirSync(process.env.GAVCHIK_SCREENSHOTS, { recursive: true });
    await page.setViewport({ width: 400, height: 400, deviceScaleFactor: 1 });
    await sleep(500);
    await page.screenshot({ path: path.join(process.env.GAVCHIK_SCREENSHOTS, 'page.png') });
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('drawn piece by piece, the canvas takes an animation frame only when the picture changed, and none while held', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  // From here on: the animation frames the page asks for, the pieces it draws in them and
  // the timers it sets.
  await page.evaluate(() => {
    const seen = (window.seen = { frames: 0, drawnInFrames: 0, timers: 0 });
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      ++seen.frames;
      return request((time) => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        let drew = false;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
          drew = true;
          return put.apply(this, args);
        };
        try {
          callback(time);
        } finally {
          CanvasRenderingContext2D.prototype.putImageData = put;
          if (drew) ++seen.drawnInFrames;
        }
      });
    };
    const set = window.setTimeout.bind(window);
    window.setTimeout = (...args) => {
      ++seen.timers;
      return set(...args);
    };
    window.twoFrames = () => new Promise((resolve) => request(() => request(resolve)));
  });
  await sleep(1500);
  const running = await page.evaluate(() => window.twoFrames().then(() => ({ ...window.seen })));
  assert.ok(running.drawnInFrames > 0, 'the dog walks');
  assert.ok(running.timers > 0, 'the passes run on timers');
  // One frame may have been asked for by a pass that came between the two frames.
  assert.ok(
    running.frames - running.drawnInFrames <= 1,
    `${running.frames} frames asked for, ${running.drawnInFrames} of them drew`,
  );

  await page.evaluate(() => {
    window.gavchik.hold();
    return window.twoFrames();
  });
  const before = await page.evaluate(() => ({ ...window.seen }));
  await sleep(500);
  assert.deepEqual(await page.evaluate(() => ({ ...window.seen })), before, 'held, nothing is asked for');
  assert.deepEqual(errors, []);
  await page.close();
});

test('after a stall the game ticks once and goes on, without piling up the missed ticks', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(2000);
  await page.evaluate(() => {
    window.heldAt = performance.now();
    window.gavchik.hold();
  });
  const before = await state(page);
  assert.ok(before.elements.Image1.visible || before.elements.Image4.visible, 'the dog walks');
  await sleep(1500);
  const stalled = await page.evaluate(() => {
    window.gavchik.resume();
    return performance.now() - window.heldAt;
  });
  await sleep(100);
  await page.evaluate(() => window.gavchik.hold());
  const after = await state(page);
  assert.ok(after.t - before.t >= stalled - 50, 'the clock caught up with the time');
  // The walk steps a pixel every 80 ms: one step for the stall, then the time since, which
  // may hold one step more than it lasted in 80 ms stretches (a step at each end). A pile-up
  // would be a step for each 80 ms of the stall, about 19.
  const steps = Math.abs(after.elements.Image1.left - before.elements.Image1.left);
  const since = after.t - before.t - stalled;
  assert.ok(steps <= 2 + Math.ceil(Math.max(since, 0) / 80), `${steps} steps in ${Math.round(since)} ms after a ${Math.round(stalled)} ms stall`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a hidden tab pauses the game, and its sign says so when the player comes back', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(500);
  const other = await shared.browser.newPage();
  await other.bringToFront();
  await until('the tab to hide', () => page.evaluate(() => document.hidden));
  // The browser gives a hidden tab no animation frames ...
  const frames = await page.evaluate(
    () =>
      new Promise((resolve) => {
        let fired = false;
        requestAnimationFrame(() => (fired = true));
        setTimeout(() => resolve(fired), 500);
      }),
  );
  assert.equal(frames, false);
  // ... and the game stands still.
  const before = await state(page);
  await sleep(1500);
  assert.deepEqual(await state(page), before);
  await other.close();
  await page.bringToFront();
  assert.equal(await page.$eval('#pause-sign', (e) => e.textContent), 'Пауза: вкладка была скрыта');
  await page.click('#pause-sign');
  await until('the clock to go on', async () => (await state(page)).t > before.t);
  assert.deepEqual(errors, []);
  await page.close();
});

test("the page's 22 pictures are the desktop's, pixel for pixel", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gavchik-pictures-'));
  const { spawnSync } = require('node:child_process');
  const made = spawnSync(support.pictureTool, ['ppm', dir]);
  assert.equal(made.status, 0, String(made.stderr));
  const { page } = await support.open(shared.browser, `${shared.server.url}index.html?replay`);
  for (let n = 1; n <= 22; ++n) {
    const ppm = fs.readFileSync(path.join(dir, `Image${n}.ppm`));
    const [, width, height] = ppm.toString('latin1', 0, 20).match(/^P6\n(\d+) (\d+)\n255\n/);
    const pixels = ppm.subarray(ppm.length - width * height * 3);
    const shown = await page.evaluate((i) => window.gavchik.picture(i), n);
    assert.deepEqual([shown.width, shown.height], [Number(width), Number(height)], `Image${n}`);
    assert.ok(Buffer.from(shown.rgb).equals(pixels), `Image${n} differs from the desktop's`);
  }
  fs.rmSync(dir, { recursive: true });
  await page.close();
});

test('real mouse clicks on the feed button raise food by 10', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(800);
  const before = (await state(page)).food;
  await clickAt(page, ...feed);
  await until('food to rise', async () => (await state(page)).food === before + 10);
  assert.equal((await state(page)).elements.Image7.visible, true, 'the bitten bone shows');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the statistics link widens the canvas by 84 pixels and the hide link narrows it back', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(500);
  const scale = await page.evaluate(() => window.gavchik.scale());
  const size = () =>
    page.$eval('#scene', (e) => ({ width: e.width, cssWidth: e.getBoundingClientRect().width }));
  await clickAt(page, ...statisticsLink);
  await until('the canvas to widen', async () => (await size()).width === 252);
  assert.deepEqual(await size(), { width: 252, cssWidth: 252 * scale });
  assert.equal((await state(page)).width, 260);
  await clickAt(page, ...hideLink);
  await until('the canvas to narrow', async () => (await size()).width === 168);
  assert.deepEqual(await size(), { width: 168, cssWidth: 168 * scale });
  assert.deepEqual(errors, []);
  await page.close();
});

test('a loss box opens as a modal dialog while the game ticks behind it, and OK closes it', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(1200);
  await clickAt(page, ...play);
  // Shooting the dog costs mood; at 0 the game is lost.
  for (let shot = 0; shot < 10 && !(await page.$('dialog[open]')); ++shot) {
    const { elements } = await state(page);
    const dog = ['Image16', 'Image15', 'Image4', 'Image1'].find((name) => elements[name].visible);
    if (dog) await clickAt(page, elements[dog].left + 8, elements[dog].top + 8);
    await sleep(200);
  }
  const dialog = await until('the loss box', () => page.$('dialog[open]'));
  assert.equal(await dialog.$eval('.text', (e) => e.textContent), 'Вы проиграли!');
  assert.equal(await dialog.$eval('.ok', (e) => e.textContent), 'OK');
  assert.deepEqual((await state(page)).boxes, ['Вы проиграли!']);

  const t0 = await page.evaluate(() => window.gavchik.time());
  await sleep(600);
  assert.ok((await page.evaluate(() => window.gavchik.time())) - t0 >= 300, 'the clock ticks behind the box');
  // The window behind takes no clicks.
  const food = (await state(page)).food;
  await clickAt(page, ...feed);
  await sleep(100);
  assert.equal((await state(page)).food, food);
  assert.ok(await page.$('dialog[open]'));

  await (await dialog.$('.ok')).click();
  await until('the box to close', async () => !(await page.$('dialog[open]')));
  await until('the game to hear of it', async () => (await state(page)).boxes.length === 0, 1000);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the run-away message shows on two lines and Enter answers it', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  // Nobody feeds the dog: food reaches 10 after a minute and the dog runs away.
  const dialog = await until('the run-away box', () => page.$('dialog[open]'), 90000);
  const text = await dialog.$eval('.text', (e) => ({
    lines: e.innerText.split('\n'),
    height: e.getBoundingClientRect().height,
    line: parseFloat(getComputedStyle(e).lineHeight) || 15,
  }));
  assert.deepEqual(text.lines, ['Ваша собака сбежала', 'Вы проиграли']);
  assert.ok(text.height >= 1.5 * text.line, 'two lines high');
  await page.keyboard.press('Enter');
  await until('the box to close', async () => !(await page.$('dialog[open]')));
  await until('the game to hear of it', async () => (await state(page)).boxes.length === 0, 1000);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a hint shows after the pointer rests half a second, and the pointer takes the game cursors', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(800);
  const p = await at(page, ...feed);
  const moved = Date.now();
  await page.mouse.move(p.x, p.y);
  const early = await page.$eval('#hint', (e) => e.hidden);
  if (Date.now() - moved < 400) assert.equal(early, true, 'no hint before the rest');
  await until('the hint', () => page.$eval('#hint', (e) => !e.hidden), 3000);
  assert.equal(await page.$eval('#hint', (e) => e.textContent), 'КОРМИТЬ (1)', 'the page names the key of the action');
  await page.mouse.down();
  assert.equal(await page.$eval('#hint', (e) => e.hidden), true, 'a button hides the hint');
  await page.mouse.up();

  const cursor = async (x, y) => {
    const q = await at(page, x, y);
    await page.mouse.move(q.x, q.y);
    return page.$eval('#scene', (e) => e.style.cursor || 'default');
  };
  assert.equal(await cursor(...statisticsLink), 'pointer');
  assert.equal(await cursor(20, 40), 'default');
  await clickAt(page, ...play);
  assert.equal(await cursor(20, 40), 'crosshair');
  assert.deepEqual(errors, []);
  await page.close();
});

test('ВЫХОД in the ИГРА menu ends the game, and starting again needs no reload', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(300);
  await page.click('#menu-game');
  assert.equal(await page.$eval('#menu-exit', (e) => e.textContent), 'ВЫХОД');
  await page.click('#menu-exit');
  await until('the end', () => page.$eval('#ended', (e) => !e.hidden));
  assert.equal(await page.$eval('#window', (e) => e.hidden), true);
  assert.equal(await state(page), null);
  await page.click('#again');
  await sleep(300);
  assert.equal(await page.$eval('#window', (e) => e.hidden), false);
  const t = (await state(page)).t;
  assert.ok(t >= 0 && t < 5000, 'a new game');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a touch tap clicks like the mouse', async () => {
  const page = await shared.browser.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1, hasTouch: true });
  await page.goto(shared.server.url);
  await page.evaluate(() => window.gavchik.ready);
  await sleep(500);
  const p = await at(page, ...statisticsLink);
  await page.touchscreen.tap(p.x, p.y);
  await until('the canvas to widen', () => page.$eval('#scene', (e) => e.width === 252));
  await page.close();
});

test('the scale is the largest whole number at which the game fits the window, and at least 1', async () => {
  const page = await shared.browser.newPage();
  // The window fits with the statistics open, 252 game pixels wide.
  for (const [width, height, scale] of [
    [1024, 768, 4],
    [560, 420, 2],
    [120, 100, 1],
  ]) {
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    if (page.url() === 'about:blank') await page.goto(shared.server.url);
    await page.evaluate(() => window.gavchik.ready);
    // The page refits on the browser's resize event, which comes when it comes.
    const scaleNow = () => page.evaluate(() => window.gavchik.scale());
    await until(`the scale at ${width} x ${height}`, async () => (await scaleNow()) === scale).catch(() => {});
    assert.equal(await scaleNow(), scale, `${width} x ${height}`);
    const box = await page.$eval('#scene', (e) => e.getBoundingClientRect().toJSON());
    assert.equal(box.width, 168 * scale);
    if (scale > 1) assert.ok(box.right <= width && box.bottom <= height, 'it fits');
  }
  await page.close();
});
