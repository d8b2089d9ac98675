// Playing the page as a player does: the pause, the game kept across a reload, a new
// game, the keys and the guide. Each case opens its pages in a browser context of its
// own, so that it starts with nothing kept and the guide not yet seen.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { setTimeout: sleep } = require('node:timers/promises');
const support = require('./support.js');

const { until } = support;

const shared = support.shareServerAndBrowser();

const state = (page) => page.evaluate(() => window.gavchik.state());
const time = (page) => page.evaluate(() => window.gavchik.time());
const kept = (page, key = 'gavchik.game') => page.evaluate((k) => localStorage.getItem(k), key);
const shown = (page, selector) => page.$eval(selector, (e) => !e.hidden && e.getClientRects().length > 0);
const focused = (page) => page.evaluate(() => document.activeElement.id);

// A first visit in a context of its own; `first: false` has seen the guide before.
async function visit({ first = true, url = shared.server.url } = {}) {
  const context = await shared.browser.createBrowserContext();
  const opened = await support.open(context, url, { asPlayer: true });
  if (!first) await opened.page.click('#guide-close');
  return { ...opened, context };
}

const keepForNextVisit = (page, text) => support.keepForNextVisit(page, shared.server.url, text);

async function reload(page) {
  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => window.gavchik.ready);
}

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

// The game's clock stands still: two reads some real time apart agree.
async function standsStill(page) {
  const before = await time(page);
  await sleep(400);
  return (await time(page)) === before;
}

