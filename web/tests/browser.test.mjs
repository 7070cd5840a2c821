// The web build in headless Chromium as a phone (360 × 640 CSS pixels, scale 2, touch), served
// by the page's own server (web/serve.sh: nginx with the pre-compressed files): the level
// screen, a puzzle opened and played by touch, one tap starting the sound under the strict
// autoplay policy ordinary pages get, progress kept across a reload, the landscape layout, an
// offline reload from the service worker, two tabs handing over the game, Back through sheets
// and screens, storage trouble, the notch's safe area, the stored look on the loading screen,
// and what a phone feels on a slow network and processor.
//
// Needs the page built (web/build.sh), nginx and Chromium; GRIDMARK_WEB_PAGE names another page
// folder, GRIDMARK_CHROMIUM another browser. Writes its figures to GRIDMARK_WEB_REPORT (JSON;
// bench/web_budget.sh checks them against the budgets), and portrait.png and landscape.png
// beside the page folder or into GRIDMARK_WEB_SHOTS.
//
// Nothing here reads the page through Playwright's evaluate before the sound check: an evaluate
// counts as a gesture and would start the sound by itself. Reads go through the DevTools
// protocol's Runtime.evaluate without a gesture (ask()).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { execFileSync, spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(process.env.GRIDMARK_WEB_PAGE || path.join(here, '../../build/web/bin'));
const report = {};
// The phone's screen after the taps and after the rotation, for a person to look at.
const shots = path.resolve(process.env.GRIDMARK_WEB_SHOTS || path.join(pageDir, '..'));

function findChromium() {
  if (process.env.GRIDMARK_CHROMIUM) return process.env.GRIDMARK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (install the chromium package or set GRIDMARK_CHROMIUM)');
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

let server;
let origin;
let browser;
let context;
let page;
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'index.html')),
    `no page in ${pageDir}: build it with web/build.sh`);
  const port = await freePort();
  server = spawn(path.join(here, '../serve.sh'), [pageDir, String(port), path.join(pageDir, '../nginx-test')],
    { stdio: ['ignore', 'inherit', 'inherit'] });
  origin = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    try {
      await get('/');
      break;
    } catch (e) {
      if (i > 100) throw new Error(`the page's server did not start: ${e.message}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  const args = ['--autoplay-policy=document-user-activation-required'];
  // Chromium's sandbox cannot start as root (CI runs as root); elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // The driver's default lets any page play sound; a phone's browser waits for a gesture.
  browser = await chromium.launch({
    executablePath: findChromium(), headless: true, args,
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  context = await browser.newContext(phone);
  page = await context.newPage();
  watch(page);
});

after(async () => {
  await browser?.close();
  server?.kill('SIGTERM');
  if (process.env.GRIDMARK_WEB_REPORT)
    fs.writeFileSync(process.env.GRIDMARK_WEB_REPORT, JSON.stringify(report, null, 2) + '\n');
  console.log('web figures:', JSON.stringify(report));
});

function watch(p) {
  p.on('pageerror', (e) => console.error('page error:', e.message));
}

// One request to the page's server, as a browser that takes brotli and gzip would send it.
function get(name, encoding = 'br, gzip') {
  return new Promise((resolve, reject) => {
    http.get(origin + name, { headers: { 'Accept-Encoding': encoding } }, (res) => {
      let bytes = 0;
      res.on('data', (c) => { bytes += c.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, bytes }));
    }).on('error', reject);
  });
}

// A value of the page, read through the DevTools protocol without a user gesture.
const sessions = new WeakMap();
async function ask(p, expression) {
  if (!sessions.has(p)) sessions.set(p, await p.context().newCDPSession(p));
  const r = await sessions.get(p).send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
  return r.result.value;
}
async function until(p, what, expression, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    try {
      const v = await ask(p, expression);
      if (v) return v;
    } catch {
      // the page is between documents
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await p.waitForTimeout(50);
  }
}

// The interface as the game sees it: one entry per active object, rects in canvas pixels.
async function dump(p = page) {
  return JSON.parse(await ask(p, 'window.Module && Module._gridmark_ui_dump ? Module.UTF8ToString(Module._gridmark_ui_dump()) : "[]"'));
}

async function waitFor(what, predicate, p = page, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last = [];
  while (Date.now() < end) {
    try {
      last = await dump(p);
      if (predicate(last)) return last;
    } catch {
      // the page is still starting: no game to ask yet
    }
    await p.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; scenes: ${[...new Set(last.map((e) => e.scene))]}`);
}

