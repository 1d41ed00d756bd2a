// browser.test.mjs: the web build played in headless Chromium on a phone-shaped touch screen:
// load, menu, map, level 1, a chain cleared by touch, a pause by the page going out of sight, a
// won level whose stars survive a reload and a closed tab; installed and played offline, a new
// build taking over, each pixel ratio's own art set, the screen kept awake, level 39's frame
// times at three pixel ratios.
// Screenshots and the measured figures go to build-web/test-artifacts/. Run by scripts/test.sh
// after scripts/web.sh.
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, afterEach, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { pack } from '../../scripts/web-pack.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const out = process.env.QUENLAR_WEB_DIR || join(root, 'build-web');
const site = join(out, 'site');
const artifacts = join(out, 'test-artifacts');
const profile = join(out, 'test-profile');
const secondBuild = join(out, 'test-second-build');
const chromium = process.env.QUENLAR_CHROMIUM || '/usr/bin/chromium';

// A phone: 390 x 844 CSS pixels at 3 device pixels each, touch only.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const figures = {};
const problems = [];  // console errors and uncaught exceptions of every page
let server, browser, page, origin, port;
const heapTops = [];  // the wasm heap's top, read at the end of each test

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A start time against its limit. On a machine running more jobs than it has cores the time
// says more about the machine than about the page: it is printed, not held to the limit.
function assertStartTime(name, ms, limit) {
  figures[name] = ms;
  const load = loadavg()[0];
  if (load > cpus().length) {
    figures[`${name}NotChecked`] = `load average ${load.toFixed(1)} on ${cpus().length} cores`;
    return;
  }
  assert.ok(ms < limit, `${name} ${ms} ms, over ${limit} ms`);
}

async function openPage(context = browser) {
  const p = await context.newPage();
  p.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  p.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  p.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  await p.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/120.0 Mobile Safari/537.36',
  });
  return p;
}

const state = () => page.evaluate(() => (window.quenlar ? window.quenlar.state() : null));
const buildOf = (html) => html.match(/src="([0-9a-f]{12})\/index\.js"/)[1];
const audio = () => page.evaluate(() => window.quenlar.audio());

// Polls the page's state hook until test(state) holds.
async function waitFor(what, check, timeoutMs = 20000, read = state) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await read();
    if (last && check(last)) return last;
    await sleep(50);
  }
  assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 800)}`);
}

const inScene = (name) => (s) => s.launched && s.scene === name;

// A design point of the game to CSS pixels of the page (design y grows upwards).
function toPage(s, p) {
  const v = s.view;
  return { x: v.x + p.x * v.scaleX, y: v.y + (v.designHeight - p.y) * v.scaleY };
}

// A button's place once it has stopped moving (screens slide and zoom in).
async function settledButton(name) {
  let last = null;
  for (let i = 0; i < 100; ++i) {
    const p = button(await state(), name);
    if (last && Math.abs(p.x - last.x) < 0.5 && Math.abs(p.y - last.y) < 0.5) return p;
    last = p;
    await sleep(100);
  }
  assert.fail(`the button "${name}" never came to rest`);
}

function button(s, name) {
  const found = s.game.buttons.find((b) => b.name === name);
  assert.ok(found, `no button "${name}" in ${s.game.buttons.map((b) => b.name).join(', ')}`);
  return toPage(s, found);
}

async function shot(name) {
  const file = join(artifacts, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// RGBA of the screenshot's device pixels at CSS points, decoded by the page itself.
async function pixelsAt(points, ratio = phone.deviceScaleFactor) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, pts, ratio) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return pts.map((p) => Array.from(g.getImageData(Math.round(p.x * ratio),
                                                    Math.round(p.y * ratio), 1, 1).data));
  }, png, points, ratio);
}

// Distinct colours on a coarse grid over the page: a blank or one-colour frame has one or two.
async function colourCount() {
  const points = [];
  for (let y = 10; y < phone.height; y += 40) for (let x = 10; x < phone.width; x += 40) points.push({ x, y });
  const colours = new Set((await pixelsAt(points)).map((c) => c.slice(0, 3).join(',')));
  return colours.size;
}

// A finger pressed on the first point, moved through the others in small steps, lifted.
async function drag(s, chain) {
  const points = chain.map((p) => toPage(s, p));
  const finger = await page.touchscreen.touchStart(points[0].x, points[0].y);
  for (let i = 1; i < points.length; ++i) {
    const a = points[i - 1], b = points[i];
    for (let k = 1; k <= 4; ++k) {
      await finger.move(a.x + ((b.x - a.x) * k) / 4, a.y + ((b.y - a.y) * k) / 4);
      await sleep(16);
    }
  }
  return finger;
}

const playReady = (s) => s.scene === 'play' && s.game.dialog === '' && !s.game.busy &&
                         s.game.chain3.length === 3;

before(async () => {
  for (const file of ['index.html', 'sw.js', 'manifest.webmanifest'])
    statSync(join(site, file));  // built by scripts/web.sh
  rmSync(artifacts, { recursive: true, force: true });
  rmSync(profile, { recursive: true, force: true });
  rmSync(secondBuild, { recursive: true, force: true });
  mkdirSync(artifacts, { recursive: true });
  server = await serve(site);
  port = server.address().port;
  origin = `http://127.0.0.1:${port}`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic',
                // As on a phone: a page is silent until it is touched.
                '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // The browser's sound library keeps its runtime files under XDG_RUNTIME_DIR, else in a folder
  // of the temporary folder that outlives the test, and the browser its own temporary files:
  // both go into the profile, removed after.
  const runtime = join(profile, 'runtime');
  const temporary = join(profile, 'tmp');
  mkdirSync(runtime, { recursive: true, mode: 0o700 });
  mkdirSync(temporary, { recursive: true, mode: 0o700 });
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                     userDataDir: profile,
                                     env: { ...process.env, XDG_RUNTIME_DIR: runtime, TMPDIR: temporary } });
});