test('the pause button, P and ИГРА → Пауза stop the clock and the input, and resuming goes on from the same millisecond', async () => {
  const { page, errors, context } = await visit({ first: false });
  await sleep(300);
  const ways = [
    { name: 'the button', pause: () => page.click('#pause'), resume: () => page.click('#pause') },
    { name: 'P', pause: () => page.keyboard.press('p'), resume: () => page.keyboard.press('p') },
    {
      name: 'the menu and the sign',
      pause: async () => {
        await page.click('#menu-game');
        await page.click('#menu-pause');
      },
      resume: () => page.click('#pause-sign'),
    },
  ];
  for (const way of ways) {
    await way.pause();
    assert.equal(await shown(page, '#pause-sign'), true, way.name);
    assert.equal(await page.$eval('#pause-sign', (e) => e.textContent), 'Пауза');
    assert.ok(await standsStill(page), `${way.name}: the clock stands still`);
    const stood = await time(page);
    // The feed key is no input while paused.
    const food = (await state(page)).food;
    await page.focus('#scene');
    await page.keyboard.press('1');
    assert.equal((await state(page)).food, food, `${way.name}: no feed while paused`);
    // The kept game is written at once when paused.
    const end = Number((await kept(page)).match(/^(\d+) dump$/m)[1]);
    assert.ok(end - stood >= 0 && end - stood <= 1, `${way.name}: kept at ${end}, paused at ${stood}`);
    // Resumed, the clock goes on by no more than the time since the resume, however long
    // the pause stood (a loaded machine takes hundreds of milliseconds over these checks).
    const resumedAt = Date.now();
    await way.resume();
    assert.equal(await shown(page, '#pause-sign'), false, way.name);
    await until(`${way.name}: the clock to go on`, async () => (await time(page)) > stood);
    const went = (await time(page)) - stood;
    const since = Date.now() - resumedAt;
    assert.ok(went <= since + 20, `${way.name}: it goes on from the same millisecond (${went} ms in ${since} ms)`);
  }
  assert.equal(await focused(page), 'scene', 'the controls leave the keys with the canvas');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a hidden tab pauses the game and says so when the player returns', async () => {
  const { page, errors, context } = await visit({ first: false });
  await sleep(300);
  await page.focus('#scene');
  await page.keyboard.press('1');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.equal(await page.$eval('#pause-sign', (e) => e.textContent), 'Пауза: вкладка была скрыта');
  assert.ok(await standsStill(page));
  // The feed was kept at once, not a second later.
  assert.match(await kept(page), /^\d+ click 24 124$/m);
  const stood = await time(page);
  await page.click('#pause-sign');
  await until('the clock to go on', async () => (await time(page)) > stood);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a reloaded page continues the kept game paused, in the same state at the same millisecond', async () => {
  const { page, errors, context } = await visit({ first: false });
  await sleep(300);
  await page.focus('#scene');
  for (const key of ['1', '5']) {
    await page.keyboard.press(key);
    await sleep(150);
  }
  await sleep(700);
  await page.keyboard.press('p');
  const before = await state(page);
  assert.equal(before.food, 60);
  const width = () => page.$eval('#scene', (e) => e.width);
  const wide = await width();
  assert.ok(wide > 169, 'the statistics open');
  await reload(page);
  assert.equal(await page.$eval('#continue-dialog', (e) => e.open), true);
  assert.equal(await shown(page, '#pause-sign'), true);
  assert.deepEqual(await state(page), before);
  assert.equal(await width(), wide, 'behind the question, the game as it was left');
  assert.ok(await standsStill(page), 'paused until the player chooses');
  await page.click('#continue-yes');
  await until('the clock to go on', async () => (await time(page)) > before.t);
  assert.equal(await shown(page, '#pause-sign'), false);
  // "Новая игра" in the same dialog starts afresh instead.
  await page.keyboard.press('p');
  await reload(page);
  await page.click('#continue-new');
  const fresh = await state(page);
  assert.ok(fresh.t < 5000 && fresh.food === 50, `a new game at ${fresh.t}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a kept game that cannot be continued is said in a notice, kept aside, and a new game starts', async (t) => {
  const cases = [
    { name: 'damaged', text: '# gavchik kept game, version 1\n100 jump 3 4\n', says: /повреждена/ },
    { name: 'not a kept game', text: 'hello', says: /повреждена/ },
    { name: 'from a newer version', text: '# gavchik kept game, version 99\n100 dump\n', says: /более новая версия/ },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const { page, errors, context } = await visit({ first: false });
      await keepForNextVisit(page, c.text);
      assert.equal(await shown(page, '#kept-notice'), true);
      assert.match(await page.$eval('#kept-notice', (e) => e.textContent), c.says);
      assert.equal(await kept(page, 'gavchik.game.damaged'), c.text);
      assert.notEqual(await kept(page), c.text);
      assert.equal(await page.$eval('#continue-dialog', (e) => e.open), false);
      // Running from 0, not the kept game's millisecond; a loaded machine takes seconds
      // over the checks above.
      const fresh = await state(page);
      assert.ok(fresh.t < 10000, `a new game, at ${fresh.t}`);
      await until('the new game to run', async () => (await state(page)).t > fresh.t);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
  // A game that ended is not offered.
  await t.test('ended', async () => {
    const { page, context } = await visit({ first: false });
    // Fed once at the start, the dog is lost at 75 s.
    await keepForNextVisit(page, '# gavchik kept game, version 1\n1000 click 20 120\n80000 dump\n');
    assert.equal(await page.$eval('#continue-dialog', (e) => e.open), false);
    assert.equal(await shown(page, '#kept-notice'), false);
    assert.doesNotMatch(await kept(page), /80000 dump/, 'the new game is kept in its place');
    assert.ok((await state(page)).t < 10000, 'a new game, not the ended one at 80000');
    await context.close();
  });
});

test('keyboard play: 1 feeds, 5 opens the statistics, the arrows and Space shoot the bird, Enter answers a box', async () => {
  const { page, errors, context } = await visit({ first: false });
  await sleep(300);
  assert.equal(await focused(page), 'scene', 'the canvas has the keys from the start');
  const scrolled = () => page.evaluate(() => [window.scrollX, window.scrollY]);
  const food = (await state(page)).food;
  await page.keyboard.press('1');
  assert.equal((await state(page)).food, food + 10);
  await page.keyboard.press('5');
  await until('the canvas to widen', () => page.$eval('#scene', (e) => e.width === 252));
  await page.keyboard.press('5');
  await until('the canvas to narrow', () => page.$eval('#scene', (e) => e.width === 168));

  // The hunt: the aim starts where the mouse last was, and moves 4 pixels a press. The
  // bird (17 x 17) sets off from 144, 0, a pixel down and a pixel left every 80 ms: the aim
  // waits on its way at 124, 40, and Space shoots once the bird is well over it.
  await page.keyboard.press('4');
  const p = await at(page, 84, 40);
  await page.mouse.move(p.x, p.y);
  for (let i = 0; i < 10; ++i) await page.keyboard.press('ArrowRight');
  const over = (bird) =>
    bird.visible && bird.left <= 120 && bird.left >= 111 && bird.top >= 27 && bird.top <= 36;
  await until('the bird over the aim', async () => over((await state(page)).elements.Image19), 8000);
  await page.keyboard.press('Space');
  await until('the shot bird on the grass', async () => (await state(page)).elements.Image20.visible, 3000);
  assert.deepEqual(await scrolled(), [0, 0], 'the keys never scroll the page');
  assert.deepEqual(errors, []);
  await context.close();
});

test('after a loss is answered by Enter the ended scene stays, and Начать заново starts a new game without a reload', async () => {
  const { page, errors, context } = await visit({ first: false });
  await sleep(1200);
  await page.keyboard.press('4');
  // Shooting the dog costs mood; at 0 the game is lost.
  for (let shot = 0; shot < 10 && !(await page.$('dialog.box[open]')); ++shot) {
    const { elements } = await state(page);
    const dog = ['Image16', 'Image15', 'Image4', 'Image1'].find((name) => elements[name].visible);
    if (dog) {
      const p = await at(page, elements[dog].left + 8, elements[dog].top + 8);
      await page.mouse.click(p.x, p.y);
    }
    await sleep(200);
  }
  await until('the loss box', () => page.$('dialog.box[open]'));
  assert.equal(await shown(page, '#ended'), false, 'no offer before the box is answered');
  await page.keyboard.press('Enter');
  await until('the offer', () => shown(page, '#ended'));
  assert.equal(await shown(page, '#window'), true, 'the ended scene stays');
  assert.deepEqual((await state(page)).boxes, []);
  assert.equal(await kept(page), null, 'an ended game is not kept');
  let navigated = false;
  page.once('framenavigated', () => (navigated = true));
  await page.click('#again');
  const fresh = await state(page);
  assert.ok(fresh.t < 5000 && fresh.mood === 50, `a new game at ${fresh.t}`);
  assert.equal(await shown(page, '#ended'), false);
  assert.equal(navigated, false);
  assert.deepEqual(errors, []);
  await context.close();
});

test('ИГРА → Новая игра asks first while a game is under way, and starts again at once after ВЫХОД', async () => {
  const { page, errors, context } = await visit({ first: false });
  await sleep(300);
  await page.keyboard.press('1');
  await sleep(600);
  const choose = async (item) => {
    await page.click('#menu-game');
    await page.click(item);
  };
  await choose('#menu-new');
  assert.equal(await page.$eval('#new-game-dialog', (e) => e.open), true);
  await page.click('#new-game-no');
  assert.equal((await state(page)).food, 60, 'the game goes on');
  await choose('#menu-new');
  await page.click('#new-game-yes');
  const fresh = await state(page);
  assert.ok(fresh.t < 5000 && fresh.food === 50, `a new game at ${fresh.t}`);
  assert.equal(await focused(page), 'scene');
  // ВЫХОД closes the window; the game it left is kept, and a new one starts on the spot.
  await page.keyboard.press('1');
  await choose('#menu-exit');
  await until('the end', () => shown(page, '#ended'));
  assert.equal(await shown(page, '#window'), false);
  assert.equal(await state(page), null);
  assert.match(await kept(page), /click 24 124/);
  await page.click('#again');
  assert.equal(await shown(page, '#window'), true);
  await sleep(300);
  const again = await state(page);
  assert.ok(again.t < 5000 && again.food === 50, `a new game at ${again.t}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the guide opens beside the game on a first visit and not on the next, and never takes the keys', async () => {
  const { page, errors, context } = await visit();
  assert.equal(await shown(page, '#guide'), true);
  assert.equal(await page.$eval('#guide h2', (e) => e.textContent), 'Как играть');
  assert.match(await page.$eval('#guide', (e) => e.textContent), /P — пауза/);
  const [win, guide] = await page.$$eval('#window, #guide', (es) => es.map((e) => e.getBoundingClientRect().toJSON()));
  assert.ok(guide.left >= win.right || guide.top >= win.bottom, 'beside the game, not over it');
  assert.equal(await focused(page), 'scene');
  await page.click('#guide-toggle');
  assert.equal(await shown(page, '#guide'), false);
  await page.click('#guide-toggle');
  assert.equal(await shown(page, '#guide'), true);
  assert.equal(await focused(page), 'scene', 'the toggle leaves the keys with the canvas');
  await reload(page);
  assert.equal(await shown(page, '#guide'), false, 'seen before');
  await page.click('#continue-yes');
  await page.click('#menu-game');
  await page.click('#menu-guide');
  assert.equal(await shown(page, '#guide'), true);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a long press on an action shows its hint with its key, and clicks nothing', async () => {
  const context = await shared.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.goto(shared.server.url);
  await page.evaluate(() => window.gavchik.ready);
  await sleep(300);
  const food = (await state(page)).food;
  const p = await at(page, 24, 124);
  await page.touchscreen.touchStart(p.x, p.y);
  await until('the hint', () => shown(page, '#hint'), 2000);
  assert.equal(await page.$eval('#hint', (e) => e.textContent), 'КОРМИТЬ (1)');
  await page.touchscreen.touchEnd();
  await sleep(100);
  assert.equal((await state(page)).food, food, 'no feed');
  await page.touchscreen.tap(p.x, p.y);
  assert.equal((await state(page)).food, food + 10, 'a tap feeds');
  await context.close();
});

// What a player sees: the pictures go to GAVCHIK_SCREENSHOTS, to be looked at.
test('screenshots: paused, the continue dialog and the guide, on a desktop and a phone', async () => {
  const dir = process.env.GAVCHIK_SCREENSHOTS || fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'gavchik-play-'));
  fs.mkdirSync(dir, { recursive: true });
  const screens = [
    { name: 'desktop', viewport: { width: 1024, height: 768, deviceScaleFactor: 1 } },
    { name: 'phone', viewport: { width: 411, height: 731, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true } },
  ];
  for (const screen of screens) {
    const context = await shared.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(screen.viewport);
    await page.goto(shared.server.url);
    await page.evaluate(() => window.gavchik.ready);
    await sleep(300);
    await page.screenshot({ path: path.join(dir, `play-${screen.name}-guide.png`) });
    await page.click('#guide-close');
    await page.click('#pause');
    await page.screenshot({ path: path.join(dir, `play-${screen.name}-paused.png`) });
    await reload(page);
    await page.screenshot({ path: path.join(dir, `play-${screen.name}-continue.png`) });
    assert.equal(await page.$eval('#continue-dialog', (e) => e.open), true);
    await context.close();
  }
});
