// The page's figures, measured with the site served by python3's http.server on the
// loopback and opened in headless Chromium: page weight, navigation to first frame (in
// tabs that nothing watches while they load, bare-chromium.js), five game minutes through
// gavchik.replay against the desktop's gavchik-replay, and the idle page's CPU. Run by
// scripts/web.sh --figures; prints a Markdown table.
//
// With GAVCHIK_FIGURES_BESIDE naming another built site (an older tree's build-web/site),
// that site is measured beside this one in the same run, every figure taken in turn for
// both so that both meet the same load on the machine, and printed as a Before column
// (that site) and an After column (this one). Its replays are held to the desktop tool
// named by GAVCHIK_FIGURES_BESIDE_REPLAY, or to this site's when that is not set.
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

const loadsPerFigure = 7;
const replayRuns = 11;

// Raw and gzipped bytes of the named files of the site at `root`.
function weight(root, names) {
  let raw = 0;
  let gzipped = 0;
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(root, name));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzipped };
}

// When the performance entry `name` (a mark, or a paint) comes, in each of `runs` loads
// of every target ({ url, name }), taken in turn so that all of them meet the same load
// on the machine, in the reverse order every other round so that none always follows the
// same one; and that load at each round. Each load is in a new tab: a tab kept open would
// keep the page's compiled module in its process for the next load. With `cached`, the
// loads are return visits: a first round, not timed, fills the browser's cache, each load
// waiting for its entry as the timed ones do (the module's fetch does not hold back the
// page's load event). `entryTime(url, name, cached)` makes one load.
async function entryTimes(entryTime, targets, runs, cached) {
  const times = targets.map(() => []);
  const loads = [];
  for (let round = cached ? -1 : 0; round < runs; ++round) {
    // Other work on the machine shows in every figure: the load is printed beside them.
    if (round >= 0) loads.push(os.loadavg()[0]);
    const order = [...targets.entries()];
    if (round % 2 !== 0) order.reverse();
    for (const [k, { url, name }] of order) {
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
async function scriptlessSite(site) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'gavchik-static-'));
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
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

// `runs` replays of `script` through each site's gavchik.replay, each followed by the
// same through the desktop tool it is held to, the sites in turn and in the reverse order
// every other round. The browser compiles a module's busy functions again, optimised, in
// the background while the first replays run: one replay before them is not timed, and
// the median of the rest is read.
async function replayTimes(browser, sites, script, runs) {
  const pages = [];
  try {
    for (const site of sites) {
      const page = await browser.newPage();
      pages.push(page);
      await page.goto(`${site.server.url}index.html?replay`);
      // The replay hook's module is fetched by the first replay.
      await page.evaluate((text) => window.gavchik.replay(text), script);
    }
    const times = sites.map(() => ({ web: [], desktop: [] }));
    for (let i = 0; i < runs; ++i) {
      const order = [...sites.entries()];
      if (i % 2 !== 0) order.reverse();
      for (const [k, site] of order) {
        // A tab opened later hides the ones before it: the replay is timed in a shown tab,
        // as a player's would be.
        await pages[k].bringToFront();
        times[k].web.push(
          await pages[k].evaluate(async (text) => {
            const start = performance.now();
            await window.gavchik.replay(text);
            return performance.now() - start;
          }, script),
        );
        const start = process.hrtime.bigint();
        const r = spawnSync(site.nativeReplay, ['-'], { input: script, maxBuffer: 1 << 28 });
        times[k].desktop.push(Number(process.hrtime.bigint() - start) / 1e6);
        if (r.status !== 0) throw new Error(`${site.nativeReplay}: ${r.stderr}`);
      }
    }
    return times;
  } finally {
    for (const page of pages) await page.close();
  }
}

// Counts, in the page's window, the callbacks of its timers and of its animation frames:
// each one a wake-up of the page's main thread.
function countWakes() {
  window.wakes = { timers: 0, frames: 0 };
  const counted = (name, kind) => {
    const original = window[name].bind(window);
    window[name] = (callback, ...rest) =>
      original(
        typeof callback === 'function'
          ? (...args) => {
              ++window.wakes[kind];
              return callback(...args);
            }
          : callback,
        ...rest,
      );
  };
  counted('setTimeout', 'timers');
  counted('setInterval', 'timers');
  counted('requestAnimationFrame', 'frames');
}

// An empty page that only asks for every animation frame.
function everyFrame() {
  const frame = () => requestAnimationFrame(frame);
  frame();
}

// A page that wakes as the idle game does and does nothing more: a timer every 40 ms, and
// after every other one an animation frame that draws a piece the dog's size onto a canvas
// the game's size, shown four times as large, as the game's page shows it here.
function wakesLikeTheIdleGame() {
  const canvas = document.createElement('canvas');
  canvas.width = 168;
  canvas.height = 144;
  canvas.style.cssText = 'width: 672px; height: 576px; image-rendering: pixelated';
  document.body.append(canvas);
  const context = canvas.getContext('2d', { alpha: false });
  const piece = new ImageData(17, 17);
  let step = 0;
  const tick = () => {
    setTimeout(tick, 40);
    if (++step % 2 !== 0) return;
    requestAnimationFrame(() => {
      piece.data.fill(step % 256);
      context.putImageData(piece, step % 151, 80);
    });
  };
  tick();
}

// The renderer's main-thread task time over `seconds`, from Chromium's own metrics, and
// the page's timers and animation frames a second: the idle game at `url`, or a blank page
// that runs `bare`.
async function idleCpu(browser, url, seconds, bare = everyFrame) {
  const page = await browser.newPage();
  if (url) {
    await page.evaluateOnNewDocument(countWakes);
    await page.goto(url);
    await page.evaluate(() => window.gavchik.ready);
    // The earlier loads of this browser kept a game, which the page shows paused behind
    // its question: a new game, as a player who answers it, is the one measured.
    if (await page.$('#continue-dialog[open]')) await page.click('#continue-new');
    const time = () => page.evaluate(() => window.gavchik.state().t);
    const t = await time();
    await sleep(200);
    if (!((await time()) > t)) throw new Error('the idle game does not run');
  } else {
    await page.evaluate(countWakes);
    await page.evaluate(bare);
  }
  await sleep(2000);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const get = (name) => metrics.find((m) => m.name === name).value;
    const wakes = await page.evaluate(() => ({ ...window.wakes }));
    return { task: get('TaskDuration'), script: get('ScriptDuration'), at: get('Timestamp'), wakes };
  };
  const a = await metric();
  await sleep(seconds * 1000);
  const b = await metric();
  await page.close();
  const span = b.at - a.at;
  return {
    task: (100 * (b.task - a.task)) / span,
    script: (100 * (b.script - a.script)) / span,
    timers: (b.wakes.timers - a.wakes.timers) / span,
    frames: (b.wakes.frames - a.wakes.frames) / span,
  };
}