afterEach(async () => {
  const s = page && !page.isClosed() ? await state().catch(() => null) : null;
  if (s && s.memory) heapTops.push(s.memory);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(secondBuild, { recursive: true, force: true });
  writeFileSync(join(artifacts, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`browser test figures: ${JSON.stringify(figures)}`);
});

test('loading scene, then the menu, drawn on the phone screen', async () => {
  page = await openPage();
  const transfer = {};
  const headers = {};
  page.on('response', (r) => {
    const url = new URL(r.url());
    if (url.origin !== origin || r.fromCache() || r.status() !== 200) return;
    const name = url.pathname.replace(/^\/([0-9a-f]{12}\/)?/, '') || 'index.html';
    transfer[name] = Number(r.headers()['content-length'] || 0);
    headers[name] = r.headers();
  });
  await page.goto(`${origin}/?seed=7`);
  await waitFor('the loading scene', inScene('load'));
  // The context the page draws through: RGBA 8 bits, depth 24, stencil 8.
  const format = await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    return gl && ['RED_BITS', 'GREEN_BITS', 'BLUE_BITS', 'ALPHA_BITS', 'DEPTH_BITS', 'STENCIL_BITS']
      .map((name) => gl.getParameter(gl[name]));
  });
  assert.deepEqual(format, [8, 8, 8, 8, 24, 8], `the drawing buffer's bits: ${format}`);
  await shot('01-load');
  assert.ok(await colourCount() > 8, 'the loading scene is drawn');
  const menu = await waitFor('the menu', inScene('menu'));
  await sleep(300);
  await shot('02-menu');
  // The play button is where the hook says, drawn green (below its label, which is white).
  const centre = button(menu, 'btPlay');
  const [play] = await pixelsAt([{ x: centre.x, y: centre.y + 25 * menu.view.scaleY }]);
  assert.ok(play[1] > play[0] + 40 && play[1] > play[2], `the play button is green: ${play}`);
  assert.equal(menu.view.devicePixelRatio, 3);
  assert.equal(menu.view.pixelRatio, 2, 'the drawing buffer at most 2 pixels per CSS pixel');
  assert.deepEqual(menu.view.buffer, [780, 1688]);
  assert.equal(menu.game.artScale, 2, 'the 2x art on a dense screen');
  // The page's own part of the start is held to a limit: navigation to the loading scene's first
  // frame. The menu's first frame comes after the loading scene's own time (the sheets decoded,
  // its first look for them 0.2 s in, then the bar's 1.2 s fill), printed beside it.
  assertStartTime('coldFirstLoadFrameMs', menu.scenes.find((m) => m.name === 'load').ms, 1100);
  figures.coldFirstMenuFrameMs = menu.scenes.find((m) => m.name === 'menu').ms;
  // Sent compressed; the build's files kept for a year, the page checked on every visit.
  for (const name of ['index.html', 'index.js', 'index.wasm', 'shared.data', 'art-2x.js'])
    assert.equal(headers[name]['content-encoding'], 'br', `${name} sent as brotli`);
  for (const name of ['index.js', 'index.wasm', 'shared.data', 'art-2x.data'])
    assert.match(headers[name]['cache-control'], /max-age=31536000, immutable/, name);
  assert.equal(headers['index.html']['cache-control'], 'no-cache');
  figures.transferBytes = transfer;
  figures.transferTotalBytes = Object.values(transfer).reduce((a, b) => a + b, 0);
  assert.ok(figures.transferTotalBytes < 12 * 1024 * 1024,
            `the page transfers ${figures.transferTotalBytes} bytes`);
});

