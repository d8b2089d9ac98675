// gavchik-replay compiled to WebAssembly and run by node prints, byte for byte, what the
// desktop's gavchik-replay prints: for every scenario, for seeded random six-minute
// games, and for scripts it refuses. GAVCHIK_CASE picks one row (CTest runs a case a row).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const support = require('./support.js');

const rows = [
  ...support.scenarioFiles().map((file) => ({
    key: `scenario:${path.basename(file, '.txt')}`,
    script: fs.readFileSync(file, 'utf8'),
  })),
  ...[1, 2, 3].map((seed) => ({ key: `random:${seed}`, script: support.randomScript(seed), random: true })),
  ...support.badScripts.map((script, i) => ({ key: `refused:${i + 1}`, script, refused: true })),
];

for (const row of rows) {
  if (process.env.GAVCHIK_CASE && process.env.GAVCHIK_CASE !== row.key) continue;
  test(`the WebAssembly replay tool prints what the desktop's prints (${row.key})`, () => {
    const desktop = support.runNative(row.script);
    const web = support.runNode(row.script);
    assert.equal(web.stderr, desktop.stderr);
    assert.equal(web.status, desktop.status);
    assert.equal(web.stdout, desktop.stdout);
    if (row.refused) assert.match(desktop.stderr, /^line \d+: /);
    // A random game that printed little would prove little.
    if (row.random) assert.ok(desktop.stdout.split('\n').length > 60, 'the game ran its six minutes');
  });
}
