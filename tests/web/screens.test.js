// The page on any screen: crisp game pixels at every device pixel ratio, the screen used
// in portrait and landscape, finger-sized controls, taps, on emulated phones in Debian's
// headless Chromium.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');

const { until } = support;

let server = null;
test.before(async () => {
  server = await support.serve();
});
test.after(() => server?.close());

// A new tab in a Chromium of a screen at `ratio`, closed with the test.
async function tabAt(t, ratio) {
  const browser = await support.launchScreen(ratio);
  t.after(() => browser.close());
  return browser.newPage();
}

const kNarrow = 168;
const kWide = 252;
const kHeight = 144;
const statisticsLink = [100, 14];

// Where the canvas lies, in CSS pixels, and the page's scale.
const layout = (page) =>
  page.evaluate(() => {
    const r = document.getElementById('scene').getBoundingClientRect();
    return {
      left: r.left,
      top: r.top,
      width: r.width,
      height: r.height,
      right: r.right,
      bottom: r.bottom,
      canvasWidth: document.getElementById('scene').width,
      scale: window.gavchik.scale(),
      ratio: window.devicePixelRatio,
      viewWidth: document.documentElement.clientWidth,
      viewHeight: window.innerHeight,
    };
  });

const near = (value, whole) => Math.abs(value - whole) < 1e-3;
// Chromium lays out in 64ths of a CSS pixel and paints on whole device pixels: a position
// within a tenth of a device pixel of a whole one is painted there.
const onDevicePixel = (cssPixels, ratio) => Math.abs(cssPixels * ratio - Math.round(cssPixels * ratio)) < 0.1;

// Device pixels to a game pixel, checked whole.
function devicePixels(box) {
  const k = box.scale * box.ratio;
  assert.ok(near(k, Math.round(k)), `${k} device pixels to a game pixel`);
  return Math.round(k);
}

// The page at a viewport, refitted to it: the resize event comes when it comes.
async function showAt(page, viewport, url = server.url) {
  await page.setViewport(viewport);
  if (page.url() === 'about:blank') {
    await page.goto(url);
    await page.evaluate(() => window.gavchik.ready);
  }
  return until(`the page at ${viewport.width} x ${viewport.height} @${viewport.deviceScaleFactor}`, async () => {
    const box = await layout(page);
    return near(box.ratio, viewport.deviceScaleFactor) && box.viewWidth === viewport.width && box;
  });
}

// The desktop tool's first column of the statistics link on its row: where the pointer
// turns into a hand.
function firstColumnOfTheLink() {
  const y = statisticsLink[1];
  let script = '';
  for (let x = 40; x <= statisticsLink[0]; ++x) script += `${x * 10} move ${x} ${y}\n${x * 10} dump\n`;
  const run = support.runNative(script);
  assert.equal(run.status, 0, run.stderr);
  const pointers = run.stdout.trim().split('\n').map((line) => JSON.parse(line).pointer);
  const first = pointers.indexOf('crHandPoint');
  assert.ok(first > 0, 'the link has a column with the arrow left of it');
  return 40 + first;
}

// Every device pixel of the canvas's rectangle in a screenshot against the game pixel it
// belongs to; the rectangle must start on a device pixel and be k device pixels a game
// pixel.
function unevenPixels(shot, box, frame, k) {
  const [x0, y0] = [Math.round(box.left * box.ratio), Math.round(box.top * box.ratio)];
  const rgb = Buffer.from(frame.rgb);
  let wrong = 0;
  let first = '';
  for (let y = 0; y < frame.height * k; ++y) {
    for (let x = 0; x < frame.width * k; ++x) {
      const s = ((y0 + y) * shot.width + x0 + x) * 3;
      const f = (Math.floor(y / k) * frame.width + Math.floor(x / k)) * 3;
      if (shot.rgb.compare(rgb, f, f + 3, s, s + 3) !== 0 && !wrong++) first = ` (first at ${x},${y})`;
    }
  }
  const start = `the canvas starting at ${box.left * box.ratio}, ${box.top * box.ratio} device pixels`;
  return wrong ? `${wrong} device pixels differ from their game pixel${first}, ${start}` : '';
}