// Chromium's own check of the manifest, its icons and the service worker; the maskable icon
// fills its square (a launcher cuts its own shape out of it).
test('the page is installable', async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  const cdp = await page.target().createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const { errors } = await cdp.send('Page.getAppManifest');
  await cdp.detach();
  assert.deepEqual(installabilityErrors, []);
  assert.deepEqual(errors, []);
  const corners = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const out = {};
    for (const icon of manifest.icons) {
      const img = new Image();
      img.src = icon.src;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      out[icon.purpose + icon.sizes] = { size: `${img.width}x${img.height}`, corner: g.getImageData(0, 0, 1, 1).data[3] };
    }
    return out;
  });
  assert.deepEqual(corners, { any192x192: { size: '192x192', corner: 0 }, any512x512: { size: '512x512', corner: 0 },
                              maskable512x512: { size: '512x512', corner: 255 } });
});

// A page downloads the shared package and the art set its screen draws with, never the other
// set, and its worker keeps the same: at device ratio 1 (0.81 buffer pixels a design point) the
// base set, at 2 and 3 (1.63) the 2x set. Each ratio starts cold in a new profile, then warm
// from its worker's cache; the start times and transfers are printed.
test('each screen downloads and keeps only its own art set', async () => {
  const starts = {};
  for (const ratio of [1, 2, 3]) {
    const context = await browser.createBrowserContext();
    const p = await openPage(context);
    await p.setViewport({ ...phone, deviceScaleFactor: ratio });
    const requested = new Set();
    let transfer = 0;
    p.on('request', (r) => requested.add(new URL(r.url()).pathname.replace(/^\/[0-9a-f]{12}\//, '')));
    p.on('response', (r) => {
      if (new URL(r.url()).origin === origin && !r.fromCache() && !r.fromServiceWorker() && r.status() === 200)
        transfer += Number(r.headers()['content-length'] || 0);
    });
    const read = () => p.evaluate(() => (window.quenlar ? window.quenlar.state() : null));
    await p.goto(`${origin}/?seed=7`);
    const cold = await waitFor(`the menu at ratio ${ratio}`, inScene('menu'), 20000, read);
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const cached = await p.evaluate(async () => {
      const urls = [];
      for (const name of await caches.keys())
        for (const r of await (await caches.open(name)).keys()) urls.push(new URL(r.url).pathname);
      return urls.map((u) => u.replace(/^\/[0-9a-f]{12}\//, '')).sort();
    });
    await p.reload();
    const warm = await waitFor(`the menu at ratio ${ratio}, warm`, inScene('menu'), 20000, read);
    const menuMs = (s) => s.scenes.find((m) => m.name === 'menu').ms;
    starts[ratio] = { artScale: cold.game.artScale, warmArtScale: warm.game.artScale,
                      requested: [...requested].filter((f) => /\.(data|js)$/.test(f)).sort(), cached,
                      coldFirstMenuFrameMs: menuMs(cold), warmFirstMenuFrameMs: menuMs(warm),
                      transferBytes: transfer };
    await context.close();
  }
  figures.startByRatio = Object.fromEntries(Object.entries(starts).map(([r, s]) =>
    [r, { coldFirstMenuFrameMs: s.coldFirstMenuFrameMs, warmFirstMenuFrameMs: s.warmFirstMenuFrameMs,
          transferBytes: s.transferBytes }]));
  for (const [ratio, s] of Object.entries(starts)) {
    const own = ratio === '1' ? '1x' : '2x', other = ratio === '1' ? '2x' : '1x';
    assert.deepEqual([s.artScale, s.warmArtScale], [Number(own[0]), Number(own[0])], `ratio ${ratio}`);
    assert.ok(s.requested.includes(`art-${own}.data`), `ratio ${ratio} asks for its set: ${s.requested}`);
    for (const list of [s.requested, s.cached])
      assert.ok(!list.some((f) => f.startsWith(`art-${other}.`)), `ratio ${ratio}, not art-${other}: ${list}`);
    assert.ok(s.cached.includes(`art-${own}.data`) && s.cached.includes('shared.data'), `ratio ${ratio} keeps ${s.cached}`);
  }
});

// The page chooses its art set before the game is there, by the game's own rule (a module the
// build compiles from the game's code): started on screens on either side of the rule's edge,
// the page's choice is the set the game's rule picks for the screen it launched on.
test('the page chooses the art set by the game\'s rule', async () => {
  const context = await browser.createBrowserContext();
  const p = await openPage(context);
  const screens = [[390, 844, 1], [390, 844, 1.4], [390, 844, 1.5], [390, 844, 3], [552, 920, 1],
                   [553, 921, 1], [844, 390, 3], [412, 823, 1.75]];
  const choices = [];
  for (const [width, height, ratio] of screens) {
    await p.setViewport({ ...phone, width, height, deviceScaleFactor: ratio });
    await p.goto(`${origin}/?map`);
    const s = await waitFor(`the map on ${width}x${height} at ${ratio}`, inScene('map'), 20000,
                            () => p.evaluate(() => (window.quenlar ? window.quenlar.state() : null)));
    const page = await p.evaluate(() => artSet());
    choices.push({ screen: `${width}x${height}@${ratio}`, page, game: `${s.game.screenArtScale}x` });
  }
  await context.close();
  for (const c of choices) assert.equal(c.page, c.game, `${c.screen}: ${JSON.stringify(choices)}`);
  assert.deepEqual([...new Set(choices.map((c) => c.page))].sort(), ['1x', '2x'], 'the screens cross the edge');
});

// Browsers keep a page silent until it is touched; the music asked for before then starts with
// the first touch. The music switch sets the music's volume, the effects switch the effects'.
test('sound starts with the first touch; the two switches', async () => {
  const silent = await audio();
  // Headless Chromium may let a page sound before any touch; a phone's browser does not.
  assert.ok(['suspended', 'running'].includes(silent.context), silent.context);
  assert.match(silent.music.path, /menumusic\.ogg$/);
  const tap = async (name) => {
    const p = button(await state(), name);
    await page.touchscreen.tap(p.x, p.y);
  };
  await tap('btMusicOn');
  let heard = await waitFor('the music switched off', (a) => a.musicGain === 0, 5000, audio);
  assert.equal(heard.context, 'running', 'the touch woke the sound');
  await tap('btMusicOff');
  heard = await waitFor('the music heard', (a) => a.musicGain === 0.5 && a.music.sounding &&
                        a.level > 0.001, 10000, audio);
  await tap('btSoundOn');
  await waitFor('the effects switched off', (a) => a.effectsVolume === 0, 5000, audio);
  await tap('btSoundOff');
  await waitFor('the effects switched on', (a) => a.effectsVolume === 1, 5000, audio);
});

test('tapping play opens the map, tapping level 1 opens the level', async () => {
  const p = await settledButton('btPlay');
  await page.touchscreen.tap(p.x, p.y);
  const map = await waitFor('the level map', inScene('map'));
  const click = await waitFor('the click heard', (a) => a.effectsStarted > 0, 5000, audio);
  assert.match(click.lastEffect.path, /effect-button\.ogg$/);
  assert.equal(click.lastEffect.gain, 1, 'effects at full volume');
  const level1 = await settledButton('level1');
  await shot('03-map');
  assert.equal(map.game.levelStars[0], 0, 'level 1 is open and has no stars yet');
  await page.touchscreen.tap(level1.x, level1.y);
  const play = await waitFor('level 1', (s) => s.scene === 'play' && s.game.level === 1);
  await shot('04-target');
  assert.equal(play.game.level, 1);
  await waitFor('the board at rest', playReady);
  await shot('05-board');
});

test('a touch drag through three same-coloured pieces clears them', async () => {
  const before = await waitFor('the board at rest', playReady);
  const finger = await drag(before, before.game.chain3);
  await sleep(100);
  await shot('06-dragging');
  await finger.end();
  const after = await waitFor('the clear to finish', (s) => playReady(s) && s.game.moves !== before.game.moves);
  await shot('07-cleared');
  assert.match((await audio()).lastEffect.path, /\.ogg$/, 'the clear sounded');
  assert.ok(after.game.score > before.game.score, `score ${before.game.score} -> ${after.game.score}`);
  assert.equal(after.game.moves, before.game.moves - 1, 'one move used');
});

// The first finger is the finger; a second one reaches the game as a touch of its own (id 1),
// which the game's one-chain rule refuses: the first finger's chain is played. (The longest
// chain: on level 1 it is the help move, the only one the level takes.)
test('a second finger during a drag is handed on and refused', async () => {
  const before = await waitFor('the board at rest', playReady);
  const chain = before.game.chain;
  const n = chain.length;
  const first = await drag(before, chain.slice(0, n - 1));
  await sleep(50);
  const holding = await state();
  assert.deepEqual(holding.touches, [0]);
  assert.equal(holding.game.held, n - 1, 'the chain so far');
  const second = await page.touchscreen.touchStart(40, 40);
  await second.move(60, 60);
  assert.deepEqual((await state()).touches, [0, 1], 'the second finger is touch 1');
  await second.end();
  const left = await state();
  assert.deepEqual(left.touches, [0], 'the first finger still holds');
  assert.equal(left.game.held, n - 1, 'its chain is kept');
  const from = toPage(before, chain[n - 2]), to = toPage(before, chain[n - 1]);
  for (let k = 1; k <= 4; ++k) {
    await first.move(from.x + ((to.x - from.x) * k) / 4, from.y + ((to.y - from.y) * k) / 4);
    await sleep(16);
  }
  await sleep(50);
  assert.equal((await state()).game.held, n, 'the first finger goes on with its chain');
  await first.end();
  assert.deepEqual((await state()).touches, []);
  const after = await waitFor('the clear to finish', (s) => playReady(s) && s.game.moves !== before.game.moves);
  assert.equal(after.game.moves, before.game.moves - 1, 'the first finger\'s chain was played');
});

// The browser cancels a touch it takes for itself (a system gesture, a call coming in): the chain
// is dropped, no move is spent, the board takes the next touch, and the console stays clean.
test('a cancelled touch drops its chain', async () => {
  const before = await waitFor('the board at rest', playReady);
  const cdp = await page.target().createCDPSession();
  const [a, b] = before.game.chain3.map((p) => toPage(before, p));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...a, id: 0 }] });
  for (let k = 1; k <= 4; ++k) {
    const p = { x: a.x + ((b.x - a.x) * k) / 4, y: a.y + ((b.y - a.y) * k) / 4, id: 0 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
    await sleep(16);
  }
  await sleep(50);
  assert.equal((await state()).game.held, 2, 'two pieces held');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  await cdp.detach();
  const after = await waitFor('the chain dropped', (s) => s.game.held === 0 && playReady(s), 5000);
  assert.deepEqual(after.touches, []);
  assert.equal(after.game.moves, before.game.moves, 'no move spent');
});

// The screen stays on while the level is played and is let go in the pause dialog.
test('the screen kept awake in play, let go when paused', async () => {
  await waitFor('the board at rest', playReady);
  await waitFor('the screen kept awake in play', (s) => s.wakeLock.wanted && s.wakeLock.held, 5000);
  await page.keyboard.press('Escape');
  await waitFor('the pause dialog', (s) => s.game.dialog === 'pause');
  await waitFor('the screen let go', (s) => !s.wakeLock.wanted && !s.wakeLock.held, 5000);
  const resume = await settledButton('btResume');
  await page.touchscreen.tap(resume.x, resume.y);
  await waitFor('the screen kept awake again', (s) => s.game.dialog === '' && s.wakeLock.held, 5000);
  figures.wakeLock = 'held in play, let go in the pause dialog';
});

// Nothing of the page moves under a finger but the game: no scrolling or bounce, no text
// selection, no long-press menu.
test('the page neither scrolls, selects nor offers a menu', async () => {
  const s = await state();
  const far = toPage(s, { x: 240, y: 40 });
  const finger = await page.touchscreen.touchStart(far.x, far.y);
  for (let k = 1; k <= 8; ++k) { await finger.move(far.x, far.y - k * 40); await sleep(16); }
  await finger.end();
  const page_ = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const style = getComputedStyle(document.body);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    canvas.dispatchEvent(menu);
    return { scrollY: window.scrollY, scrollHeight: document.scrollingElement.scrollHeight,
             innerHeight, selection: String(getSelection()), userSelect: style.userSelect,
             touchAction: style.touchAction,
             overscroll: style.overscrollBehaviorY, menuBlocked: menu.defaultPrevented };
  });
  assert.deepEqual(page_, { scrollY: 0, scrollHeight: page_.innerHeight, innerHeight: page_.innerHeight,
                            selection: '', userSelect: 'none', touchAction: 'none',
                            overscroll: 'none', menuBlocked: true });
  await waitFor('the board at rest', playReady);
});

