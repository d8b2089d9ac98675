// window.gavchik.replay in a real Chromium prints what the desktop's gavchik-replay
// prints: every scenario, seeded random six-minute games and refused scripts, on a page
// opened as index.html?replay (no live game), and once beside a live game.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { setTimeout: sleep } = require('node:timers/promises');
const support = require('./support.js');

const shared = support.shareServerAndBrowser();

async function replayInPage(page, script) {
  return page.evaluate(
    (text) => window.gavchik.replay(text).then((out) => ({ out }), (e) => ({ error: e.message })),
    script,
  );
}

test('a page opened for replays does not start the live game', async () => {
  const { page, errors } = await support.open(shared.browser, `${shared.server.url}index.html?replay`);
  assert.equal(await page.evaluate(() => window.gavchik.state()), null);
  assert.equal(await page.evaluate(() => window.gavchik.time()), -1);
  assert.equal(await page.$eval('#window', (e) => e.hidden), true);
  assert.deepEqual(errors, []);
  await page.close();
});

test('gavchik.replay prints what gavchik-replay prints for every scenario and random game', async () => {
  const { page, errors } = await support.open(shared.browser, `${shared.server.url}index.html?replay`);
  const scripts = [
    ...support.scenarioFiles().map((f) => [path.basename(f), fs.readFileSync(f, 'utf8')]),
    ...[1, 2, 3].map((seed) => [`random game ${seed}`, support.randomScript(seed)]),
  ];
  for (const [name, script] of scripts) {
    const desktop = support.runNative(script);
    assert.equal(desktop.status, 0, `${name}: ${desktop.stderr}`);
    const web = await replayInPage(page, script);
    assert.equal(web.error, undefined, name);
    assert.equal(web.out, desktop.stdout, name);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('gavchik.replay rejects a bad script with the line message gavchik-replay gives', async () => {
  const { page } = await support.open(shared.browser, `${shared.server.url}index.html?replay`);
  for (const script of support.badScripts) {
    const desktop = support.runNative(script);
    assert.equal(desktop.status, 2);
    const web = await replayInPage(page, script);
    assert.equal(web.out, undefined, script);
    assert.equal(web.error, desktop.stderr.trimEnd(), script);
  }
  await page.close();
});

test('a replay beside the live game leaves the live game running as it was', async () => {
  const { page, errors } = await support.open(shared.browser, shared.server.url);
  const script = support.randomScript(7, 2);
  const web = await replayInPage(page, script);
  assert.equal(web.out, support.runNative(script).stdout);
  const before = await page.evaluate(() => window.gavchik.time());
  await sleep(300);
  const state = await page.evaluate(() => window.gavchik.state());
  assert.ok(state.t > before, 'the live clock goes on');
  assert.equal(state.width, 176);
  assert.deepEqual(errors, []);
  await page.close();
});
