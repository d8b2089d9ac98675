// The page as a screen reader has it: the accessibility tree that Chromium builds (the
// buttons over the canvas, the gauges, the scene in words, the live region), playing
// through the named buttons with the keyboard, and what is announced.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { setTimeout: sleep } = require('node:timers/promises');
const support = require('./support.js');

const { until } = support;

const shared = support.shareServerAndBrowser();

const state = (page) => page.evaluate(() => window.gavchik.state());

// Every node of the accessibility tree that a screen reader would meet, flattened.
async function tree(page) {
  const nodes = [];
  const walk = (node) => {
    nodes.push(node);
    for (const child of node.children || []) walk(child);
  };
  walk(await page.accessibility.snapshot());
  return nodes;
}

const named = (nodes, role, name) => nodes.find((n) => n.role === role && n.name === name);

// What the tree says of the game: its buttons (disabled or not), its gauges and the scene.
async function gameInTree(page) {
  const nodes = await tree(page);
  const buttons = {};
  for (const n of nodes) if (n.role === 'button') buttons[n.name] = !n.disabled;
  const gauges = {};
  for (const n of nodes) if (n.role === 'progressbar') gauges[n.name] = n.value;
  const scene = nodes.find((n) => n.role === 'image');
  return { buttons, gauges, scene: scene && scene.name };
}

// The game's client pixel under the middle of the page's element for `key`.
function gamePointOf(page, key) {
  return page.evaluate((k) => {
    const r = document.querySelector(`#access [data-key="${k}"]`).getBoundingClientRect();
    const c = document.getElementById('scene').getBoundingClientRect();
    const s = window.gavchik.scale();
    return [Math.floor((r.left + r.width / 2 - c.left) / s), Math.floor((r.top + r.height / 2 - c.top) / s)];
  }, key);
}

// Focuses the button named `name` as a keyboard user does, and presses Enter on it.
async function pressNamed(page, name) {
  const handle = await page.evaluateHandle(
    (n) => [...document.querySelectorAll('#access button')].find((b) => b.textContent === n),
    name,
  );
  await handle.focus();
  await page.keyboard.press('Enter');
}

// The canvas as the screen shows it, against the game's client area drawn afresh.
async function canvasDiffersFromFrame(page) {
  return support.canvasDiffersFrom(page, await page.evaluate(() => window.gavchik.frame()));
}

test('the tree names the buttons, the gauges with their values and the scene, and the buttons lie on their elements unseen', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(500);
  const shut = await gameInTree(page);
  const { food, sleep: rest, mood } = await state(page);
  // Nothing to heal and no need to sleep at the start: the game refuses those clicks.
  assert.deepEqual(shut.buttons, {
    ИГРА: true, Пауза: true, '?': true, Русский: true, English: true, 'Во весь экран': true,
    КОРМИТЬ: true, СПАТЬ: false, ЛЕЧИТЬ: false, Играть: true, 'СТАТИСТИКА>>>': true,
  });
  assert.deepEqual(shut.gauges, { ЕДА: food, СОН: rest, НАСТРОЕНИЕ: mood }, 'slid shut, the gauges are read all the same');
  assert.match(shut.scene, /^День\. /);

  // Each button over its element: where a player would click it.
  const inside = ([x, y], [left, top, right, bottom]) => x >= left && x < right && y >= top && y < bottom;
  const places = { feed: [8, 112, 40, 136], sleep: [48, 112, 80, 136], play: [128, 112, 160, 136], statistics: [64, 8, 168, 21] };
  for (const [key, rect] of Object.entries(places)) {
    const point = await gamePointOf(page, key);
    assert.ok(inside(point, rect), `${key} at ${point}`);
  }
  const shutGauges = await page.$$eval('#access [role="progressbar"]', (bars) => bars.map((b) => b.getBoundingClientRect().width));
  assert.deepEqual(shutGauges, [1, 1, 1], 'slid shut, the gauges take no room');

  // The statistics through their button: the link goes, the hide link comes, and the
  // gauges show on the widened canvas.
  await pressNamed(page, 'СТАТИСТИКА>>>');
  await until('the canvas to widen', () => page.$eval('#scene', (e) => e.width === 252));
  const open = await gameInTree(page);
  assert.equal(open.buttons['СТАТИСТИКА>>>'], undefined);
  assert.equal(open.buttons['<<<УБРАТЬ'], true);
  assert.deepEqual(Object.keys(open.gauges), ['ЕДА', 'СОН', 'НАСТРОЕНИЕ']);
  for (const key of ['food', 'sleep-gauge', 'mood']) {
    const [x] = await gamePointOf(page, key);
    assert.ok(x >= 168 && x < 252, `${key} at x ${x}, on the statistics`);
  }

  // Nothing of them shows over the game's picture while the canvas has the keys.
  await page.focus('#scene');
  await page.evaluate(() => window.gavchik.hold());
  assert.equal(await canvasDiffersFromFrame(page), '');
  await page.evaluate(() => window.gavchik.resume());
  await pressNamed(page, '<<<УБРАТЬ');
  await page.focus('#scene');
  await until('the canvas to narrow', () => page.$eval('#scene', (e) => e.width === 168));
  await page.evaluate(() => window.gavchik.hold());
  assert.equal(await canvasDiffersFromFrame(page), '');
  assert.deepEqual(errors, []);
  await page.close();
});