// The screen only: the scene switch's cover (the "Loader" scene) is gone.
const onlyScene = (name) => (d) =>
  d.some((e) => e.scene === name) && !d.some((e) => e.scene === 'Loader' || e.scene === 'Splash');

// A tap on the middle of a rect given in canvas pixels (the page is at scale 2).
async function tapRect(rect, p = page) {
  const scale = await ask(p, 'Module.canvas.width / Module.canvas.clientWidth');
  await p.touchscreen.tap((rect[0] + rect[2] / 2) / scale, (rect[1] + rect[3] / 2) / scale);
}

const filled = (d) => d.filter((e) => e.scene === 'Play' && e.name === 'CellFill')
  .map((e) => e.rect.map(Math.round).join(',')).sort();

// The level screen's tiles in the order the dump lists them, each with what stands inside it:
// its size label ("5x5": columns, then rows), and whether it is the daily puzzle, locked or
// solved.
const inside = (r, e) => e.rect[0] >= r[0] && e.rect[1] >= r[1] &&
  e.rect[0] + e.rect[2] <= r[0] + r[2] && e.rect[1] + e.rect[3] <= r[1] + r[3];
function levelTiles(d) {
  const menu = d.filter((e) => e.scene === 'MainMenu');
  return menu.filter((e) => e.name === 'LevelCell').map((tile, index) => {
    const parts = menu.filter((e) => e.path.startsWith(tile.path + '/') && inside(tile.rect, e));
    const has = (name) => parts.some((e) => e.path === `${tile.path}/Box/${name}`);
    const label = parts.find((e) => e.path === `${tile.path}/Size`)?.text || '';
    // Whatever stands between the two numbers: the label's sign and spaces are the game's own.
    const size = /^(\d+)\D+(\d+)$/.exec(label);
    return { index, rect: tile.rect, interactable: tile.interactable, label,
      size: size ? [Number(size[1]), Number(size[2])] : undefined,
      cells: size ? Number(size[1]) * Number(size[2]) : Infinity,
      daily: has('Daily'), locked: has('Lock'), solved: has('Check') };
  });
}

// Opens a puzzle from the level screen: the tile `pick` chooses among those the dump shows.
async function openPuzzle(pick, p = page) {
  const d = await waitFor('the level screen', onlyScene('MainMenu'), p);
  const tile = pick(levelTiles(d));
  assert.ok(tile, 'the level screen shows the puzzle tile');
  await tapRect(tile.rect, p);
  const play = await waitFor('the puzzle', (x) => onlyScene('Play')(x) &&
    x.some((e) => e.scene === 'Play' && e.path.endsWith('Board/Cells/CellEmpty')), p);
  // Large puzzles play with the joystick, where the board does not paint on a tap.
  assert.ok(!play.some((e) => e.scene === 'Play' && e.name === 'JoystickMenu'),
    `the ${tile.label} puzzle opened in joystick mode`);
  return { d: play, tile };
}

// The smallest puzzle a player can open at once: not the daily one (it changes with the date),
// not locked, not solved; the first of equals.
const smallestOpen = (tiles) => tiles
  .filter((t) => t.interactable && !t.daily && !t.locked && !t.solved && t.cells < Infinity)
  .reduce((best, t) => (!best || t.cells < best.cells ? t : best), undefined);

