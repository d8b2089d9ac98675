// The page as an installed app and offline: its manifest and icons as Chromium sees them,
// a reload with the network cut, and a rebuilt site taking over whole.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { setTimeout: sleep } = require('node:timers/promises');
const support = require('./support.js');

const { until } = support;

let browser = null;
test.before(async () => {
  browser = await support.launch();
});
test.after(() => browser?.close());

// A copy of the built site in a folder of its own, served on its own port (an origin of
// its own: a service worker and caches of its own).
async function serveCopy() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'gavchik-site-'));
  fs.cpSync(support.site, root, { recursive: true });
  const server = await support.serve(root);
  return { root, ...server, remove: () => fs.rmSync(root, { recursive: true, force: true }) };
}

// The site's service worker, installed and in charge of the pages to come.
const activated = (page) =>
  until(
    'the service worker',
    () =>
      page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration?.active?.state === 'activated';
      }),
    20000,
  );

const cacheNames = (page) => page.evaluate(() => caches.keys());

// What the page gets for a file of the site, through whatever serves it now.
const served = (page, file) => page.evaluate((f) => fetch(f).then((r) => r.text()), file);

test('Chromium finds the page installable, with the icons drawn in square pixels from the same picture', async () => {
  const site = await serveCopy();
  const page = await browser.newPage();
  try {
    await page.goto(site.url);
    await page.evaluate(() => window.gavchik.ready);
    await activated(page);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);

    const manifest = JSON.parse(fs.readFileSync(path.join(site.root, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Гавчик');
    assert.equal(manifest.display, 'standalone');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    // Each icon, n times the 32 x 32 picture: every n x n block one colour, and the
    // blocks of both sizes the same picture.
    const pictures = manifest.icons.map(({ src, sizes }) => {
      const icon = support.decodePng(fs.readFileSync(path.join(site.root, src)));
      assert.equal(`${icon.width}x${icon.height}`, sizes);
      const n = icon.width / 32;
      const picture = [];
      for (let y = 0; y < icon.height; ++y) {
        for (let x = 0; x < icon.width; ++x) {
          const at = (y * icon.width + x) * 3;
          const block = ((y - (y % n)) * icon.width + x - (x % n)) * 3;
          assert.ok(icon.rgb.compare(icon.rgb, block, block + 3, at, at + 3) === 0, `${src}: uneven at ${x},${y}`);
          if (x % n === 0 && y % n === 0) picture.push(icon.rgb.toString('hex', at, at + 3));
        }
      }
      return picture;
    });
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
    assert.deepEqual(pictures[0], pictures[1]);
  } finally {
    await page.close();
    site.close();
    site.remove();
  }
});

test('after a first visit, a reload with the network cut plays, replays included', async () => {
  const site = await serveCopy();
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  try {
    await page.goto(site.url);
    await page.evaluate(() => window.gavchik.ready);
    await activated(page);

    site.close();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.gavchik.ready);
    // The game left at the reload is kept: the page asks whether to go on with it.
    await until('the question to continue', () => page.$eval('#continue-dialog', (e) => e.open));
    await page.click('#continue-yes');
    await assert.rejects(
      page.evaluate(() => fetch('not-in-the-site.txt')),
      /Failed to fetch/,
      'the network is cut',
    );
    const before = await page.evaluate(() => window.gavchik.state());
    await sleep(1500);
    const after = await page.evaluate(() => window.gavchik.state());
    assert.ok(after.t - before.t >= 1000, 'the clock goes on');
    assert.notEqual(after.elements.Image1.left, before.elements.Image1.left, 'the dog walks');
    assert.deepEqual(await page.evaluate(() => window.gavchik.replay('1000 dump\n')), support.runNative('1000 dump\n').stdout);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
    site.remove();
  }
});

// The site's files changed, and sw.js written for them as the build writes it.
function rebuild(root, title) {
  const index = path.join(root, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(/<title>[^<]*<\/title>/, `<title>${title}</title>`));
  fs.appendFileSync(path.join(root, 'gavchik-replay.js'), `\n// ${title}\n`);
  const made = spawnSync(process.env.GAVCHIK_CMAKE, [
    `-DSITE=${root}`,
    `-DFILES=${process.env.GAVCHIK_SITE_FILES}`,
    `-DTEMPLATE=${path.join(process.env.GAVCHIK_SERVICE_WORKER, 'sw.js')}`,
    '-P',
    path.join(process.env.GAVCHIK_SERVICE_WORKER, 'ServiceWorker.cmake'),
  ]);
  assert.equal(made.status, 0, String(made.stderr));
}

// The version that serves the page: the title its index.html carries. The page itself
// sets document.title in the player's language, so the file, as the worker serves it,
// tells the version.
const title = (page) =>
  page
    .evaluate(() => fetch('index.html').then((r) => r.text()))
    .then((html) => (/<title>([^<]*)<\/title>/.exec(html) || [])[1] || '')
    .catch(() => '');

// What became of the new version of the site's worker that the browser finds now:
// 'installed' (and waiting), or 'redundant' (its install failed).
const installNew = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (!worker) return 'none';
    if (worker.state === 'installed') return worker.state;
    return new Promise((resolve) => {
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'redundant') resolve(worker.state);
      });
    });
  });