test('the page going out of sight pauses the game', async () => {
  await waitFor('the board at rest', playReady);
  const other = await browser.newPage();
  await other.bringToFront();
  await waitFor('the game in the background', (s) => s.background, 5000);
  await page.bringToFront();
  await other.close();
  const paused = await waitFor('the pause dialog', (s) => s.game.dialog === 'pause');
  await sleep(400);
  await shot('08-paused');
  assert.equal(paused.background, false);
});

test('level 1 won; its stars survive a reload and a closed tab', async () => {
  const paused = await state();
  const resume = paused.game.buttons.find((b) => /resume|continue|play/i.test(b.name)) ||
                 paused.game.buttons[0];
  const r = toPage(paused, resume);
  await page.touchscreen.tap(r.x, r.y);
  const playStart = Date.now();
  const frameStart = (await state()).frames;
  for (let turn = 0; turn < 30; ++turn) {
    const s = await waitFor('a turn', (x) => x.game.dialog === 'win' || playReady(x), 30000);
    if (s.game.dialog === 'win') break;
    const finger = await drag(s, s.game.chain);
    await finger.end();
    await sleep(200);
  }
  const won = await waitFor('the win dialog', (s) => s.game.dialog === 'win', 30000);
  figures.playSeconds = (Date.now() - playStart) / 1000;
  const times = await page.evaluate(() => window.quenlar.frameTimes());
  figures.frames = won.frames - frameStart;
  // The last 10 s of play: frame intervals counted back from the win.
  let sum = 0;
  const tail = [];
  for (let i = times.intervals.length - 1; i >= 0 && sum < 10000; --i) {
    sum += times.intervals[i];
    tail.push({ interval: times.intervals[i], work: times.work[i] });
  }
  const median = (v) => { v.sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };
  figures.playMedianFrameMs = median(tail.map((t) => t.interval));
  figures.playMedianWorkMs = median(tail.map((t) => t.work));
  await sleep(1500);
  await shot('09-won');
  assert.ok(won.game.levelStars[0] >= 1, 'level 1 has stars');
  const stars = won.game.levelStars[0];
  await waitFor('the store written to IndexedDB', (s) => s.saves > 0 && !s.saving);

  await page.reload();
  const reloaded = await waitFor('the menu after a reload', inScene('menu'));
  // Warm: every file from the worker's cache.
  assertStartTime('warmFirstLoadFrameMs', reloaded.scenes.find((m) => m.name === 'load').ms, 600);
  figures.warmFirstMenuFrameMs = reloaded.scenes.find((m) => m.name === 'menu').ms;
  assert.equal(reloaded.game.levelStars[0], stars, 'stars after a reload');
  assert.equal(reloaded.game.levelStars[1], 0, 'level 2 is open after a reload');

  await page.close();
  page = await openPage();
  await page.goto(`${origin}/?seed=7`);
  const menu = await waitFor('the menu in a new tab', inScene('menu'));
  assert.equal(menu.game.levelStars[0], stars, 'stars after the tab was closed');
  const p = button(menu, 'btPlay');
  await page.touchscreen.tap(p.x, p.y);
  await waitFor('the level map', inScene('map'));
  await sleep(400);
  await shot('10-map-after-new-tab');
});