test('at every device pixel ratio each game pixel is an even square of device pixels, and the pointer finds its game pixel', async (t) => {
  const linkColumn = firstColumnOfTheLink();
  for (const ratio of [1, 1.25, 1.5, 2, 2.625, 3, 4.5]) {
    await t.test(`ratio ${ratio}`, async (t) => {
      const page = await tabAt(t, ratio);
      const box = await showAt(page, { width: 700, height: 520, deviceScaleFactor: ratio });
      // Device pixels to a game pixel, as many as the canvas's width makes.
      const k = Math.round((box.width * ratio) / kNarrow);

      await page.evaluate(() => window.gavchik.hold());
      const frame = await page.evaluate(() => window.gavchik.frame());
      const shot = support.decodePng(await page.screenshot({ captureBeyondViewport: false }));
      await page.evaluate(() => window.gavchik.resume());
      assert.deepEqual([shot.width, shot.height], [Math.round(700 * ratio), Math.round(520 * ratio)], 'a screenshot at device scale');
      assert.equal(unevenPixels(shot, box, frame, k), '');
      assert.equal(devicePixels(box), k);
      const sized = (css, n) => Math.abs(css * ratio - n * k) < 0.1;
      assert.ok(sized(box.width, kNarrow) && sized(box.height, kHeight), 'k device pixels a game pixel');
      // Chromium itself paints a canvas from the nearest device pixel; the page puts it on
      // one for every browser.
      assert.ok(onDevicePixel(box.left, ratio) && onDevicePixel(box.top, ratio), 'the canvas starts on a device pixel');

      // The last device pixel left of the link's first column, and that column's first.
      const y = box.top + (statisticsLink[1] * k + k / 2) / ratio;
      for (const [x, pointer] of [
        [linkColumn * k - 0.5, 'crDefault'],
        [linkColumn * k + 0.5, 'crHandPoint'],
      ]) {
        await page.mouse.move(box.left + x / ratio, y);
        await until(`the pointer at device column ${x}`, async () => (await page.evaluate(() => window.gavchik.state().pointer)) === pointer, 2000);
      }
    });
  }
});

// Phones as Chromium emulates them: touch, a mobile viewport, their own pixel ratios.
const phones = [
  { name: 'a 375 x 667 phone at 2', width: 375, height: 667, ratio: 2 },
  { name: 'a 411 x 731 phone at 2.625', width: 411, height: 731, ratio: 2.625 },
  { name: 'a 390 x 844 phone at 3', width: 390, height: 844, ratio: 3 },
];

// The window's frame around the canvas and the menu bar above it: the least the page
// needs around the canvas, with no padding and no heading.
const kFrame = 8;
const kMenuBar = 44;

test('on a phone, upright or on its side, the game takes the largest scale that fits, opening the statistics keeps it, and a tap clicks', async (t) => {
  for (const phone of phones) {
    for (const landscape of [false, true]) {
      const [width, height] = landscape ? [phone.height, phone.width] : [phone.width, phone.height];
      await t.test(`${phone.name}${landscape ? ' on its side' : ' upright'}`, async (t) => {
        const page = await tabAt(t, phone.ratio);
        const errors = [];
        page.on('pageerror', (e) => errors.push(String(e)));
        try {
          const viewport = { width, height, deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true, isLandscape: landscape };
          const box = await showAt(page, viewport);
          const k = devicePixels(box);
          const wide = (kWide * k) / phone.ratio;
          // The widened canvas fits with its window; one device pixel more a game pixel would not.
          assert.ok(wide + kFrame <= width, `${wide} px wide fits ${width}`);
          assert.ok(box.top >= kMenuBar && box.bottom <= height, 'it fits the height');
          const larger = (n) => ((k + 1) * n) / phone.ratio;
          assert.ok(larger(kWide) + kFrame > width || larger(kHeight) + kMenuBar + kFrame > height, `${k + 1} device pixels a game pixel would fit too`);
          // Centred.
          assert.ok(Math.abs(box.left - (width - box.right)) <= 1, 'centred across');
          // The side that limits it is mostly filled.
          assert.ok(wide / width >= 0.6 || box.height / height >= 0.6, `${wide} x ${box.height} px on ${width} x ${height}`);

          await until('the first frame', () => page.evaluate(() => performance.getEntriesByName('gavchik-first-frame').length === 1));
          const p = { x: box.left + ((statisticsLink[0] + 0.5) * k) / phone.ratio, y: box.top + ((statisticsLink[1] + 0.5) * k) / phone.ratio };
          await page.touchscreen.tap(p.x, p.y);
          await until('the canvas to widen', async () => (await layout(page)).canvasWidth === kWide);
          const widened = await layout(page);
          assert.equal(widened.scale, box.scale, 'the scale stays');
          assert.ok(Math.abs(widened.width - wide) < 0.1, 'the canvas widens by 84 game pixels at that scale');
          assert.ok(widened.left >= 0 && widened.right <= width, 'and still fits');
          assert.ok(onDevicePixel(widened.left, phone.ratio) && onDevicePixel(widened.top, phone.ratio), 'on a device pixel');
          assert.deepEqual(errors, []);
        } finally {
          await page.close();
        }
      });
    }
  }
});

