// storage.test.mjs: the saves in IndexedDB when it is missing, refuses, fails after the start or
// runs out of room (the game plays on and the page says progress is not kept), with two tabs of
// one save (one owns it; handing over loses nothing), with a reload in the very frame a game
// ends, and with a save name that is not allowed.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DEVICES, GAME, closeBrowserAndSite, dump, endPanelShown, freshData, labelOver, labelsWith, openBrowserAndSite,
        openGame, playToTheEnd, run, waitForGame} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

const device = DEVICES.phone;
const noticeShown = (page) => page.evaluate(() => !document.getElementById('storage-notice').hidden);
const logged = (page, text) => page.evaluate((t) => window.vorlen.log().some((l) => l.includes(t)), text);

// Plays a whole game with real touches; the end panel and the recorded score show.
async function playsToTheEnd(page) {
  await run(page, 'wait 4.5');
  const taps = await playToTheEnd(page, device);
  const end = await dump(page);
  assert.ok(endPanelShown(end), 'the end panel is up');
  assert.ok(labelsWith(end, String(taps)).length > 0, `the score ${taps} is shown`);
}

const withoutIndexedDB = {
  'offers no IndexedDB': () => Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true}),
  'refuses IndexedDB': () => Object.defineProperty(window, 'indexedDB', {
    configurable: true,
    get() {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    },
  }),
};
for (const [kind, script] of Object.entries(withoutIndexedDB)) {
  test(`a browser that ${kind} plays a game to its end and says progress is not kept`, async () => {
    const context = await browser.newContext(device);
    await context.addInitScript(script);
    const page = await openGame(context, site, {data: freshData('noidb'), seed: 7, clock: 'simulated'});
    assert.ok(await noticeShown(page), 'the notice is shown from the start');
    assert.ok(await logged(page, 'progress is not kept in this browser'), 'and logged');
    await playsToTheEnd(page);
    assert.ok(await noticeShown(page));
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

test('IndexedDB failing after the start: the game plays on, the failures are logged and the notice shows', async () => {
  const context = await browser.newContext(device);
  const page = await openGame(context, site, {data: freshData('idbfails'), seed: 7, clock: 'simulated'});
  assert.equal(await noticeShown(page), false, 'no notice while the saves work');
  // As when the browser closes the database under the page.
  await page.evaluate(() => {
    IDBDatabase.prototype.transaction = () => {
      throw new DOMException('The database connection is closing.', 'InvalidStateError');
    };
  });
  await playsToTheEnd(page);
  await page.waitForFunction(() => !document.getElementById('storage-notice').hidden, null, {timeout: 30000});
  assert.ok(await logged(page, 'storage: cannot save'), 'each failed save is logged');
  assert.ok(endPanelShown(await dump(page)), 'the game goes on');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a quota too small for the saves: the failed saves are logged and the notice shows', async () => {
  const context = await browser.newContext(device);
  const blank = await context.newPage();
  const cdp = await context.newCDPSession(blank);
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: site.origin, quotaSize: 1});
  const page = await openGame(context, site, {data: freshData('quota'), seed: 7, clock: 'simulated'});
  await run(page, 'wait 4.5');
  await run(page, GAME.slice(0, 3).map(([c, r]) => `cell ${c} ${r}`).join('\n') + '\nframes 2');
  await page.waitForFunction(() => !document.getElementById('storage-notice').hidden, null, {timeout: 40000});
  const lines = await page.evaluate(() => window.vorlen.log().filter((l) => l.startsWith('storage:')));
  assert.ok(lines.some((l) => l.includes('cannot save')), `the failure is logged: ${lines.join(' | ')}`);
  assert.equal(labelOver(await dump(page), 'scoreButton'), '3', 'the game went on');
  await context.close();
});

test('two tabs of one save: the second waits, takes over when asked, and nothing either recorded is lost', async () => {
  const context = await browser.newContext(device);
  const query = {data: freshData('tabs'), seed: 11, clock: 'simulated'};
  const first = await openGame(context, site, query);
  await run(first, 'wait 4.5');
  const taps = await playToTheEnd(first, device, {undoOnce: true});
  assert.equal(labelOver(await dump(first), 'undoButton'), '2', 'the first tab spent an undo');

  const second = await context.newPage();
  await second.goto(`${site.origin}/?${new URLSearchParams(query)}`);
  await second.waitForSelector('#elsewhere:not([hidden])');
  assert.match(await second.textContent('#elsewhere'), /open in another tab/);
  assert.equal(await second.evaluate(() => window.vorlen), undefined, 'the second tab has not started the game');

  await second.locator('#elsewhere button').tap();
  await waitForGame(second);
  await first.waitForSelector('#elsewhere:not([hidden])');
  assert.match(await first.textContent('#elsewhere'), /now open in another tab/);
  await run(second, 'wait 4.5');
  let d = await dump(second);
  assert.equal(labelOver(d, 'undoButton'), '2', "the first tab's spent undo");
  assert.ok(labelsWith(d, String(taps)).length > 0, `the first tab's score ${taps}`);
  // The second tab spends an undo of its own.
  await run(second, `cell ${GAME[0][0]} ${GAME[0][1]}\nbutton undoButton\nwait 1`);
  assert.equal(labelOver(await dump(second), 'undoButton'), '1');

  // And the first takes it back.
  await first.locator('#elsewhere button').tap();
  await waitForGame(first);
  await second.waitForSelector('#elsewhere:not([hidden])');
  await run(first, 'wait 4.5');
  d = await dump(first);
  assert.equal(labelOver(d, 'undoButton'), '1', "the second tab's spent undo");
  assert.ok(labelsWith(d, String(taps)).length > 0, 'the score recorded first');
  await context.close();
});

// Marks each animation frame in which the canvas itself was drawn (not the frame's texture).
function markCanvasDraws() {
  for (const Context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    const draw = Context.prototype.drawElements;
    Context.prototype.drawElements = function () {
      if (this.getParameter(this.FRAMEBUFFER_BINDING) === null) window.canvasDrawn = true;
      return draw.apply(this, arguments);
    };
  }
}

// The first frame that puts the end panel on the canvas reloads the page at once.
function reloadWhenThePanelShows() {
  const endScene = (n) => (n.class === 'EndScene' ? n : (n.children || []).map(endScene).find(Boolean));
  const watch = () => {
    const drawn = window.canvasDrawn;
    window.canvasDrawn = false;
    const panel = endScene(window.vorlen.dump().scene);
    if (drawn && panel && panel.opacity > 0) {
      location.reload();
      return;
    }
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
}

test('a reload in the first frame that shows the end panel keeps the result', async () => {
  for (let attempt = 1; attempt <= 3; ++attempt) {
    const context = await browser.newContext(device);
    await context.addInitScript(markCanvasDraws);
    const page = await openGame(context, site, {data: freshData('endreload'), seed: 7});
    await run(page, 'wait 4.5');
    await run(page, GAME.slice(0, -1).map(([c, r]) => `cell ${c} ${r}`).join('\n') + '\nframes 2');
    const [c, r] = GAME[GAME.length - 1];
    const reloaded = page.waitForEvent('load');
    await page.evaluate(reloadWhenThePanelShows);
    page.evaluate((line) => window.vorlen.run(line), `cell ${c} ${r}`).catch(() => {});
    await reloaded;
    await waitForGame(page);
    await run(page, 'wait 4.5');
    assert.ok(labelsWith(await dump(page), String(GAME.length)).length > 0,
              `attempt ${attempt}: the score ${GAME.length} was kept`);
    await context.close();
  }
});

test('a save name that is not allowed is refused on the page and nothing is saved', async () => {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  for (const name of ['../default', '', 'two words', 'x'.repeat(65), 'näme', 'a/b']) {
    await page.goto(`${site.origin}/?data=${encodeURIComponent(name)}&clock=simulated`);
    await page.waitForFunction(() => document.querySelector('#loading.failed') || window.vorlen, null,
                               {timeout: 60000});
    assert.ok(await page.evaluate(() => !!document.querySelector('#loading.failed')), `"${name}" is refused`);
    assert.match(await page.textContent('#message'), /not allowed/, `"${name}": the page says why`);
  }
  assert.deepEqual(await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name)), [],
                   'no save was opened');
  await context.close();
});