// The browser's first seconds are its own start-up, which a page opened in a browser that
// already runs does not meet.
const startUp = () => sleep(3000);

// The sites measured: the one beside first, as the Before column.
const sites = [{ root: support.site, nativeReplay: support.nativeReplay }];
if (process.env.GAVCHIK_FIGURES_BESIDE) {
  sites.unshift({
    root: path.resolve(process.env.GAVCHIK_FIGURES_BESIDE),
    nativeReplay: process.env.GAVCHIK_FIGURES_BESIDE_REPLAY || support.nativeReplay,
  });
}

// Each row of the table: what it measures, a cell for each site (its figures in `r`, the
// figures of the whole run in `run`), and the goal.
const kB = (bytes, digits = 0) => (bytes / 1024).toFixed(digits);
const files = (r, names) =>
  names.map((name) => `${name} ${kB(r.files[name].gzipped, 1)} kB (${kB(r.files[name].raw, 1)} kB)`).join(', ');
const rows = [
  {
    what: 'Page weight, what a visit fetches (wasm + js + html + css), gzip -9',
    cell: (r) =>
      `${kB(r.visit.gzipped)} kB (${kB(r.visit.raw)} kB unpacked); the replay hook's module, fetched by the ` +
      `first replay, ${kB(r.replayer.gzipped)} kB more (${kB(r.replayer.raw)} kB)`,
    goal: 'at most 250 kB',
  },
  {
    what: 'The modules one by one, gzip -9 (unpacked)',
    cell: (r) =>
      `${files(r, ['gavchik.wasm', 'gavchik.js'])}; the replay hook's ` +
      `${files(r, ['gavchik-replay.wasm', 'gavchik-replay.js'])}`,
  },
  ...[0, 1, 2].map((f) => ({
    what: (run) =>
      `Navigation to the first frame drawn, a new tab, ${run.firstFrames[f].what}, ${loadsPerFigure} loads ` +
      `(load average ${range(run.firstFrames[f].loads, 1)}); beside it the floor, the same index.html without ` +
      `its scripts painted, and the first frame over the floor in each round`,
    cell: (r) => {
      const { times, floor } = r.firstFrames[f];
      const ratios = times.map((t, i) => t / floor[i]);
      return (
        `median ${median(times).toFixed(0)} ms (${range(times)} ms); the floor ${median(floor).toFixed(0)} ms ` +
        `(${range(floor)} ms); ${median(ratios).toFixed(2)}x the floor (${range(ratios, 2)})`
      );
    },
    goal: (run) => run.firstFrames[f].goal,
  })),
  {
    what:
      `Five game minutes of busy play: gavchik.replay in the page / the desktop's gavchik-replay ` +
      `(process included), ${replayRuns} runs after one not timed`,
    cell: ({ replay }) => {
      const ratios = replay.web.map((t, i) => t / replay.desktop[i]);
      return (
        `median ${median(replay.web).toFixed(0)} ms (${range(replay.web)}) / ` +
        `${median(replay.desktop).toFixed(0)} ms (${range(replay.desktop)}): ` +
        `${(median(replay.web) / median(replay.desktop)).toFixed(1)}x (each run ${range(ratios, 1)}x)`
      );
    },
    goal: 'at most 3x',
  },
  {
    what: 'CPU of the idle page, 30 s, renderer main thread (Chromium\'s TaskDuration)',
    cell: ({ cpu }) =>
      `${range(cpu.map((c) => c.task), 1)} % of one core (script ${range(cpu.map((c) => c.script), 1)} %)`,
  },
  {
    // Measured once a round for all sites: the same in every column.
    what: 'The same for an empty page that only asks for every animation frame',
    cell: (r, run) =>
      `${range(run.emptyCpu.map((c) => c.task), 1)} % (script ${range(run.emptyCpu.map((c) => c.script), 1)} %)`,
  },
  {
    what: 'The idle page over the empty page, in each round (the two taken in turn)',
    cell: ({ cpu }, run) => {
      const ratios = cpu.map((c, i) => c.task / run.emptyCpu[i].task);
      return `${range(ratios, 2)}x`;
    },
    goal: 'at most 0.6x',
  },
  {
    what: "Wake-ups a second of the idle page: its timers' callbacks, and its animation frames",
    cell: ({ cpu }) =>
      `timers ${range(cpu.map((c) => c.timers), 1)}, ` +
      `animation frames ${range(cpu.map((c) => c.frames), 1)}`,
  },
  {
    what: "The empty page's animation frames a second",
    cell: (r, run) => range(run.emptyCpu.map((c) => c.frames), 1),
  },
  {
    // Measured once a round for all sites: the same in every column.
    what:
      'A blank page that only wakes as the idle game does (a 40 ms timer; after every other one an ' +
      'animation frame that draws a 17 x 17 piece of a canvas the game\'s size): its CPU, and over the ' +
      'empty page in each round',
    cell: (r, run) => {
      const ratios = run.likeGameCpu.map((c, i) => c.task / run.emptyCpu[i].task);
      return `${range(run.likeGameCpu.map((c) => c.task), 1)} %; ${range(ratios, 2)}x`;
    },
  },
];