// Every button that shows in `within`, and its size in CSS pixels; not the unseen
// buttons over the canvas, which are the game's own elements, read out to a screen reader.
const buttonSizes = (page, within = 'body') =>
  page.$$eval(`${within} button`, (buttons) =>
    buttons
      .filter((b) => b.getClientRects().length > 0 && !b.closest('.access'))
      .map((b) => {
        const r = b.getBoundingClientRect();
        return { name: b.id || b.className || b.textContent.trim(), width: r.width, height: r.height };
      }),
  );

function assertFingerSized(sizes) {
  for (const s of sizes) assert.ok(s.width >= 44 && s.height >= 44, `${s.name}: ${s.width} x ${s.height} px`);
}

test("on a phone the page's controls, the menu and a box's buttons are a finger wide, and taps answer them", async (t) => {
  const page = await tabAt(t, 2.625);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await showAt(page, { width: 411, height: 731, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  await sleepUntilPlaying(page);
  const bar = await buttonSizes(page);
  for (const name of ['menu-game', 'fullscreen']) assert.ok(bar.some((b) => b.name === name), `${name} shows`);
  assertFingerSized(bar);
  const tap = async (selector) => {
    const r = await page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  };

  // A box: shooting the dog costs mood, and at 0 the game is lost.
  const box = await page.evaluate(() => window.gavchik.scale());
  const tapGame = async (x, y) => {
    const r = await page.$eval('#scene', (e) => e.getBoundingClientRect().toJSON());
    await page.touchscreen.tap(r.x + (x + 0.5) * box, r.y + (y + 0.5) * box);
  };
  await tapGame(144, 124);
  for (let shot = 0; shot < 12 && !(await page.$('dialog[open]')); ++shot) {
    const { elements } = await page.evaluate(() => window.gavchik.state());
    const dog = ['Image16', 'Image15', 'Image4', 'Image1'].find((name) => elements[name].visible);
    if (dog) await tapGame(elements[dog].left + 8, elements[dog].top + 8);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  await until('the loss box', () => page.$('dialog[open]'));
  const inBox = await buttonSizes(page, 'dialog[open]');
  assert.ok(inBox.some((b) => b.name === 'ok'), 'OK shows');
  assertFingerSized(inBox);
  await tap('dialog[open] .ok');
  await until('the box to close', async () => !(await page.$('dialog[open]')));

  await tap('#menu-game');
  await until('the menu', () => page.$eval('#menu-game-items', (e) => !e.hidden));
  assertFingerSized(await buttonSizes(page));
  await tap('#menu-exit');
  await until('the end', () => page.$eval('#ended', (e) => !e.hidden));
  const again = await buttonSizes(page);
  assert.ok(again.some((b) => b.name === 'again'), 'starting again shows');
  assertFingerSized(again);
  assert.deepEqual(errors, []);
  await page.close();
});

async function sleepUntilPlaying(page) {
  await until('the game to run', async () => ((await page.evaluate(() => window.gavchik.state()))?.t ?? 0) >= 1000);
}

test('the page and its body take taps as clicks at once, the canvas keeps every touch, and full screen comes and goes', async (t) => {
  const page = await tabAt(t, 2.625);
  await showAt(page, { width: 411, height: 731, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  const actions = await page.evaluate(() => ['html', 'body', '#scene'].map((s) => getComputedStyle(document.querySelector(s)).touchAction));
  assert.deepEqual(actions, ['manipulation', 'manipulation', 'none']);
  // A click from the test is a user's gesture: the browser lets the page go full screen.
  await page.click('#fullscreen');
  await until('full screen', () => page.evaluate(() => document.fullscreenElement === document.documentElement));
  await page.click('#fullscreen');
  await until('full screen to end', () => page.evaluate(() => document.fullscreenElement === null));
  // Where the browser has no full screen, the button is not there.
  await page.evaluateOnNewDocument(() => Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false }));
  await page.reload();
  await page.evaluate(() => window.gavchik.ready);
  assert.equal(await page.$eval('#fullscreen', (e) => e.hidden && e.getClientRects().length === 0), true);
  await page.close();
});
