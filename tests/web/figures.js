// The page's figures, measured with the site served by python3's http.server on the
// loopback and opened in headless Chromium: page weight, navigation to first frame (in
// tabs that nothing watches while they load, bare-chromium.js), five game minutes through
// gavchik.replay against the desktop's gavchik-replay, and the idle page's CPU. Run by
// scripts/web.sh --figures; prints a Markdown table.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { spawnSync } = require('node:child_process');
const { setTimeout: sleep } = require('node:timers/promises');
const support = require('./support.js');
const { launchBare } = require('./bare-chromium.js');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values, digits = 0) =>
  `${Math.min(...values).toFixed(digits)} to ${Math.max(...values).toFixed(digits)}`;

// Raw and gzipped bytes of the named site files.
function weight(names) {
  let raw = 0;
  let gzipped = 0;
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(support.site, name));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzipped };
}

// When the performance entry `name` (a mark, or a paint) comes, in each of `runs` loads
// of every target ({ url, name }), taken in turn so that all of them meet the same load
// on the machine; and that load at each round. Each load is in a new tab: a tab kept
// open would keep the page's compiled module in its process for the next load. With
// `cached`, the loads are return visits: a first round, not timed, fills the browser's
// cache, each load waiting for its entry as the timed ones do (the module's fetch does
// not hold back the page's load event). `entryTime(url, name, cached)` makes one load.
async function entryTimes(entryTime, targets, runs, cached) {
  const times = targets.map(() => []);
  const loads = [];
  for (let round = cached ? -1 : 0; round < runs; ++round) {
    // Other work on the machine shows in every figure: the load is printed beside them.
    if (round >= 0) loads.push(os.loadavg()[0]);
    for (const [k, { url, name }] of targets.entries()) {
      const time = await entryTime(url, name, cached);
      if (round >= 0) times[k].push(time);
    }
  }
  return { times, loads };
}

// One load in a tab that puppeteer watches, as the page's tests open it.
function watchedEntryTime(browser) {
  return async (url, name, cached) => {
    const page = await browser.newPage();
    await page.setCacheEnabled(cached);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, {}, name);
    const time = await page.evaluate((n) => performance.getEntriesByName(n)[0].startTime, name);
    await page.close();
    return time;
  };
}

// The floor under the first frame: the same index.html with every script taken out, its
// heading, menu and empty canvas laid out and painted. Served until `close()`.
async function scriptlessSite() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'gavchik-static-'));
  const html = fs.readFileSync(path.join(support.site, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(root, 'index.html'), html.replace(/<script\b[^>]*>[\s\S]*?<\/script>/g, ''));
  const server = await support.servePython(root);
  return {
    url: server.url,
    close() {
      server.close();
      fs.rmSync(root, { recursive: true, force: true });
    },
  };
}

async function replayTimes(browser, url, script, runs) {
  const page = await browser.newPage();
  await page.goto(`${url}index.html?replay`);
  // The replay hook's module is fetched by the first replay: not timed.
  await page.evaluate(() => window.gavchik.replay(''));
  const web = [];
  const desktop = [];
  for (let i = 0; i < runs; ++i) {
    web.push(
      await page.evaluate(async (text) => {
        const start = performance.now();
        await window.gavchik.replay(text);
        return performance.now() - start;
      }, script),
    );
    const start = process.hrtime.bigint();
    const r = spawnSync(support.nativeReplay, ['-'], { input: script, maxBuffer: 1 << 28 });
    desktop.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (r.status !== 0) throw new Error(String(r.stderr));
  }
  await page.close();
  return { web, desktop };
}

// The renderer's main-thread task time over `seconds`, from Chromium's own metrics: the
// idle game, or (no url) an empty page that only asks for every animation frame.
async function idleCpu(browser, url, seconds) {
  const page = await browser.newPage();
  if (url) {
    await page.goto(url);
    await page.evaluate(() => window.gavchik.ready);
  } else {
    await page.evaluate(() => {
      const frame = () => requestAnimationFrame(frame);
      frame();
    });
  }
  await sleep(2000);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const get = (name) => metrics.find((m) => m.name === name).value;
    return { task: get('TaskDuration'), script: get('ScriptDuration'), at: get('Timestamp') };
  };
  const a = await metric();
  await sleep(seconds * 1000);
  const b = await metric();
  await page.close();
  return { task: (100 * (b.task - a.task)) / (b.at - a.at), script: (100 * (b.script - a.script)) / (b.at - a.at) };
}