function printTable(run) {
  const text = (value) => (typeof value === 'function' ? value(run) : value || '');
  if (sites.length > 1) {
    console.log(`Before: ${sites[0].root} (replays held to ${sites[0].nativeReplay})`);
    console.log(`After: ${sites[1].root} (replays held to ${sites[1].nativeReplay})`);
    console.log();
    console.log('| What | Before | After | Goal |');
    console.log('|---|---|---|---|');
  } else {
    console.log('| What | Measured | Goal |');
    console.log('|---|---|---|');
  }
  for (const row of rows) {
    const cells = run.sites.map((r) => row.cell(r, run));
    console.log(`| ${text(row.what)} | ${cells.join(' | ')} | ${text(row.goal)} |`);
  }
}

(async () => {
  const servers = [];
  let browser = null;
  try {
    const run = { sites: sites.map(() => ({ firstFrames: [], cpu: [] })), firstFrames: [], emptyCpu: [], likeGameCpu: [] };
    for (const [k, site] of sites.entries()) {
      const r = run.sites[k];
      // What a visit fetches, and the replay hook's module that only a replay fetches.
      r.visit = weight(site.root, ['index.html', 'gavchik.js', 'gavchik.wasm']);
      r.replayer = weight(site.root, ['gavchik-replay.js', 'gavchik-replay.wasm']);
      r.files = {};
      for (const name of ['gavchik.wasm', 'gavchik.js', 'gavchik-replay.wasm', 'gavchik-replay.js']) {
        r.files[name] = weight(site.root, [name]);
      }
      site.server = await support.servePython(site.root);
      servers.push(site.server);
      site.scriptless = await scriptlessSite(site.root);
      servers.push(site.scriptless);
    }
    // Every site's page, then its floor.
    const targets = sites.flatMap((site) => [
      { url: site.server.url, name: 'gavchik-first-frame' },
      { url: site.scriptless.url, name: 'first-contentful-paint' },
    ]);
    const measure = async (entryTime, cached, what, goal = '') => {
      const { times, loads } = await entryTimes(entryTime, targets, loadsPerFigure, cached);
      run.firstFrames.push({ what, goal, loads });
      for (const [k, r] of run.sites.entries()) r.firstFrames.push({ times: times[2 * k], floor: times[2 * k + 1] });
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

    // A busy five minutes: clicks, moves, boxes answered, a dump every five seconds.
    const script = support.randomScript(1, 5);
    const replays = await replayTimes(browser, sites, script, replayRuns);
    for (const [k, r] of run.sites.entries()) r.replay = replays[k];
    for (let i = 0; i < 2; ++i) {
      for (const [k, site] of sites.entries()) run.sites[k].cpu.push(await idleCpu(browser, site.server.url, 30));
      run.emptyCpu.push(await idleCpu(browser, null, 30));
      run.likeGameCpu.push(await idleCpu(browser, null, 30, wakesLikeTheIdleGame));
    }
    printTable(run);
  } finally {
    if (browser) await browser.close();
    for (const server of servers) server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