// The page keeps a history entry of its own: going back is the back key (the map goes back to
// the menu); the back key on the menu ends the game, and the page goes back to where it was
// opened from.
test('the browser\'s back and Escape are the back key', async () => {
  await waitFor('the level map', inScene('map'));
  await page.goBack();
  await waitFor('the menu after going back', inScene('menu'));
  assert.ok(page.url().startsWith(origin), 'still on the page');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => location.href === 'about:blank', { timeout: 10000 });
});

// A phone turned on its side after the start: the canvas refits, the portrait design area stays
// whole in the middle with black bars beside it; a desktop browser's mouse is the finger.
test('a turned screen is letterboxed; the mouse is the finger', async () => {
  await page.close();
  page = await openPage();
  await page.goto(`${origin}/?seed=7`);
  await waitFor('the menu', inScene('menu'));
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  const turned = await waitFor('the canvas refitted', (s) => s.view.x > 100);
  await sleep(300);
  await shot('11-turned-menu');
  const w = phone.height, h = phone.width;
  const [left, middle, right] = await pixelsAt([{ x: 5, y: h / 2 }, { x: w / 2, y: h / 2 },
                                                { x: w - 5, y: h / 2 }]);
  assert.deepEqual(left.slice(0, 3), [0, 0, 0], 'black bar on the left');
  assert.deepEqual(right.slice(0, 3), [0, 0, 0], 'black bar on the right');
  assert.notDeepEqual(middle.slice(0, 3), [0, 0, 0], 'the menu in the middle');
  const p = button(turned, 'btPlay');
  await page.mouse.click(p.x, p.y);
  await waitFor('the level map by mouse', inScene('map'));
});

