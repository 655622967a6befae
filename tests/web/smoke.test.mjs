// smoke.test.mjs: the site starts in the browser on WebGL and draws the splash, then the game.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DEVICES, closeBrowserAndSite, dump, freshData, named, openBrowserAndSite, openGame, run,
        savePage} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

test('a phone gets WebGL 2, a sharp frame of its full backing store, and the splash then the game', async () => {
  const context = await browser.newContext(DEVICES.phone);
  const page = await openGame(context, site, {data: freshData('smoke'), seed: 5, clock: 'simulated'});
  const splash = await dump(page);
  assert.deepEqual(splash.frame_size, [1080, 1920], 'the frame is the canvas times the pixel ratio');
  assert.deepEqual(splash.frame_rect, [0, 0, 1080, 1920]);
  assert.equal(splash.pixel_ratio, 3);
  assert.equal(splash.resource_folder, 'hd');
  const backing = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(backing, [1080, 1920]);
  await savePage(page, 'smoke-phone-splash.png');
  await run(page, 'wait 4.5');
  const game = await dump(page);
  assert.equal(named(game, 'gridDot').length, 100, 'the board shows its hundred dots');
  assert.deepEqual(page.errors, []);
  await savePage(page, 'smoke-phone-game.png');
  await context.close();
});
