// The page in the player's language: the RU / EN switch in the menu bar and ?lang=, applied
// at once to every text the page shows and tells and to the captions drawn in the canvas,
// remembered for the next visit; the game's state and kept game stay in Russian.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { setTimeout: sleep } = require('node:timers/promises');
const support = require('./support.js');

const { until } = support;

const shared = support.shareServerAndBrowser();

const chooseLanguage = (page, code) => page.click(`#languages button[lang="${code}"]`);

// What a player reads and a screen reader hears of the page, outside the canvas.
function pageTexts(page) {
  return page.evaluate(() => {
    const text = (selector) => document.querySelector(selector).textContent;
    const label = (selector) => document.querySelector(selector).getAttribute('aria-label');
    return {
      lang: document.documentElement.lang,
      title: document.title,
      menu: [...document.querySelectorAll('#menu-game, #menu-game-items button')].map((b) => b.textContent),
      pause: text('#pause'),
      pauseTitle: document.getElementById('pause').title,
      guideToggle: document.getElementById('guide-toggle').title,
      fullscreen: label('#fullscreen'),
      switchName: label('#languages'),
      guideTitle: text('#guide-title'),
      guideFirstLine: text('#guide .guide-text p'),
      continueQuestion: text('#continue-text'),
      access: [...document.querySelectorAll('#access button, #access [role="progressbar"]')].map(
        (e) => e.textContent || e.getAttribute('aria-label'),
      ),
      scene: label('#scene'),
    };
  });
}

// The hint over the feed button, once the pointer has rested on it.
async function feedHint(page) {
  const box = await (await page.$('#scene')).boundingBox();
  const scale = await page.evaluate(() => window.gavchik.scale());
  await page.mouse.move(box.x + 20 * scale, box.y + 120 * scale);
  await page.mouse.move(box.x + 24 * scale, box.y + 124 * scale);
  const text = await until('the hint', () => page.$eval('#hint', (e) => !e.hidden && e.textContent), 3000);
  await page.mouse.move(box.x - 20, box.y - 20); // off the canvas: the hint goes
  await until('the hint to go', () => page.$eval('#hint', (e) => e.hidden), 3000);
  return text;
}


const russian = {
  lang: 'ru',
  title: 'Гавчик',
  menu: ['ИГРА', 'Новая игра', 'Пауза', 'Как играть', 'ВЫХОД'],
  pause: 'Пауза',
  pauseTitle: 'Пауза (P)',
  guideToggle: 'Как играть',
  fullscreen: 'Во весь экран',
  switchName: 'Язык',
  guideTitle: 'Как играть',
  guideFirstLine: 'Из яйца вылупится щенок. Пять минут не давайте еде, сну и настроению упасть до нуля, и вы выиграли.',
  continueQuestion: 'Игра не закончена. Продолжить её?',
  access: ['КОРМИТЬ', 'СПАТЬ', 'ЛЕЧИТЬ', 'Играть', 'СТАТИСТИКА>>>', '<<<УБРАТЬ', 'ЕДА', 'СОН', 'НАСТРОЕНИЕ'],
};
const english = {
  lang: 'en',
  title: 'Gavchik',
  menu: ['GAME', 'New game', 'Pause', 'How to play', 'EXIT'],
  pause: 'Pause',
  pauseTitle: 'Pause (P)',
  guideToggle: 'How to play',
  fullscreen: 'Full screen',
  switchName: 'Language',
  guideTitle: 'How to play',
  guideFirstLine: 'A puppy hatches from the egg. For five minutes keep food, sleep and mood from falling to zero, and you have won.',
  continueQuestion: 'The game is not over. Continue it?',
  access: ['FEED', 'SLEEP', 'HEAL', 'Play', 'STATISTICS>>>', '<<<HIDE', 'EAT', 'NAP', 'MOOD'],
};

// The texts, leaving the scene's description, which changes as the dog walks, to a pattern.
function withoutScene(texts) {
  const { scene, ...rest } = texts;
  return rest;
}