// The page's query is the game's command line (?level=3 is --level 3): a level or the map opens
// from it. A query the game cannot run is said once on the console in the query's own words, and
// the game starts without it.
test('the page\'s query opens a level or the map; a bad one is said in its words', async () => {
  const good = [
    { query: 'seed=7&level=3', what: 'level 3', check: (s) => s.scene === 'play' && s.game.level === 3 },
    { query: 'map', what: 'the level map', check: inScene('map') },
  ];
  const bad = [
    { query: 'level=321', said: 'level needs a level from 1 to 320' },
    { query: 'levle=3', said: 'unknown key levle' },
    { query: 'dialog=win', said: 'dialog goes with level' },
    { query: 'screenshot=a.png', said: 'screenshot is an option of the desktop game' },
  ];
  const open = async (query) => {
    if (page) await page.close();
    page = await openPage();
    const said = [];
    page.on('console', (m) => { if (/query/.test(m.text())) said.push(m.text()); });
    await page.goto(`${origin}/?${query}`);
    return said;
  };
  for (const { query, what, check } of good) {
    const said = await open(query);
    await waitFor(`${what} from ?${query}`, check);
    assert.deepEqual(said, [], `?${query}`);
  }
  for (const { query, said: reason } of bad) {
    const said = await open(query);
    await waitFor(`the menu without ?${query}`, inScene('menu'));
    assert.deepEqual(said, [`The page's query was not used: ${reason}. The game starts without it.`]);
  }
  await shot('12-query-menu');
});

