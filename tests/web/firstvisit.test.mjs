// firstvisit.test.mjs: a first visit waits for nothing but what the splash draws, fetched beside
// the program (a module of the program's rule names the folders). The game screen's files come
// while the splash shows, and the splash stays until they are in (a game then plays to its end
// panel); a package of them that cannot be fetched is named in the log, and the rest come. Each
// file is fetched once, and the service worker is registered only once the page has its own files.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DEVICES, closeBrowserAndSite, dump, freshData, named, nodes, openBrowserAndSite, openGame, run,
        waitForGame} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

const SCREEN_PACKAGES = /-screen\.[0-9a-f]{12}\.data$/;
const LATER_PACKAGES = /-later\.[0-9a-f]{12}\.data$/;
const SHORT_GAME = ['cell 0 0', 'cell 3 0', 'cell 6 0', 'cell 4 2', 'cell 7 2', 'cell 7 5', 'cell 9 3', 'cell 9 0'];
const STAYS = "the splash stays until the game screen's files are in";

// Answers the requests that match only once released (or fails them); lists what it held.
async function holdBack(context, pattern) {
  let release = null;
  const released = new Promise((resolve) => (release = resolve));
  const held = [];
  await context.route(pattern, async (route) => {
    held.push(new URL(route.request().url()).pathname);
    if ((await released) === 'fail') await route.abort('failed');
    else await route.continue();
  });
  return {held, release: () => release('answer'), fail: () => release('fail')};
}