test('a rebuilt site is found at the next visit, which stays whole on the old files, and takes over whole at the load after', async () => {
  const site = await serveCopy();
  const page = await browser.newPage();
  try {
    await page.goto(site.url);
    await page.evaluate(() => window.gavchik.ready);
    await activated(page);
    const [first] = await cacheNames(page);
    assert.match(first, /^gavchik-[0-9a-f]{16}$/);

    const worker = () => fs.readFileSync(path.join(site.root, 'sw.js'), 'utf8');
    const oldWorker = worker();
    rebuild(site.root, 'Гавчик 2');
    assert.notEqual(worker(), oldWorker, 'a new version, a new sw.js');
    // The next visit: the old version, all of it, while the new one installs beside it.
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.gavchik.ready);
    await until(
      'the new version installed',
      () => page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state === 'installed'),
      20000,
    );
    const both = await cacheNames(page);
    assert.equal(both.length, 2, 'the old and the new version side by side');
    assert.notEqual(both.find((n) => n !== first), undefined);
    assert.equal(await title(page), 'Гавчик');
    assert.doesNotMatch(await served(page, 'gavchik-replay.js'), /Гавчик 2/, 'no file of the new version');

    // The load after: the new version takes over and the page loads again from it, having
    // asked for nothing of the old one but the page itself (a request the old worker takes
    // while it stops for the change holds the change up).
    const asked = [];
    const ask = (request) => asked.push(request.isNavigationRequest() ? 'the page' : new URL(request.url()).pathname);
    page.on('request', ask);
    await page.reload({ waitUntil: 'load' });
    // Waited for without a request of the test's own, for the same reason.
    await until(
      'the new version in charge',
      () =>
        page
          .evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            return !registration.waiting && window.gavchik.ready.then(() => true);
          })
          .catch(() => false),
      20000,
    );
    page.off('request', ask);
    assert.deepEqual(asked.slice(0, 2), ['the page', 'the page']);
    assert.equal(await title(page), 'Гавчик 2');
    assert.match(await served(page, 'gavchik-replay.js'), /Гавчик 2/);
    const now = await cacheNames(page);
    assert.equal(now.length, 1, 'the old version is gone');
    assert.notEqual(now[0], first);
    assert.deepEqual(await page.evaluate(() => window.gavchik.replay('1000 dump\n')), support.runNative('1000 dump\n').stdout);
    const [second] = now;

    // A third version, uploaded by halves: sw.js and index.html first. Its worker finds
    // gavchik-replay.js not the one it names, and keeps nothing of it.
    const staged = fs.mkdtempSync(path.join(os.tmpdir(), 'gavchik-staged-'));
    fs.cpSync(site.root, staged, { recursive: true });
    rebuild(staged, 'Гавчик 3');
    for (const name of ['sw.js', 'index.html']) fs.copyFileSync(path.join(staged, name), path.join(site.root, name));
    fs.rmSync(staged, { recursive: true });
    assert.equal(await installNew(page), 'redundant');
    assert.deepEqual(await cacheNames(page), [second], 'nothing of the half-uploaded version is kept');

    // Whatever the host serves, it plays from the second version's own files.
    site.close();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    assert.equal(await title(page), 'Гавчик 2');
  } finally {
    await page.close();
    site.remove();
  }
});