// With the server gone the worker's copy starts the game, and it plays.
test('offline: the page starts from its worker and plays a chain', async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.reload();
  const menu = await waitFor('the menu offline', inScene('menu'));
  assert.ok(menu.game.levelStars[0] >= 1, 'progress kept offline');
  await page.touchscreen.tap(...Object.values(await settledButton('btPlay')));
  await waitFor('the level map offline', inScene('map'));
  const level1 = await settledButton('level1');
  await page.touchscreen.tap(level1.x, level1.y);
  const before = await waitFor('level 1 offline at rest', playReady, 30000);
  const finger = await drag(before, before.game.chain3);
  await finger.end();
  const after = await waitFor('the chain played offline', (s) => playReady(s) && s.game.moves !== before.game.moves);
  assert.ok(after.game.score > before.game.score);
  await shot('13-offline-chain');
});

// A second build on the same address: its worker installs beside the first, takes over, and
// leaves only its own cache, so the next start is wholly the new build.
test('a new build\'s worker replaces the old cache whole', async () => {
  const first = buildOf(readFileSync(join(site, 'index.html'), 'utf8'));
  const changed = join(secondBuild, 'page');
  cpSync(join(out, 'page'), changed, { recursive: true });
  writeFileSync(join(changed, 'index.html'),
                readFileSync(join(changed, 'index.html'), 'utf8') + '<!-- the second build -->\n');
  const { build: second } = await pack(changed, join(out, 'icons'), join(secondBuild, 'site'));
  assert.notEqual(second, first);
  server = await serve(join(secondBuild, 'site'), port);
  const cacheState = () => page.evaluate(async () => {
    const names = await caches.keys();
    const urls = [];
    for (const name of names)
      for (const r of await (await caches.open(name)).keys()) urls.push(new URL(r.url).pathname);
    return { names, urls };
  });
  assert.deepEqual((await cacheState()).names, [`quenlar-${first}`]);
  await page.reload();  // served by the first build's worker, which finds the new one
  await page.waitForFunction((b) => caches.keys().then((k) => k.length === 1 && k[0] === `quenlar-${b}`),
                             { timeout: 30000, polling: 200 }, second);
  const cached = await cacheState();
  assert.ok(cached.urls.every((u) => !u.includes(first)), `no file of the first build: ${cached.urls}`);
  // The shared files (game, threads, shared package, icons) and the phone's art set.
  assert.equal(cached.urls.filter((u) => u.startsWith(`/${second}/`)).length, 10, cached.urls.join(' '));
  assert.ok(cached.urls.includes(`/${second}/art-2x.data`), cached.urls.join(' '));
  await page.reload();
  await waitFor('the menu of the new build', inScene('menu'));
  assert.equal(buildOf(await page.content()), second);
});