// The board's cells as the dump lists them (one object a cell, named after its mark), as a
// grid of rects: rows top to bottom, columns left to right.
function boardCells(d) {
  const cells = d.filter((e) => e.scene === 'Play' && /Board\/Cells\/Cell[A-Za-z]*$/.test(e.path));
  const xs = [...new Set(cells.map((e) => e.rect[0]))].sort((a, b) => a - b);
  const ys = [...new Set(cells.map((e) => e.rect[1]))].sort((a, b) => a - b);
  assert.equal(cells.length, xs.length * ys.length, 'the board lists one object a cell');
  const at = (row, column) => cells.find((e) => e.rect[0] === xs[column] && e.rect[1] === ys[row]);
  return { columns: xs.length, rows: ys.length, at };
}

// The filled cells as board positions ("row,column"), whatever the board's place on screen.
function marks(d) {
  const cells = d.filter((e) => e.scene === 'Play' && /Board\/Cells\/Cell[A-Za-z]*$/.test(e.path));
  const xs = [...new Set(cells.map((e) => e.rect[0]))].sort((a, b) => a - b);
  const ys = [...new Set(cells.map((e) => e.rect[1]))].sort((a, b) => a - b);
  return filled(d).map((r) => r.split(',').map(Number))
    .map(([x, y, w, h]) => {
      const c = cells.find((e) => e.rect[0] <= x + w / 2 && x + w / 2 <= e.rect[0] + e.rect[2] &&
        e.rect[1] <= y + h / 2 && y + h / 2 <= e.rect[1] + e.rect[3]);
      return c ? `${ys.indexOf(c.rect[1])},${xs.indexOf(c.rect[0])}` : `?${x},${y}`;
    }).sort();
}

const firstFrame = (p) => until(p, 'the first frame', 'window.Module && Module.gridmarkFirstFrameMs', 60000);

test('the server sends the pre-compressed files with their encodings and cache lifetimes', async () => {
  const html = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
  const files = JSON.parse(/var FILES = (\{.*?\});/.exec(html)[1]);
  let br = 0, gz = 0, plain = 0;
  for (const [name, f] of Object.entries(files)) {
    const brotli = await get('/' + f.url);
    assert.equal(brotli.status, 200, name);
    assert.equal(brotli.headers['content-encoding'], 'br', `${name} goes out as brotli`);
    assert.match(brotli.headers['cache-control'], /max-age=31536000.*immutable/, `${name} is kept for long`);
    const gzip = await get('/' + f.url, 'gzip');
    assert.equal(gzip.headers['content-encoding'], 'gzip', `${name} goes out as gzip`);
    assert.equal((await get('/' + f.url, 'identity')).bytes, f.bytes, `${name} has the size the page was told`);
    br += brotli.bytes;
    gz += gzip.bytes;
    plain += f.bytes;
  }
  assert.equal(files['gridmark.wasm'].url.startsWith('gridmark.'), true);
  for (const name of ['/', '/sw.js']) {
    const r = await get(name);
    assert.equal(r.status, 200, name);
    assert.equal(r.headers['cache-control'], 'no-cache', `${name} is checked on every load`);
    br += name === '/' ? r.bytes : 0;
    gz += name === '/' ? (await get(name, 'gzip')).bytes : 0;
  }
  assert.match((await get('/')).headers['content-type'], /^text\/html/);
  assert.equal((await get('/' + files['gridmark.wasm'].url)).headers['content-type'], 'application/wasm');
  report.download = { brotliBytes: br, gzipBytes: gz, decodedBytes: plain,
    files: Object.fromEntries(Object.entries(files).map(([k, f]) => [k, f.bytes])) };
});