// The browser's first seconds are its own start-up, which a page opened in a browser that
// already runs does not meet.
const startUp = () => sleep(3000);

(async () => {
  const server = await support.servePython();
  let browser = null;
  try {
    // What a visit fetches, and the replay hook's module that only a replay fetches.
    const visit = weight(['index.html', 'gavchik.js', 'gavchik.wasm']);
    const replayer = weight(['gavchik-replay.js', 'gavchik-replay.wasm']);
    const firstFrames = [];
    const scriptless = await scriptlessSite();
    try {
      const targets = [
        { url: server.url, name: 'gavchik-first-frame' },
        { url: scriptless.url, name: 'first-contentful-paint' },
      ];
      const measure = async (entryTime, cached, what, goal = '') => {
        const { times, loads } = await entryTimes(entryTime, targets, 7, cached);
        firstFrames.push({ what, goal, times: times[0], loads, floor: times[1] });
      };
      // The first frame as a player's browser draws it, in tabs that nothing watches while
      // they load. The goal is the first visit's.
      const bare = await launchBare();
      try {
        await startUp();
        await measure(bare.entryTime, false, 'left alone while it loads, nothing cached', 'at most 150 ms');
        await measure(bare.entryTime, true, 'left alone while it loads, a return visit from the browser\'s cache');
      } finally {
        await bare.close();
      }
      // The way earlier runs measured it, for comparison.
      browser = await support.launch();
      await startUp();
      await measure(watchedEntryTime(browser), false, 'watched by puppeteer as the tests do, nothing cached');
    } finally {
      scriptless.close();
    }
    // A busy five minutes: clicks, moves, boxes answered, a dump every five seconds.
    const script = support.randomScript(1, 5);
    const replay = await replayTimes(browser, server.url, script, 5);
    const ratio = median(replay.web) / median(replay.desktop);
    const cpu = [];
    const floor = [];
    for (let i = 0; i < 2; ++i) {
      cpu.push(await idleCpu(browser, server.url, 30));
      floor.push(await idleCpu(browser, null, 30));
    }

    console.log('| What | Measured | Goal |');
    console.log('|---|---|---|');
    const kB = (bytes) => (bytes / 1024).toFixed(0);
    console.log(
      `| Page weight, what a visit fetches (wasm + js + html + css), gzip -9 | ${kB(visit.gzipped)} kB ` +
        `(${kB(visit.raw)} kB unpacked); the replay hook's module, fetched by the first replay, ` +
        `${kB(replayer.gzipped)} kB more (${kB(replayer.raw)} kB) | at most 250 kB |`,
    );
    for (const { what, goal, times, loads, floor: paints } of firstFrames) {
      console.log(
        `| Navigation to the first frame drawn, a new tab, ${what}, 7 loads; beside it the floor, the same ` +
          `index.html without its scripts painted | median ${median(times).toFixed(0)} ms ` +
          `(${range(times)} ms; load average ${range(loads, 1)}); the floor ${median(paints).toFixed(0)} ms ` +
          `(${range(paints)} ms) | ${goal} |`,
      );
    }
    console.log(
      `| Five game minutes of busy play: gavchik.replay in the page / the desktop's gavchik-replay ` +
        `(process included), 5 runs | median ${median(replay.web).toFixed(0)} ms / ` +
        `${median(replay.desktop).toFixed(0)} ms: ${ratio.toFixed(1)}x | at most 3x |`,
    );
    console.log(
      `| CPU of the idle page, 30 s, renderer main thread (Chromium's TaskDuration) | ` +
        `${range(cpu.map((c) => c.task), 1)} % of one core (script ${range(cpu.map((c) => c.script), 1)} %) | |`,
    );
    console.log(
      `| The same for an empty page that only asks for every animation frame | ` +
        `${range(floor.map((c) => c.task), 1)} % (script ${range(floor.map((c) => c.script), 1)} %) | |`,
    );
  } finally {
    if (browser) await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
