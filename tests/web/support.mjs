// support.mjs: what the browser tests share: Debian's chromium under playwright-core, the built
// site on a local server, the three kinds of device, and the game's frame geometry in CSS pixels.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {chromium} from 'playwright-core';

import {createSiteServer} from '../../tools/web/serve.mjs';

export const SOURCE = process.env.VORLEN_SOURCE || path.resolve(import.meta.dirname, '../..');
export const SITE = process.env.VORLEN_SITE || path.join(SOURCE, 'build-web/site');
export const NATIVE = process.env.VORLEN_NATIVE || path.join(SOURCE, 'build/vorlen');
export const OUT = path.join(SOURCE, 'build-web/test-output');
fs.mkdirSync(OUT, {recursive: true});

export const DEVICES = {
  phone: {viewport: {width: 360, height: 640}, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  tablet: {viewport: {width: 768, height: 1024}, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  desktop: {viewport: {width: 1280, height: 800}, deviceScaleFactor: 1, isMobile: false, hasTouch: false},
};

// Debian's chromium: the `chromium` on PATH, or the binary its wrapper script starts.
export function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (!fs.existsSync(candidate)) continue;
    const head = fs.readFileSync(candidate).subarray(0, 2).toString();
    if (head !== '#!') return candidate;
    const real = '/usr/lib/chromium/chromium';
    if (fs.existsSync(real)) return real;
  }
  throw new Error('chromium is not on PATH: run tools/install-deps.sh web');
}

export async function launchBrowser() {
  return chromium.launch({executablePath: chromiumPath(), args: ['--enable-unsafe-swiftshader']});
}

// The browser and the site that a test file's tests share, and their closing (either may be
// missing when opening failed).
export async function openBrowserAndSite() {
  const browser = await launchBrowser();
  try {
    return {browser, site: await startSite()};
  } catch (e) {
    await browser.close();
    throw e;
  }
}
export async function closeBrowserAndSite({browser, site}) {
  await browser?.close();
  await site?.stop();
}

// The site on a free port of this machine; `transfers` lists every answer (path, bytes, status).
// `slow(pattern, ms)` makes the server wait before answering the paths that match (a slow
// network); `held` counts the answers it is still holding back.
export async function startSite(root = SITE) {
  assert.ok(fs.existsSync(path.join(root, 'index.html')), `no site in ${root}: run make web`);
  const transfers = [];
  const server = createSiteServer(root, (p, bytes, status) => transfers.push({path: p, bytes, status}));
  const answer = server.listeners('request')[0];
  server.removeAllListeners('request');
  const site = {transfers, held: 0, delays: []};
  server.on('request', (request, response) => {
    const delay = site.delays.find((d) => d.pattern.test(new URL(request.url, 'http://site').pathname));
    if (!delay) return answer(request, response);
    ++site.held;
    setTimeout(() => {
      --site.held;
      answer(request, response);
    }, delay.ms);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return Object.assign(site, {
    origin: `http://127.0.0.1:${server.address().port}`,
    slow: (pattern, ms) => site.delays.push({pattern, ms}),
    fast: () => (site.delays = []),
    stop: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  });
}

let dataCount = 0;
// A storage namespace no other test shares.
export function freshData(name) {
  return `${name}-${process.pid}-${++dataCount}`;
}

// Opens the game and waits for its first frame; the WebGL version it got is checked, since a
// browser test that passes without WebGL proves nothing.
export async function openGame(context, site, query, {webgl = 2} = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(`${site.origin}/?${new URLSearchParams(query)}`);
  await waitForGame(page);
  assert.equal(await page.evaluate(() => window.vorlen.webglVersion()), webgl, 'the WebGL version the page got');
  return page;
}

// A page that fails to start says so on its loading screen: that text is the error.
export async function waitForGame(page) {
  await page.waitForFunction(() => window.vorlen !== undefined || document.querySelector('#loading.failed'), null,
                             {timeout: 60000});
  const failure = await page.evaluate(() => Promise.race([
    window.vorlen ? window.vorlen.ready.then(() => '') : Promise.resolve(''),
    new Promise((resolve) => {
      const check = () => (document.querySelector('#loading.failed') ? resolve(document.getElementById('message')
        .textContent) : setTimeout(check, 100));
      check();
    }),
    new Promise((resolve) => setTimeout(resolve, 60000, 'no first frame within 60 s')),
  ]));
  assert.equal(failure, '', 'the game started');
}

export const run = (page, text) => page.evaluate((t) => window.vorlen.run(t), text);
export const dump = (page) => page.evaluate(() => window.vorlen.dump());

// Loses the canvas's WebGL context, draws three frames without it and gives it back: the caller
// draws what comes after.
export async function loseAndRestoreContext(page) {
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await page.waitForFunction(() => window.vorlen.log().some((l) => l.includes('the WebGL context is lost')));
  await run(page, 'frames 3');
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => window.vorlen.log().some((l) => l.includes('the WebGL context is back')));
}

// Every node of a dump, depth first in draw order.
export function nodes(scene) {
  const out = [];
  const walk = (n) => {
    out.push(n);
    for (const c of n.children || []) walk(c);
  };
  if (scene) walk(scene);
  return out;
}

export const named = (d, name) => nodes(d.scene).filter((n) => n.name === name && n.visible !== false);

// A point of the design (world) as a CSS pixel of the page: world -> frame pixel -> canvas.
export function worldToCss(d, canvas, [wx, wy]) {
  const [fw, fh] = d.frame_size;
  const [vw] = d.visible_size;
  const [ox, oy] = d.visible_origin;
  const scale = fw / vw;
  const fx = (wx - ox) * scale, fy = fh - (wy - oy) * scale;
  const [rx, ry, rw, rh] = d.frame_rect;
  const r = d.pixel_ratio;
  return [canvas.x + (rx + fx * rw / fw) / r, canvas.y + (ry + fy * rh / fh) / r];
}

export async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
}