test('the page loads to the level screen, with its title, icon and an accessible canvas', async () => {
  const started = Date.now();
  await page.goto(origin + '/');
  assert.equal(await ask(page, 'document.title'), 'Gridmark');
  assert.ok(await ask(page, '!!document.querySelector(\'link[rel="icon"][href="icon-64.png"]\')'));
  report.firstFrameMs = Math.round(await firstFrame(page));
  await waitFor('the level screen', onlyScene('MainMenu'));
  report.levelScreenMs = Date.now() - started;
  // The canvas covers the window at the device's pixel ratio, and the page itself cannot scroll.
  const box = await ask(page, `({
    w: Module.canvas.width, h: Module.canvas.height,
    sw: document.documentElement.scrollWidth, sh: document.documentElement.scrollHeight,
    label: Module.canvas.getAttribute('aria-label'), role: Module.canvas.getAttribute('role'),
    lang: document.documentElement.lang, status: document.getElementById('status').textContent,
  })`);
  assert.deepEqual([box.w, box.h], [720, 1280]);
  assert.deepEqual([box.sw, box.sh], [360, 640]);
  assert.equal(box.role, 'application');
  assert.match(box.label, /^Gridmark, /);
  assert.equal(box.lang, 'en', '<html lang> is the game\'s language');
  // Progress counted decoded bytes against decoded sizes: it ends at the whole, never past it.
  const mb = /([\d.]+) of ([\d.]+) MB/.exec(box.status);
  if (mb) assert.ok(Number(mb[1]) <= Number(mb[2]), box.status);
  const canvas = (await dump()).find((e) => e.path === 'Canvas' && e.scene === 'MainMenu');
  assert.deepEqual(canvas.rect, [0, 0, 720, 1280]);
  await until(page, 'the loading screen to fade', 'getComputedStyle(document.getElementById("loading")).opacity === "0"');
});

