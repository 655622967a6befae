// later.test.mjs: what only the end panel and the music need comes after the first frame: the
// page starts and shows the board while those packages are held back, the game waits for them
// rather than giving up on them, and once they are in, the end panel reads no file on the last tap.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DEVICES, closeBrowserAndSite, dump, freshData, named, nodes, openBrowserAndSite, openGame,
        run} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

const SHORT_GAME = ['cell 0 0', 'cell 3 0', 'cell 6 0', 'cell 4 2', 'cell 7 2', 'cell 7 5', 'cell 9 3'];
const LAST_TAP = 'cell 9 0';

test('the later packages are fetched after the first frame, waited for, and read before the last tap', async () => {
  const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
  let release = null;
  const released = new Promise((resolve) => (release = resolve));
  const held = [];
  await context.route(/-later\.[0-9a-f]{12}\.data$/, async (route) => {
    held.push(new URL(route.request().url()).pathname);
    await released;
    await route.continue();
  });
  // On the real clock: a simulated one loads everything before the first frame.
  const page = await openGame(context, site, {data: freshData('later'), seed: 3});
  // The first frame was drawn with them held back; the board comes without them too, and the
  // game screen's preload reaches them and waits.
  await run(page, 'wait 5.5');
  assert.equal(named(await dump(page), 'gridDot').length, 100, 'the board is shown');
  assert.ok(held.length > 0, 'a later package was asked for');
  assert.ok(await page.evaluate(() => window.vorlen.resourcesPending()) > 0, 'files are still on their way');

  release();
  await page.waitForFunction(() => window.vorlen.resourcesPending() === 0);
  await run(page, SHORT_GAME.join('\n') + '\nwait 1');
  await page.evaluate(() => {
    const FS = window.VorlenModule.FS;
    const open = FS.open;
    window.openedFiles = [];
    FS.open = function (path) {
      window.openedFiles.push(String(path));
      return open.apply(this, arguments);
    };
  });
  await run(page, LAST_TAP + '\nwait 4');
  const opened = await page.evaluate(() => window.openedFiles.filter((p) => p.startsWith('/resources/')));
  assert.deepEqual(opened, [], 'the end panel reads no resource file');
  const d = await dump(page);
  assert.ok(nodes(d.scene).some((n) => n.class === 'DoodSad' && n.visible !== false), 'the sad character is shown');
  const log = await page.evaluate(() => window.vorlen.log());
  assert.deepEqual(log.filter((l) => /cannot|not found/.test(l)), [], 'nothing failed to load');
  await context.close();
});