async function until(condition, what) {
  for (let i = 0; i < 100 && !condition(); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
  assert.ok(condition(), what);
}
const log = (page) => page.evaluate(() => window.vorlen.log());
const failures = (lines) => lines.filter((l) => /cannot|not found|could not/.test(l));
const ofClass = (d, name) => nodes(d.scene).filter((n) => n.class === name);
const allIn = (page) => page.waitForFunction(() => window.vorlen.resourcesPending() === 0, null, {timeout: 30000});

// The splash with its background, logo and version label drawn from the files they name.
function assertSplash(d) {
  const [splash] = ofClass(d, 'SplashScreen');
  assert.ok(splash, 'the splash is shown');
  const sprites = nodes(splash).filter((n) => n.kind === 'Sprite');
  assert.deepEqual(sprites.map((s) => s.image).sort(), ['splash_background.png', 'splash_logo.png']);
  for (const s of sprites) assert.ok(s.size[0] > 0 && s.size[1] > 0, `${s.image} is drawn`);
  assert.ok(nodes(splash).some((n) => n.kind === 'Label' && /\d/.test(n.text)), 'the version is shown');
  assert.equal(ofClass(d, 'GUILayer').length, 0, 'no game screen yet');
}

test('the first frame is drawn while everything but what the splash draws is held back', async () => {
  const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
  const gate = await holdBack(context, /-(screen|later)\.[0-9a-f]{12}\.data$/);
  const page = await openGame(context, site, {data: freshData('splash'), seed: 3});
  assertSplash(await dump(page));
  await until(() => gate.held.some((p) => SCREEN_PACKAGES.test(p)), "the game screen's files are asked for");
  assert.deepEqual(failures(await log(page)), [], 'nothing the splash draws was missing');
  gate.release();
  await context.close();
});

test("the game screen's files held past the splash's time: the splash stays, then a game plays to its end",
     async () => {
  const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
  const gate = await holdBack(context, SCREEN_PACKAGES);
  const page = await openGame(context, site, {data: freshData('held'), seed: 3});
  await run(page, 'wait 4');
  assertSplash(await dump(page));
  assert.ok((await log(page)).includes(STAYS), 'the log says why the splash stays');

  gate.release();
  await allIn(page);
  // The fade and the intro, then the board.
  await run(page, 'wait 3.5');
  assert.equal(named(await dump(page), 'gridDot').length, 100, 'the board is shown');
  await run(page, SHORT_GAME.join('\n') + '\nwait 4');
  const d = await dump(page);
  assert.ok(ofClass(d, 'DoodSad').some((n) => n.visible !== false), 'the end panel shows its character');
  assert.deepEqual(failures(await log(page)), [], 'every file was there when it was read');
  await context.close();
});

test("a game screen's package that cannot be fetched: the rest comes, the game screen too, and the log names it",
     async () => {
  const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
  const gate = await holdBack(context, /\/hd-screen\.[0-9a-f]{12}\.data$/);
  const page = await openGame(context, site, {data: freshData('failed'), seed: 3});
  gate.fail();
  await allIn(page);
  await run(page, 'wait 5');
  assert.equal(ofClass(await dump(page), 'GUILayer').length, 1, 'the game screen came');
  const lines = await log(page);
  const packageLines = lines.filter((l) => /^resources: .* could not be loaded/.test(l));
  assert.equal(packageLines.length, 1, 'one package is named');
  assert.match(packageLines[0], /^resources: hd-screen\.[0-9a-f]{12}\.data could not be loaded/);
  assert.ok(lines.some((l) => /resource not found: /.test(l)), 'the files it held are found missing');
  const exists = (path) => page.evaluate((p) => window.VorlenModule.FS.analyzePath(p).exists, path);
  assert.equal(await exists('/resources/common/new.png'), true, "common's game screen files arrived");
  assert.equal(await exists('/resources/xxxl/basedot@3x.png'), true, 'and the sharper art');
  assert.equal(await exists('/resources/hd/basedot@3x.png'), false, "the failed package's did not");
  await context.close();
});

test('what the splash draws is fetched beside the program, not after it', async () => {
  const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
  const gate = await holdBack(context, /\/vorlen\.[0-9a-f]{12}\.wasm$/);
  const asked = [];
  context.on('request', (r) => asked.push(new URL(r.url()).pathname));
  const page = await context.newPage();
  await page.goto(`${site.origin}/?${new URLSearchParams({data: freshData('ahead'), seed: 3})}`);
  const buckets = await page.evaluate(() => window.VORLEN_BUILD.buckets);
  // The phone's frame: the hd layout, drawn from the sharpest art.
  await until(() => ['hd', 'common', 'xxxl'].every((f) => asked.includes('/' + buckets[f].data)),
              "the splash's packages of the three folders are asked for");
  assert.equal(gate.held.length, 1, 'while the program is still on its way');
  gate.release();
  await waitForGame(page);
  assertSplash(await dump(page));
  await context.close();
});

test('without the module that names the folders, the program asks for them itself', async () => {
  const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
  await context.route(/\/vorlen-folders\.[0-9a-f]{12}\.wasm$/, (route) => route.abort('failed'));
  const page = await openGame(context, site, {data: freshData('noahead'), seed: 3});
  assertSplash(await dump(page));
  assert.deepEqual(failures(await log(page)), [], 'nothing the splash draws was missing');
  await context.close();
});

// The page's early requests (its preload links) are answered once: the loader's own requests for
// the same files take those answers rather than asking again.
test('a first visit fetches each file once', async () => {
  const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
  const page = await openGame(context, site, {data: freshData('once'), seed: 3});
  await allIn(page);
  // The browser's own requests (the tab's icon) are not the page's.
  const asked = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => e.initiatorType !== 'other').map((e) => new URL(e.name).pathname));
  assert.deepEqual(asked.filter((p, i) => asked.indexOf(p) !== i), [], 'no file was asked for twice');
  assert.ok(asked.some((p) => p.endsWith('.wasm')), 'the program was asked for');
  await context.close();
});

test('the service worker is registered only once the page has its own files, after the first frame', async () => {
  const context = await browser.newContext(DEVICES.phone);
  const asked = [];
  context.on('request', (r) => asked.push(new URL(r.url()).pathname));
  const gate = await holdBack(context, LATER_PACKAGES);
  const page = await openGame(context, site, {data: freshData('worker'), seed: 3});
  await page.waitForTimeout(500);
  const registered = () => page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r));
  assert.equal(await registered(), false, 'no worker while the page still fetches');
  assert.ok(!asked.includes('/service-worker.js'), 'nor was it asked for');
  const heldAt = asked.length;

  gate.release();
  await page.evaluate(() => window.vorlen.offlineReady());
  assert.equal(await registered(), true, 'the worker is registered');
  assert.ok(asked.indexOf('/service-worker.js') > heldAt, 'after the held packages');
  await context.close();
});