test('a still level screen costs next to no CPU', async () => {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForTimeout(1500);  // let any fade or tween end
  const metric = async () => Object.fromEntries(
    (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const a = await metric();
  await page.waitForTimeout(3000);
  const b = await metric();
  const busy = (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp);
  report.idleCpuPercent = Math.round(busy * 1000) / 10;
  assert.ok(busy < 0.05, `the still page kept the main thread ${(busy * 100).toFixed(1)}% busy`);
  await cdp.detach();
});

// The puzzle the play test opened, found again after the reload by its place among the tiles.
let played;

test('one tap starts the sound; a tap opens a puzzle and taps fill cells', async () => {
  // Nothing has touched the page yet: the strict policy keeps the sound off.
  assert.deepEqual(await ask(page, '[Module.gridmarkAudioState, navigator.userActivation.hasBeenActive]'),
    ['suspended', false]);
  const opened = await openPuzzle(smallestOpen);
  let d = opened.d;
  played = opened.tile;
  // The one tap on the tile started it.
  const audio = await until(page, 'the sound to start',
    'Module.gridmarkAudioState === "running" && Module.SDL2.audioContext.state', 5000);
  assert.equal(audio, 'running');
  report.soundAfterOneTap = true;
  const board = boardCells(d);
  assert.deepEqual([board.columns, board.rows], played.size, `the board is ${played.label}`);
  assert.deepEqual(filled(d), [], 'a new puzzle starts empty');
  const stores = await ask(page, 'Module.gridmarkStores || 0');
  // Row 0, columns 0 and 2; row 2, column 1.
  const targets = [board.at(0, 0), board.at(0, 2), board.at(2, 1)];
  for (const cell of targets) await tapRect(cell.rect);
  d = await waitFor('three filled cells', (x) => filled(x).length === 3);
  assert.deepEqual(filled(d), targets.map((cell) => cell.rect.map(Math.round).join(',')).sort());
  // The save reaches IndexedDB without waiting for the page to close.
  await until(page, 'the save to reach the database', `(Module.gridmarkStores || 0) > ${stores}`, 10000);
  await ask(page, 'new Promise((resolve) => Module.gridmarkFlushed(() => resolve(true)))');
  report.filledCells = marks(d);
  assert.deepEqual(report.filledCells, ['0,0', '0,2', '2,1']);
  await page.screenshot({ path: path.join(shots, 'portrait.png') });
});

test('a hidden page writes its data back; a reload keeps the progress', async () => {
  // The browser says only that the page was hidden (another tab, the home screen, closing):
  // the game saves what it has not yet saved, and the data folder goes to IndexedDB.
  const stores = await ask(page, 'Module.gridmarkStores || 0');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await until(page, 'the write-back', `(Module.gridmarkStores || 0) > ${stores}`, 10000);
  await ask(page, 'new Promise((resolve) => Module.gridmarkFlushed(() => resolve(true)))');
  const log = await ask(page,
    'Module.FS.readFile("/libsdl/Velmora/Gridmark/gridmark.log", { encoding: "utf8" })');
  assert.match(log, /the page was hidden; saving/);
  await page.reload();
  assert.ok(played, 'the play test opened no puzzle to find again');
  const { d, tile } = await openPuzzle((tiles) => tiles[played.index]);
  assert.equal(tile.label, played.label, 'the same tile after the reload');
  assert.deepEqual(marks(d), report.filledCells);
});

test('a rotation to landscape lays the puzzle out again', async () => {
  const portrait = filled(await dump());
  await page.setViewportSize({ width: 640, height: 360 });
  const d = await waitFor('the landscape canvas', (x) =>
    x.some((e) => e.path === 'Canvas' && e.scene === 'Play' && e.rect[2] === 1280 && e.rect[3] === 720));
  const now = filled(d);
  assert.equal(now.length, 3);
  assert.notDeepEqual(now, portrait, 'the board moved for the wider screen');
  const cells = d.find((e) => e.path.endsWith('Board/Cells'));
  assert.ok(cells.rect[1] >= 0 && cells.rect[1] + cells.rect[3] <= 720, 'the board fits the height');
  assert.deepEqual(await ask(page, '[Module.canvas.width, Module.canvas.height]'), [1280, 720]);
  await page.screenshot({ path: path.join(shots, 'landscape.png') });
  await page.setViewportSize(phone.viewport);
  await waitFor('the portrait canvas', (x) =>
    x.some((e) => e.path === 'Canvas' && e.scene === 'Play' && e.rect[2] === 720));
});

test('Back closes the top sheet, then leaves the puzzle, and only then the page', async () => {
  // On the puzzle: one entry for the play screen.
  await until(page, 'the play screen\'s history entry', 'history.state && history.state.gridmark === 1');
  const pause = (await dump()).find((e) => e.scene === 'Play' && e.name === 'ButtonPause');
  assert.ok(pause, 'the top bar has its pause button');
  await tapRect(pause.rect);
  await waitFor('the pause menu', (x) => x.some((e) => e.scene === 'Play' && e.name === 'PauseMenu'));
  await until(page, 'the pause menu\'s history entry', 'history.state && history.state.gridmark === 2');
  await page.goBack({ waitUntil: 'commit' });
  let d = await waitFor('the pause menu to close', (x) =>
    onlyScene('Play')(x) && !x.some((e) => e.name === 'PauseMenu'));
  assert.ok(d.some((e) => e.scene === 'Play'), 'still on the puzzle');
  await page.goBack({ waitUntil: 'commit' });
  d = await waitFor('the level screen', onlyScene('MainMenu'));
  assert.equal(await ask(page, 'history.state && history.state.gridmark'), null,
    'the level screen is the page\'s own entry: the next Back leaves');
  // The game's own Continue closes the sheet and takes its entry back with it.
  await openPuzzle((tiles) => tiles[played.index]);
  await tapRect((await dump()).find((e) => e.scene === 'Play' && e.name === 'ButtonPause').rect);
  await until(page, 'the pause menu\'s entry', 'history.state && history.state.gridmark === 2');
  const go = (await waitFor('the pause menu', (x) => x.some((e) => /PauseMenu\/.*ButtonContinue$/.test(e.path))))
    .find((e) => /PauseMenu\/.*ButtonContinue$/.test(e.path));
  await tapRect(go.rect);
  await until(page, 'the entry to go', 'history.state && history.state.gridmark === 1');
});

test('an offline reload plays from the service worker', async () => {
  await until(page, 'the service worker', 'navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller || "ready")');
  // A reload now is controlled by the worker, which has kept every file.
  await page.reload();
  await until(page, 'the worker to control the page', '!!navigator.serviceWorker.controller');
  await firstFrame(page);
  await context.setOffline(true);
  const started = Date.now();
  try {
    await page.reload();
    const ms = await firstFrame(page);
    await waitFor('the level screen offline', onlyScene('MainMenu'));
    report.offlineReload = { firstFrameMs: Math.round(ms), levelScreenMs: Date.now() - started };
    await openPuzzle((tiles) => tiles[played.index]).then(({ d }) =>
      assert.deepEqual(marks(d), report.filledCells, 'the progress is there offline'));
  } finally {
    await context.setOffline(false);
  }
});

test('a second tab offers to take over; the first becomes read-only and nothing is lost', async () => {
  const board = boardCells(await dump());
  await tapRect(board.at(1, 1).rect);
  const d = await waitFor('a fourth filled cell', (x) => filled(x).length === 4);
  const made = marks(d);
  const second = await context.newPage();
  watch(second);
  await second.goto(origin + '/');
  await until(second, 'the other tab\'s message',
    'document.getElementById("elsewhere").classList.contains("shown") && document.querySelector("#elsewhere p").textContent');
  assert.equal(await ask(second, '!!Module.calledRun'), false, 'the second tab does not start the game');
  const started = Date.now();
  await second.click('#elsewhere button');
  await until(page, 'the first tab to hand over', 'Module.gridmarkReadOnly === true');
  const text = await ask(page, 'document.getElementById("elsewhere").classList.contains("shown") && document.querySelector("#elsewhere p").textContent');
  assert.match(text, /another tab/);
  await firstFrame(second);
  report.twoTabHandoverMs = Date.now() - started;
  const { d: there } = await openPuzzle((tiles) => tiles[played.index], second);
  assert.deepEqual(marks(there), made, 'the move made in the first tab is in the second');
  // The read-only tab writes nothing more: its taps reach no cell (the sheet covers them).
  const before = await ask(page, 'Module.gridmarkStores || 0');
  await page.touchscreen.tap(180, 320);
  await page.waitForTimeout(300);
  assert.equal(await ask(page, 'Module.gridmarkStores || 0'), before);
  await page.close();
  page = second;
});

test('the loading screen takes the stored theme and language; <html lang> follows the game', async () => {
  await page.evaluate(() => localStorage.setItem('gridmark.look',
    JSON.stringify({ language: 'de', dark: true, background: '#1E2127' })));
  const fresh = await context.newPage();
  await fresh.addInitScript(() => document.addEventListener('DOMContentLoaded', () => {
    window.lookAtStart = { lang: document.documentElement.lang, theme: document.documentElement.getAttribute('data-theme'),
      bg: getComputedStyle(document.body).backgroundColor, status: document.getElementById('status').textContent };
  }));
  await fresh.goto(origin + '/');
  const look = await until(fresh, 'the loading screen', 'window.lookAtStart');
  assert.deepEqual([look.lang, look.theme, look.bg], ['de', 'dark', 'rgb(30, 33, 39)']);
  assert.match(look.status, /Wird geladen/);
  await fresh.close();
  // Only one tab writes: the fresh one waited for this one, which stays.
  const stored = JSON.parse(await ask(page, 'localStorage.getItem("gridmark.look")'));
  assert.equal(stored.language, 'de', 'the game had not changed its language meanwhile');
  await page.reload();
  await firstFrame(page);
  await until(page, 'the game\'s language on <html>', 'document.documentElement.lang === "en"');
  assert.equal(JSON.parse(await ask(page, 'localStorage.getItem("gridmark.look")')).language, 'en');
});

test('the notch and home bar insets keep the game\'s safe area clear', async () => {
  const cdp = await context.newCDPSession(page);
  try {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  } catch (e) {
    console.log('this Chromium cannot emulate safe-area insets:', e.message);
    return;
  }
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  const d = await waitFor('the safe area below the notch', (x) =>
    x.some((e) => e.name === 'SafeArea' && e.rect[1] >= 94 && e.rect[1] + e.rect[3] <= 1280 - 68));
  assert.ok(d.length > 0);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await cdp.detach();
});

// A notice of the page, in canvas pixels, and the controls it must not cover.
async function noticeClearOfControls(p) {
  const notice = await ask(p, `(() => { const n = document.getElementById('notice');
    if (!n.classList.contains('shown')) return null;
    const r = n.getBoundingClientRect(); return [r.left * 2, r.top * 2, r.width * 2, r.height * 2]; })()`);
  assert.ok(notice, 'the notice shows');
  const d = await waitFor('the controls below the notice', (x) => x.filter((e) => e.interactable)
    .every((e) => e.rect[1] >= notice[1] + notice[3] || e.rect[1] + e.rect[3] <= notice[1]), p, 5000);
  return d;
}

for (const [kind, script] of [
  ['no IndexedDB at all', () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); }],
  ['a blocked IndexedDB', () => {
    // What a browser that refuses the site's storage answers: the request fails.
    IDBFactory.prototype.open = function () {
      const request = { error: new DOMException('The user denied permission to access the database.', 'SecurityError') };
      setTimeout(() => request.onerror?.call(request, { target: request, preventDefault() {} }), 0);
      return request;
    };
  }],
]) {
  test(`${kind}: the game plays, says once that progress is not kept, clear of every control`, async () => {
    const other = await browser.newContext(phone);
    await other.addInitScript(script);
    const p = await other.newPage();
    watch(p);
    try {
      await p.goto(origin + '/');
      await firstFrame(p);
      await waitFor('the level screen', onlyScene('MainMenu'), p);
      const text = await until(p, 'the notice', 'document.getElementById("notice").classList.contains("shown") && document.querySelector("#notice span").textContent');
      assert.match(text, /progress/i);
      await noticeClearOfControls(p);
      // It plays: a puzzle opens and takes a mark, and the pause button is clear of the notice.
      const { d } = await openPuzzle(smallestOpen, p);
      await tapRect(boardCells(d).at(0, 0).rect, p);
      await waitFor('a filled cell', (x) => filled(x).length === 1, p);
      await noticeClearOfControls(p);
      // Closed, it stays closed: the same trouble again is not told twice.
      await p.tap('#notice button');
      assert.equal(await ask(p, 'document.getElementById("notice").classList.contains("shown")'), false);
      await ask(p, 'Module.gridmarkStorageTrouble("full"), true');
      assert.equal(await ask(p, 'document.getElementById("notice").classList.contains("shown")'), false);
    } finally {
      await other.close();
    }
  });
}