test('feeding through the named button with Enter raises the food gauge by 10 and is kept as a click on the feed button', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(500);
  const before = (await gameInTree(page)).gauges.ЕДА;
  await pressNamed(page, 'КОРМИТЬ');
  await until('the food gauge to rise', async () => (await gameInTree(page)).gauges.ЕДА === before + 10);
  assert.equal((await state(page)).food, before + 10);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'КОРМИТЬ', 'the focus stays on the button');

  // The pause writes the kept game at once: the press and, straight after it, the release,
  // on the feed button, as the mouse would have clicked. Each reads the clock, so under
  // load the release may come a millisecond or two later.
  await page.keyboard.press('p');
  const kept = await page.evaluate(() => localStorage.getItem('gavchik.game'));
  const click = kept.match(/^(\d+) press (\d+) (\d+)\n(\d+) release \2 \3$/m);
  assert.ok(click, kept);
  const after = Number(click[4]) - Number(click[1]);
  assert.ok(after >= 0 && after <= 20, `the release ${after} ms after the press`);
  const [x, y] = [Number(click[2]), Number(click[3])];
  assert.ok(x >= 8 && x < 40 && y >= 112 && y < 136, `the click at ${x},${y}`);

  // Paused, the button clicks nothing.
  const fed = (await state(page)).food;
  await pressNamed(page, 'КОРМИТЬ');
  await sleep(300);
  assert.equal((await state(page)).food, fed);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a key reaches the screen reader in the same task: the food gauge reads 10 more as soon as 1 feeds', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(500);
  // The passes alone are looked at only a few times a second; input must not wait for one.
  const [before, after, food] = await page.evaluate(() => {
    const gauge = () => Number(document.querySelector('#access [data-key="food"]').getAttribute('aria-valuenow'));
    const was = gauge();
    document.getElementById('scene').dispatchEvent(new KeyboardEvent('keydown', { key: '1', bubbles: true }));
    return [was, gauge(), window.gavchik.state().food];
  });
  assert.equal(food, before + 10, 'the key fed the dog');
  assert.equal(after, before + 10);
  assert.deepEqual(errors, []);
  await page.close();
});

test('nightfall and the dog running away are announced, the scene says night, and a box disables the buttons', async () => {
  const context = await shared.browser.createBrowserContext();
  const { page, errors } = await support.open(context, `${shared.server.url}index.html?replay`, { asPlayer: true });
  // Unfed, the day ends at 60 s and the dog runs away two seconds later: a kept game half a
  // second before nightfall, continued paused.
  await support.keepForNextVisit(page, shared.server.url, '# gavchik kept game, version 1\n59500 dump\n');
  await until('the continue question', () => page.$eval('#continue-dialog', (e) => e.open));
  assert.ok(named(await tree(page), 'dialog', 'Игра не закончена. Продолжить её?'), 'the question is named');
  const said = () => page.$$eval('#access-said p', (ps) => ps.map((p) => p.textContent));
  assert.deepEqual(await said(), [], 'a continued game announces nothing of its past');
  // Under the modal question the window is out of the tree: the canvas's name, read.
  assert.match(await page.$eval('#scene', (e) => e.getAttribute('aria-label')), /^День\./);

  await page.click('#continue-yes');
  await until('nightfall to be announced', async () => (await said()).some((s) => s.includes('Наступила ночь.')));
  assert.match((await gameInTree(page)).scene, /^Ночь\./);
  await until('the run-away to be announced', async () => (await said()).some((s) => s.includes('Собака убегает.')), 8000);

  // The loss box: named by its caption, and every action of the window under it refused.
  await until('the loss box', () => page.$('dialog.box[open]'), 8000);
  const box = await page.$eval('dialog.box[open]', (d) => [d.getAttribute('aria-labelledby'), d.getAttribute('aria-describedby')]);
  const texts = await page.evaluate((ids) => ids.map((id) => document.getElementById(id).textContent), box);
  assert.deepEqual(texts[0], 'gavchik');
  assert.match(texts[1], /сбежала/);
  await until('the buttons to be refused', async () => {
    const states = await page.$$eval('#access button:not([hidden])', (bs) => bs.map((b) => b.getAttribute('aria-disabled')));
    return states.length > 0 && states.every((s) => s === 'true');
  });
  assert.equal(await page.$eval('#access-said', (e) => e.getAttribute('aria-live')), 'polite');
  assert.deepEqual(errors, []);
  await context.close();
});