// The board's cells as world points: columns left to right, rows from the bottom.
export function cells(d) {
  const dots = named(d, 'gridDot');
  const xs = [...new Set(dots.map((n) => Math.round(n.world[0] * 100) / 100))].sort((a, b) => a - b);
  const ys = [...new Set(dots.map((n) => Math.round(n.world[1] * 100) / 100))].sort((a, b) => a - b);
  assert.equal(xs.length, 10, 'ten columns of dots');
  assert.equal(ys.length, 10, 'ten rows of dots');
  return (column, row) => [xs[column], ys[row]];
}

// A tap as the device makes one: a finger on touch screens, a click elsewhere.
export async function tapAt(page, device, [x, y]) {
  if (device.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await run(page, 'frames 2');
}

export async function savePage(page, name) {
  const file = path.join(OUT, name);
  await page.screenshot({path: file});
  return file;
}

// Touches through the browser's debugging protocol, several fingers at once as a phone sends
// them: each call lists every finger still down, as the protocol wants.
export async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent',
    {type, touchPoints: points.map(([x, y, id]) => ({x, y, id, radiusX: 2, radiusY: 2, force: 1}))});
  return {
    start: (points) => send('touchStart', points),
    move: (points) => send('touchMove', points),
    end: (points) => send('touchEnd', points),
  };
}

// A 20-dot game whose last dot leaves no move (the cells of tests/e2e/screen_game.script).
export const GAME = [[0, 0], [3, 0], [1, 2], [1, 5], [1, 8], [4, 8], [7, 8], [9, 6], [9, 9], [6, 9], [8, 7], [8, 4],
                     [8, 1], [5, 1], [3, 3], [6, 3], [4, 1], [4, 4], [1, 4], [1, 1]];

// The label drawn over a named button (the undo budget, the score), found by where it sits.
export function labelOver(d, buttonName) {
  const button = named(d, buttonName).find((n) => n.kind === 'Sprite' && n.body);
  assert.ok(button, `a ${buttonName} on screen`);
  const label = nodes(d.scene).find((n) => n.kind === 'Label' && Math.abs(n.world[0] - button.world[0]) < 1 &&
                                           Math.abs(n.world[1] - button.world[1] - 5) < 1);
  assert.ok(label, `a number over ${buttonName}`);
  return label.text;
}

// Labels showing `text`: the "LAST:" row names the recorded score.
export const labelsWith = (d, text) => nodes(d.scene).filter((n) => n.kind === 'Label' && n.text === text);

export const endPanelShown = (d) => named(d, 'newGame').some((n) => n.body);

// Taps the game to its end with real input; with `undoOnce` the second dot is taken back with the
// undo button and tapped again.
export async function playToTheEnd(page, device, {undoOnce = false} = {}) {
  const d = await dump(page);
  const canvas = await canvasBox(page);
  const cell = cells(d);
  for (let i = 0; i < GAME.length; ++i) {
    await tapAt(page, device, worldToCss(d, canvas, cell(...GAME[i])));
    if (undoOnce && i === 1) {
      const undo = named(await dump(page), 'undoButton').find((n) => n.body);
      await tapAt(page, device, worldToCss(d, canvas, undo.world));
      await tapAt(page, device, worldToCss(d, canvas, cell(...GAME[i])));
    }
  }
  await run(page, 'wait 2');
  return GAME.length;
}