// GRIDMARK_WEB_SLOW_RUNS first visits (default 1); the figures give each run and the median.
test('what a phone feels: Slow 4G and a 4× slower processor, first visit', async () => {
  const runs = Math.max(1, Number(process.env.GRIDMARK_WEB_SLOW_RUNS) || 1);
  const samples = [];
  for (let run = 0; run < runs; run++) {
    const slow = await browser.newContext(phone);
    const p = await slow.newPage();
    watch(p);
    try {
      const cdp = await slow.newCDPSession(p);
      await cdp.send('Network.enable');
      // Chrome's "Slow 4G" preset.
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 562.5,
        downloadThroughput: (1.6 * 1000 * 1000) / 8 * 0.9, uploadThroughput: (750 * 1000) / 8 * 0.9 });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      let transferred = 0;
      cdp.on('Network.loadingFinished', (e) => { transferred += e.encodedDataLength; });
      const started = Date.now();
      await p.goto(origin + '/');
      const first = await firstFrame(p);
      await waitFor('the level screen', onlyScene('MainMenu'), p, 60000);
      samples.push({ firstFrameMs: Math.round(first), levelScreenMs: Date.now() - started,
        transferredBytes: transferred });
    } finally {
      await slow.close();
    }
  }
  const median = (key) => {
    const v = samples.map((x) => x[key]).sort((a, b) => a - b);
    return v[Math.floor((v.length - 1) / 2)];
  };
  report.slow4g = { firstFrameMs: median('firstFrameMs'), levelScreenMs: median('levelScreenMs'),
    transferredBytes: median('transferredBytes'), runs: samples };
});
