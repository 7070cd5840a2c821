// The web build in headless Chromium as a phone (360 × 640 CSS pixels, scale 2, touch): the
// level screen, a puzzle opened and played by touch, progress kept across a reload, the
// landscape layout after a rotation, sound after the first touch, and a still page's CPU use.
//
// Needs the page built (web/build.sh) and Chromium; GRIDMARK_WEB_PAGE names another page
// folder, GRIDMARK_CHROMIUM another browser. Writes its figures to GRIDMARK_WEB_REPORT (JSON),
// and portrait.png and landscape.png beside the page folder or into GRIDMARK_WEB_SHOTS.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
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

// A static server for the page on a free loopback port; counts the bytes it sends.
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.json': 'application/json',
};
let server;
let origin;
let bytesSent = 0;
let browser;
let context;
let page;

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'index.html')),
    `no page in ${pageDir}: build it with web/build.sh`);
  server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(pageDir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    bytesSent += body.length;
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root (CI runs as root); elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // A phone's browser starts sound only after a gesture; the driver's default lets any page play.
  browser = await chromium.launch({
    executablePath: findChromium(), headless: true, args,
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  context = await browser.newContext({
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (process.env.GRIDMARK_WEB_REPORT)
    fs.writeFileSync(process.env.GRIDMARK_WEB_REPORT, JSON.stringify(report, null, 2) + '\n');
  console.log('web figures:', JSON.stringify(report));
});

// The interface as the game sees it: one entry per active object, rects in canvas pixels.
async function dump() {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._gridmark_ui_dump())));
}

async function waitFor(what, predicate, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let last = [];
  while (Date.now() < end) {
    try {
      last = await dump();
      if (predicate(last)) return last;
    } catch {
      // the page is still starting: no game to ask yet
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; scenes: ${[...new Set(last.map((e) => e.scene))]}`);
}

// The screen only: the scene switch's cover (the "Loader" scene) is gone.
const onlyScene = (name) => (d) =>
  d.some((e) => e.scene === name) && !d.some((e) => e.scene === 'Loader' || e.scene === 'Splash');

// A tap on the middle of a rect given in canvas pixels (the page is at scale 2).
async function tapRect(rect) {
  const scale = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  await page.touchscreen.tap((rect[0] + rect[2] / 2) / scale, (rect[1] + rect[3] / 2) / scale);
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
async function openPuzzle(pick) {
  const d = await waitFor('the level screen', onlyScene('MainMenu'));
  const tile = pick(levelTiles(d));
  assert.ok(tile, 'the level screen shows the puzzle tile');
  await tapRect(tile.rect);
  const play = await waitFor('the puzzle', (x) => onlyScene('Play')(x) &&
    x.some((e) => e.scene === 'Play' && e.path.endsWith('Board/Cells/CellEmpty')));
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

test('the page loads to the level screen, with its title and icon, and reports its figures', async () => {
  const started = Date.now();
  await page.goto(origin + '/');
  assert.equal(await page.title(), 'Gridmark');
  assert.ok(await page.$('link[rel="icon"][href="icon-64.png"]'));
  await page.waitForFunction(() => window.Module && Module.gridmarkFirstFrameMs > 0, null,
    { timeout: 30000 });
  report.firstFrameMs = Math.round(await page.evaluate(() => Module.gridmarkFirstFrameMs));
  await waitFor('the level screen', onlyScene('MainMenu'));
  report.levelScreenMs = Date.now() - started;
  report.downloadBytes = bytesSent;
  // The canvas covers the window at the device's pixel ratio, and the page itself cannot scroll.
  const box = await page.evaluate(() => ({
    w: Module.canvas.width, h: Module.canvas.height,
    sw: document.documentElement.scrollWidth, sh: document.documentElement.scrollHeight,
    loading: getComputedStyle(document.getElementById('loading')).opacity,
  }));
  assert.deepEqual([box.w, box.h], [720, 1280]);
  assert.deepEqual([box.sw, box.sh], [360, 640]);
  const canvas = (await dump()).find((e) => e.path === 'Canvas' && e.scene === 'MainMenu');
  assert.deepEqual(canvas.rect, [0, 0, 720, 1280]);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).opacity === '0');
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

test('a tap opens a puzzle, taps fill cells, the first touch starts the sound', async () => {
  const opened = await openPuzzle(smallestOpen);
  let d = opened.d;
  played = opened.tile;
  // The game's sound device is open on the page's audio context, which runs after the touch.
  // (Headless Chromium allows sound without a gesture, so the "before" cannot be seen here.)
  assert.deepEqual(await page.evaluate(() => [Module.SDL2?.audioContext?.state,
    Boolean(Module.SDL2?.audio?.scriptProcessorNode)]), ['running', true]);
  const board = boardCells(d);
  assert.deepEqual([board.columns, board.rows], played.size, `the board is ${played.label}`);
  assert.deepEqual(filled(d), [], 'a new puzzle starts empty');
  const stores = await page.evaluate(() => Module.gridmarkStores || 0);
  // Row 0, columns 0 and 2; row 2, column 1.
  const targets = [board.at(0, 0), board.at(0, 2), board.at(2, 1)];
  for (const cell of targets) await tapRect(cell.rect);
  d = await waitFor('three filled cells', (x) => filled(x).length === 3);
  assert.deepEqual(filled(d), targets.map((cell) => cell.rect.map(Math.round).join(',')).sort());
  // The save reaches IndexedDB without waiting for the page to close.
  await page.waitForFunction((n) => (Module.gridmarkStores || 0) > n, stores, { timeout: 10000 });
  await page.evaluate(() => new Promise((resolve) => Module.gridmarkFlushed(resolve)));
  report.filledCells = filled(d);
  await page.screenshot({ path: path.join(shots, 'portrait.png') });
});

test('a hidden page writes its data back; a reload keeps the progress', async () => {
  // The browser says only that the page was hidden (another tab, the home screen, closing):
  // the game saves what it has not yet saved, and the data folder goes to IndexedDB.
  const stores = await page.evaluate(() => Module.gridmarkStores || 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction((n) => (Module.gridmarkStores || 0) > n, stores, { timeout: 10000 });
  await page.evaluate(() => new Promise((resolve) => Module.gridmarkFlushed(resolve)));
  const log = await page.evaluate(() =>
    Module.FS.readFile('/libsdl/Velmora/Gridmark/gridmark.log', { encoding: 'utf8' }));
  assert.match(log, /the page was hidden; saving/);
  await page.reload();
  assert.ok(played, 'the play test opened no puzzle to find again');
  const { d, tile } = await openPuzzle((tiles) => tiles[played.index]);
  assert.equal(tile.label, played.label, 'the same tile after the reload');
  assert.deepEqual(filled(d), report.filledCells);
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
  const box = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(box, [1280, 720]);
  await page.screenshot({ path: path.join(shots, 'landscape.png') });
});