test('switching to English changes the menu, the guide, a hint, the screen reader names and the drawn captions at once, and the state stays Russian', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  await sleep(300);
  assert.deepEqual(withoutScene(await pageTexts(page)), russian);
  assert.equal(await feedHint(page), 'КОРМИТЬ (1)');

  // The switch: a finger-wide button a language, named in its own language, the one read
  // pressed in.
  const buttons = await page.$$eval('#languages button', (bs) =>
    bs.map((b) => {
      const r = b.getBoundingClientRect();
      return [b.textContent, b.getAttribute('aria-label'), b.getAttribute('aria-pressed'), r.width >= 44 && r.height >= 44];
    }),
  );
  assert.deepEqual(buttons, [
    ['RU', 'Русский', 'true', true],
    ['EN', 'English', 'false', true],
  ]);

  // The same moment of the game in both languages: held while the language changes.
  await page.evaluate(() => window.gavchik.hold());
  const russianState = await page.evaluate(() => window.gavchik.state());
  const russianFrame = await page.evaluate(() => window.gavchik.frame());
  await chooseLanguage(page, 'en');
  await page.evaluate(() => window.gavchik.hold()); // draws what changed at once
  const englishFrame = await page.evaluate(() => window.gavchik.frame());
  assert.deepEqual(await page.evaluate(() => window.gavchik.state()), russianState, 'the dump stays Russian');
  assert.notDeepEqual(englishFrame.rgb, russianFrame.rgb, 'the captions are drawn in English');
  assert.equal(await support.canvasDiffersFrom(page, englishFrame), '', 'the canvas shows the English frame');

  const texts = await pageTexts(page);
  assert.deepEqual(withoutScene(texts), english);
  assert.match(texts.scene, /^Day\. The dog /);
  assert.deepEqual(
    await page.$$eval('#languages button', (bs) => bs.map((b) => b.getAttribute('aria-pressed'))),
    ['false', 'true'],
  );
  await page.evaluate(() => window.gavchik.resume());
  assert.equal(await feedHint(page), 'FEED (1)');

  // Paused, the button and the sign read English; back in Russian, everything is again.
  await page.click('#pause');
  assert.deepEqual(
    await page.evaluate(() => [document.getElementById('pause').textContent, document.querySelector('#pause-sign span').textContent]),
    ['Next', 'Pause'],
  );
  await chooseLanguage(page, 'ru');
  assert.deepEqual(
    await page.evaluate(() => [document.getElementById('pause').textContent, document.querySelector('#pause-sign span').textContent]),
    ['Дальше', 'Пауза'],
  );
  await page.click('#pause');
  const back = await pageTexts(page);
  assert.deepEqual(withoutScene(back), russian);
  assert.match(back.scene, /^День\. Собака /);
  await page.evaluate(() => window.gavchik.hold());
  assert.equal(await support.canvasDiffersFrom(page, await page.evaluate(() => window.gavchik.frame())), '');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a box says its text and OK in English, the notice after it too, and the state keeps the Russian', async () => {
  const context = await shared.browser.createBrowserContext();
  const { page, errors } = await support.open(context, `${shared.server.url}index.html?replay`, { asPlayer: true });
  // Unfed, the dog runs away two seconds after nightfall at 60 s: a kept game half a second
  // before nightfall, continued paused.
  const kept = '# gavchik kept game, version 1\n59500 dump\n';
  await support.keepForNextVisit(page, shared.server.url, kept, `${shared.server.url}?lang=en`);
  await until('the continue question', () => page.$eval('#continue-dialog', (e) => e.open));
  assert.equal(await page.$eval('#continue-yes', (e) => e.textContent), 'Continue');
  await page.click('#continue-yes');
  const said = () => page.$$eval('#access-said p', (ps) => ps.map((p) => p.textContent).join(' '));
  await until('the run-away to be announced', async () => (await said()).includes('The dog runs away.'), 8000);
  await until('the run-away box', () => page.$('dialog.box[open]'), 8000);
  const box = () =>
    page.$eval('dialog.box[open]', (d) => [
      d.querySelector('.text').innerText,
      d.querySelector('.ok').textContent,
      d.querySelector('.caption button').getAttribute('aria-label'),
    ]);
  assert.deepEqual(await box(), ['Your dog ran away\nYou lost', 'OK', 'Close']);
  assert.match(await said(), /^Night has fallen\./);
  assert.deepEqual((await page.evaluate(() => window.gavchik.state())).boxes, ['Ваша собака сбежала\rВы проиграли']);

  await page.click('dialog.box[open] .ok');
  await until('the offer to start again', () => page.$eval('#ended', (e) => !e.hidden));
  assert.deepEqual(await page.$eval('#ended', (e) => [e.querySelector('p').textContent, e.querySelector('button').textContent]), [
    'Game over.',
    'Start again',
  ]);
  assert.deepEqual(errors, []);
  await context.close();
});

test('?lang=en opens the page in English, and the choice, by the address or the switch, survives a reload', async () => {
  const context = await shared.browser.createBrowserContext();
  const { page, errors } = await support.open(context, `${shared.server.url}?lang=en`);
  const menu = () => page.$eval('#menu-game', (e) => e.textContent);
  assert.equal(await menu(), 'GAME');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');

  await page.goto(shared.server.url);
  await page.evaluate(() => window.gavchik.ready);
  assert.equal(await menu(), 'GAME', 'remembered');
  assert.equal(await page.evaluate(() => document.title), 'Gavchik');
  // The game left is continued behind a question, which holds the page's controls.
  await until('the continue question', () => page.$eval('#continue-dialog', (e) => e.open));
  assert.equal(await page.$eval('#continue-text', (e) => e.textContent), 'The game is not over. Continue it?');
  await page.click('#continue-yes');

  await chooseLanguage(page, 'ru');
  assert.equal(await menu(), 'ИГРА');
  assert.equal(await page.evaluate(() => localStorage.getItem('gavchik.language')), 'ru');
  await page.reload();
  await page.evaluate(() => window.gavchik.ready);
  assert.equal(await menu(), 'ИГРА', 'the switch is remembered too');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');

  // A language the game has no catalogue for changes nothing.
  await page.goto(`${shared.server.url}?lang=xx`);
  await page.evaluate(() => window.gavchik.ready);
  assert.equal(await menu(), 'ИГРА');
  assert.deepEqual(errors, []);
  await context.close();
});