// Level 39 on screens of 1, 2 and 3 device pixels per CSS pixel: the drawing buffer follows the
// screen up to 2, and the frame intervals are measured over 4 s of the board at rest.
test('level 39\'s frame times at pixel ratios 1, 2 and 3', async () => {
  figures.level39 = {};
  for (const ratio of [1, 2, 3]) {
    await page.close();
    page = await openPage();
    await page.setViewport({ ...phone, deviceScaleFactor: ratio });
    await page.goto(`${origin}/?seed=7&level=39`);
    const s = await waitFor('level 39 at rest', (x) => x.scene === 'play' && playReady(x), 40000);
    assert.equal(s.game.level, 39);
    assert.equal(s.view.pixelRatio, Math.min(ratio, 2));
    assert.equal(s.game.artScale, ratio === 1 ? 1 : 2);
    const startFrame = (await state()).frames;
    await sleep(4000);
    const times = await page.evaluate(() => window.quenlar.frameTimes());
    const n = (await state()).frames - startFrame;
    const intervals = times.intervals.slice(-n).sort((a, b) => a - b);
    const at = (q) => intervals[Math.min(intervals.length - 1, Math.floor(q * intervals.length))];
    figures.level39[ratio] = { buffer: s.view.buffer, frames: n, medianMs: at(0.5), p95Ms: at(0.95),
                               medianWorkMs: times.medianWork };
  }
  await shot('14-level39');
});

// The wasm heap is fixed (a growing one slows every WebGL call with threads): what the game used
// through every test above leaves it a quarter free.
test('the game\'s memory fits the fixed heap with room to spare', () => {
  const top = Math.max(...heapTops.map((m) => m.heapTop));
  figures.heapTopBytes = top;
  figures.heapSizeBytes = heapTops[0].heapSize;
  assert.ok(top < 0.75 * heapTops[0].heapSize, `heap top ${top} of ${heapTops[0].heapSize}`);
});

test('no console error or uncaught exception on any page', () => {
  assert.deepEqual(problems, []);
});
