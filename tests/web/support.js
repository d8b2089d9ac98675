// What the page's tests share: the built site served on the loopback, Debian's Chromium
// driven by puppeteer-core, the desktop's gavchik-replay, PNG decoding and seeded
// random scripts.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const { setTimeout: sleep } = require('node:timers/promises');

// Set by CTest (tests/web/CMakeLists.txt).
const site = process.env.GAVCHIK_SITE;
const nativeReplay = process.env.GAVCHIK_NATIVE_REPLAY;
const nodeReplay = process.env.GAVCHIK_NODE_REPLAY;
const pictureTool = process.env.GAVCHIK_PICTURE_TOOL;
const scenarios = process.env.GAVCHIK_SCENARIOS;
const chromium = process.env.GAVCHIK_CHROMIUM || '/usr/bin/chromium';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server for the site on a free loopback port, as any static host would be;
// `contentTypes` stands in for a host's own idea of some file types.
function serve(root = site, contentTypes = {}) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const type = contentTypes[path.extname(file)] || types[path.extname(file)];
    res.writeHead(200, { 'Content-Type': type || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// The site served by python3's http.server, the server the README suggests for a first
// try: its files go out with their times of change, so a browser keeps them in its cache.
function servePython(root = site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', root], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    server.stdout.on('data', (chunk) => {
      const port = String(chunk).match(/port (\d+)/);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, close: () => server.kill() });
    });
    server.on('error', reject);
  });
}

// The first true value that `check` resolves to, asked for until `timeout` ms have passed.
async function until(what, check, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// How the tests and the figures start Debian's Chromium: headless, with nothing of its own
// on the network, in a window the size of the tests' pages.
const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--window-size=1024,768',
];

// A fresh profile for one browser, to be removed once the browser has gone.
function freshProfile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gavchik-chromium-'));
  return { dir, remove: () => fs.rmSync(dir, { recursive: true, force: true }) };
}

// Debian's Chromium, headless, in a fresh profile that goes away with it.
async function launch() {
  const puppeteer = require('puppeteer-core');
  const profile = freshProfile();
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile.dir,
    args: chromiumFlags,
    defaultViewport: { width: 1024, height: 768, deviceScaleFactor: 1 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    profile.remove();
  };
  return browser;
}

// Debian's Chromium on a screen of `ratio` device pixels to a CSS pixel, as a phone's or a
// laptop's: the browser lays the page out and paints it in device pixels, where a page
// emulated at that ratio (page.setViewport's deviceScaleFactor alone) is laid out in CSS
// pixels and scaled afterwards, blurring the edges that a real screen keeps sharp.
async function launchScreen(ratio, width = 1024, height = 768) {
  const puppeteer = require('puppeteer-core');
  const profile = freshProfile();
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile.dir,
    args: [
      ...chromiumFlags.filter((flag) => !flag.startsWith('--window-size=')),
      `--window-size=${width},${height}`,
      `--force-device-scale-factor=${ratio}`,
    ],
    defaultViewport: { width, height, deviceScaleFactor: ratio },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    profile.remove();
  };
  return browser;
}

// Opens the site in a new tab and collects every console error and uncaught exception.
// A tab's first page in a browser that earlier tests used: nothing kept from them, no game
// to continue, and the guide seen; a reload in the same tab keeps what the page kept.
function startAfresh() {
  try {
    if (sessionStorage.getItem('gavchik.test.opened')) return;
    sessionStorage.setItem('gavchik.test.opened', '1');
    localStorage.removeItem('gavchik.game');
    localStorage.setItem('gavchik.guide.seen', '1');
  } catch (e) {
    // about:blank has no storage
  }
}

// `asPlayer`: the page as a player's browser has it, with whatever is stored.
async function open(browser, url, { asPlayer = false } = {}) {
  const page = await browser.newPage();
  if (!asPlayer) await page.evaluateOnNewDocument(startAfresh);
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push(`${r.url()}: ${r.failure().errorText}`));
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => window.gavchik.ready);
  return { page, errors };
}

// Stores a kept game as an earlier visit left it, with the guide seen, and opens `next`:
// the game is stored from the page opened for replays only, where no live game runs to
// write its own over it.
async function keepForNextVisit(page, site, text, next = site) {
  await page.goto(`${site}index.html?replay`);
  await page.evaluate((t) => {
    localStorage.setItem('gavchik.guide.seen', '1');
    localStorage.setItem('gavchik.game', t);
  }, text);
  await page.goto(next);
  await page.evaluate(() => window.gavchik.ready);
}

// The desktop's gavchik-replay on a script given as text.
function runNative(script, args = ['-']) {
  const r = spawnSync(nativeReplay, args, { input: script, maxBuffer: 1 << 28 });
  return { status: r.status, stdout: r.stdout.toString('utf8'), stderr: r.stderr.toString('utf8') };
}

// The same tool compiled to WebAssembly, run by node.
function runNode(script) {
  const r = spawnSync(process.execPath, [nodeReplay, '-'], { input: script, maxBuffer: 1 << 28 });
  return { status: r.status, stdout: r.stdout.toString('utf8'), stderr: r.stderr.toString('utf8') };
}

