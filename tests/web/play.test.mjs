// play.test.mjs: a phone, a tablet and a desktop browser play a game to its end panel with real
// touches or clicks at the cells' CSS positions, and start the next; saves survive a reload; the
// installed page starts offline; a hidden page pauses the music and the clock.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {DEVICES, canvasBox, cells, closeBrowserAndSite, dump, endPanelShown, freshData, labelOver, labelsWith, named,
        openBrowserAndSite, openGame, playToTheEnd, run, savePage, tapAt, waitForGame, worldToCss} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

for (const [kind, device] of Object.entries(DEVICES)) {
  describe(`a ${kind}`, () => {
    test('plays a game to its end panel with real input and starts the next from the panel', async () => {
      const context = await browser.newContext(device);
      const page = await openGame(context, site, {data: freshData(kind), seed: 7, clock: 'simulated'});
      const start = await dump(page);
      const [w, h] = [device.viewport.width * device.deviceScaleFactor, device.viewport.height * device.deviceScaleFactor];
      if (w > h) {
        // Landscape: a 3:4 frame of the canvas's height, pillarboxed in its middle.
        assert.deepEqual(start.frame_size, [Math.round(h * 3 / 4), h]);
        assert.deepEqual(start.frame_rect, [Math.floor((w - Math.round(h * 3 / 4)) / 2), 0, Math.round(h * 3 / 4), h]);
      } else {
        assert.deepEqual(start.frame_size, [w, h]);
        assert.deepEqual(start.frame_rect, [0, 0, w, h]);
      }
      assert.equal(start.pixel_ratio, device.deviceScaleFactor);
      await savePage(page, `web-${kind}-splash.png`);
      await run(page, 'wait 4.5');
      await savePage(page, `web-${kind}-game.png`);

      if (w > h) {
        // A click on the bar beside the frame reaches nothing.
        await tapAt(page, device, [20, device.viewport.height / 2]);
        assert.equal(labelOver(await dump(page), 'scoreButton'), '0');
      }
      const taps = await playToTheEnd(page, device);
      const end = await dump(page);
      assert.ok(endPanelShown(end), 'the end panel is up');
      assert.ok(labelsWith(end, String(taps)).length > 0, `the recorded score ${taps} is shown`);
      await savePage(page, `web-${kind}-end.png`);

      const canvas = await canvasBox(page);
      const button = named(end, 'newGame').find((n) => n.body);
      await tapAt(page, device, worldToCss(end, canvas, button.world));
      await run(page, 'wait 3');
      const next = await dump(page);
      assert.ok(!endPanelShown(next), 'the end panel is gone');
      assert.equal(labelOver(next, 'scoreButton'), '0', 'a new game starts at 0');
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  });
}

test('a reload finds the recorded score and the undo budget again', async () => {
  const device = DEVICES.phone;
  const data = freshData('reload');
  const context = await browser.newContext(device);
  const page = await openGame(context, site, {data, seed: 11, clock: 'simulated'});
  await run(page, 'wait 4.5');
  const taps = await playToTheEnd(page, device, {undoOnce: true});
  const before = await dump(page);
  assert.equal(labelOver(before, 'undoButton'), '2', 'one undo spent');
  await page.evaluate(() => window.vorlen.saved());
  await page.reload();
  await waitForGame(page);
  await run(page, 'wait 4.5');
  const after = await dump(page);
  assert.equal(labelOver(after, 'undoButton'), '2', 'the undo budget after the reload');
  assert.ok(labelsWith(after, String(taps)).length > 0, `the recorded score ${taps} is shown again`);
  await context.close();
});

test('after one visit the page starts and plays offline', async () => {
  const device = DEVICES.phone;
  const context = await browser.newContext(device);
  const query = {data: freshData('offline'), seed: 5, clock: 'simulated'};
  const page = await openGame(context, site, query);
  await page.evaluate(() => window.vorlen.offlineReady());
  await context.setOffline(true);
  const served = site.transfers.length;
  await page.reload();
  await waitForGame(page);
  assert.equal(site.transfers.length, served, 'nothing was fetched from the server');
  await run(page, 'wait 4.5');
  const d = await dump(page);
  const canvas = await canvasBox(page);
  await tapAt(page, device, worldToCss(d, canvas, cells(d)(4, 4)));
  assert.equal(labelOver(await dump(page), 'scoreButton'), '1', 'a move counts offline');
  await context.close();
});

test('a hidden page pauses the music and the clock, and a visible one resumes them', async () => {
  const context = await browser.newContext(DEVICES.phone);
  const page = await openGame(context, site, {data: freshData('hidden'), seed: 5, trace: 1});
  await page.touchscreen.tap(100, 100);  // unlocks the sound, as a player's first touch does
  await page.waitForFunction(() => window.vorlen.musicPlaying(), null, {timeout: 10000});
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hidden = await dump(page);
  await page.waitForTimeout(1000);
  const later = await dump(page);
  assert.equal(later.time, hidden.time, 'the game clock stood still');
  assert.equal(await page.evaluate(() => window.vorlen.musicPlaying()), false, 'the music is paused');
  assert.equal(await page.evaluate(() => window.vorlen.audioState()), 'suspended', 'the sound is suspended');
  assert.ok((await page.evaluate(() => window.vorlen.log())).includes('audio> pause'));
  await setHidden(false);
  await page.waitForFunction(() => window.vorlen.musicPlaying(), null, {timeout: 10000});
  await page.waitForTimeout(500);
  assert.ok((await dump(page)).time > later.time, 'the clock runs again');
  assert.ok((await page.evaluate(() => window.vorlen.log())).includes('audio> resume'));
  await context.close();
});