// An 8-bit RGB or RGBA PNG, not interlaced (what Chromium and libpng write here), as
// { width, height, rgb }.
function decodePng(buffer) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let p = line[x];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c;
        const [da, db, dc] = [Math.abs(e - a), Math.abs(e - b), Math.abs(e - c)];
        p += da <= db && da <= dc ? a : db <= dc ? b : c;
      }
      rows[y * stride + x] = p & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) rows.copy(rgb, i * 3, i * channels, i * channels + 3);
  return { width, height, rgb };
}

// A seeded random game: clicks on the buttons, the links, the dog and the sky, moves,
// presses held across ticks, double clicks, answered boxes and a dump every few
// seconds, over `minutes` of game time.
function randomScript(seed, minutes = 6) {
  let s = seed >>> 0;
  const random = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(random() * list.length)];
  const within = (low, high) => low + Math.floor(random() * (high - low + 1));
  const places = [
    () => [within(8, 40), within(112, 136)], // feed
    () => [within(48, 80), within(112, 136)], // sleep
    () => [within(88, 120), within(112, 136)], // heal
    () => [within(88, 120), within(112, 136)], // heal, often: a weak dog lasts longer
    () => [within(88, 120), within(112, 136)],
    () => [within(128, 160), within(112, 136)], // play
    () => [within(64, 167), within(8, 20)], // the statistics links
    () => [within(60, 120), within(60, 100)], // where the dog walks
    () => [within(0, 168), within(0, 60)], // the sky and the bird
    () => [within(-5, 260), within(-5, 150)], // anywhere, off the window too
  ];
  const events = [];
  const at = (t, line) => events.push([t, events.length, `${t} ${line}`]);
  const end = minutes * 60 * 1000;
  for (let t = 0; t <= end; t += 5000) at(t, 'dump');
  for (let t = 0; t < end; t += within(0, 2500)) {
    const [x, y] = pick(places)();
    const r = random();
    if (r < 0.45) {
      at(t, `click ${x} ${y}`);
    } else if (r < 0.65) {
      at(t, `move ${x} ${y}`);
    } else if (r < 0.75) {
      at(t, `press ${x} ${y}`);
      const [x2, y2] = random() < 0.7 ? [x, y] : pick(places)();
      t += within(0, 300);
      at(t, `release ${x2} ${y2}`);
    } else if (r < 0.8) {
      at(t, `click ${x} ${y}`);
      t += within(1, 400);
      at(t, `click ${x + within(-2, 2)} ${y}`);
    } else if (r < 0.95) {
      at(t, 'dismiss');
    } else if (r < 0.98) {
      at(t, `resize ${within(120, 300)}`);
    } else {
      at(t, 'dump');
    }
  }
  // Times never go back; lines of one millisecond keep their order.
  events.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  return `# seed ${seed}\n${events.map((e) => e[2]).join('\n')}\n`;
}

function scenarioFiles() {
  return fs
    .readdirSync(scenarios)
    .filter((f) => f.endsWith('.txt'))
    .sort()
    .map((f) => path.join(scenarios, f));
}

// Scripts the tool refuses, each with its own `line N: ...` message.
const badScripts = [
  '1000 dump\n2000 bogus 1 2\n',
  '2000 dump\n1000 dump\n',
  '100 click 1\n',
  '99999999999 dump\n',
];

// The loopback server and the Chromium that the tests of a file share: started before its
// first test, stopped after its last. Read `.server` and `.browser` inside a test.
function shareServerAndBrowser() {
  const { before, after } = require('node:test');
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

// The canvas's screenshot against the game's client area as the core draws it now:
// '' when every pixel agrees.
async function canvasDiffersFrom(page, frame) {
  // Of the viewport as it stands: a capture beyond it would resize the page, and refit it.
  const shot = decodePng(await (await page.$('#scene')).screenshot({ captureBeyondViewport: false }));
  const scale = await page.evaluate(() => window.gavchik.scale());
  if (shot.width !== frame.width * scale || shot.height !== frame.height * scale)
    return `the canvas is ${shot.width}x${shot.height}, the frame ${frame.width}x${frame.height} at ${scale}`;
  let wrong = 0;
  for (let y = 0; y < shot.height; ++y)
    for (let x = 0; x < shot.width; ++x) {
      const s = (y * shot.width + x) * 3;
      const f = (Math.floor(y / scale) * frame.width + Math.floor(x / scale)) * 3;
      if (shot.rgb[s] !== frame.rgb[f] || shot.rgb[s + 1] !== frame.rgb[f + 1] || shot.rgb[s + 2] !== frame.rgb[f + 2])
        ++wrong;
    }
  return wrong ? `${wrong} pixels differ` : '';
}

module.exports = {
  canvasDiffersFrom,
  site, nativeReplay, nodeReplay, pictureTool, chromium, chromiumFlags, freshProfile,
  serve, servePython, launch, launchScreen, open, keepForNextVisit, shareServerAndBrowser, until,
  runNative, runNode,
  decodePng, randomScript, scenarioFiles, badScripts,
};
