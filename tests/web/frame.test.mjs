// frame.test.mjs: tall phones at device pixel ratio 3 get a letterboxed 9:16 frame drawn from the
// sharpest art, with the layout of 540 x 960 and the corner cells under the HUD playable by touch;
// a phone held sideways gets a 3:4 frame of its height.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {canvasBox, cells, closeBrowserAndSite, dump, freshData, named, openBrowserAndSite, openGame, run, savePage,
        tapAt, worldToCss} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

const PHONES = [
  {name: '360x800', viewport: {width: 360, height: 800}, frame: [1080, 1920], rect: [0, 240, 1080, 1920]},
  {name: '390x844', viewport: {width: 390, height: 844}, frame: [1170, 2080], rect: [0, 226, 1170, 2080]},
  {name: '844x390', viewport: {width: 844, height: 390}, frame: [878, 1170], rect: [827, 0, 878, 1170]},
];

describe('a phone at device pixel ratio 3', () => {
  for (const phone of PHONES) {
    test(`${phone.name} CSS px: the frame rule, sharper art, and the HUD off the board`, async () => {
      const device = {viewport: phone.viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
      const context = await browser.newContext(device);
      try {
        const page = await openGame(context, site, {data: freshData(`frame-${phone.name}`), seed: 7,
                                                    clock: 'simulated'});
        await run(page, 'wait 4.5');
        const d = await dump(page);
        await savePage(page, `web-frame-${phone.name}.png`);
        assert.deepEqual(d.frame_size, phone.frame);
        assert.deepEqual(d.frame_rect, phone.rect);
        assert.equal(d.resource_folder, 'hd');
        assert.equal(d.art_folder, 'xxxl');
        assert.ok(site.transfers.some((t) => t.path.includes('xxxl') && t.status === 200), 'the xxxl art was fetched');
        const [vw] = d.visible_size;
        const newButton = named(d, 'newButton')[0];
        const share = (newButton.size[0] * newButton.scale[0] / vw) / (44 / 360);
        assert.ok(share >= 0.8 && share <= 1.25, `NEW button share ${share} of 540x960's`);
        // The dots keep their design size although drawn from larger pictures.
        assert.deepEqual(named(d, 'gridDot')[0].size, [34, 34]);
        // The corner cell under NEW, tapped with a finger, plays its dot.
        const canvas = await canvasBox(page);
        await tapAt(page, device, worldToCss(d, canvas, cells(d)(0, 9)));
        await run(page, 'wait 0.5');
        const after = await dump(page);
        assert.equal(named(after, 'bigDot').length, 1, 'the corner cell was played');
        const log = await page.evaluate(() => window.vorlen.log());
        assert.ok(!log.some((line) => line.includes('was touched')), log.join('\n'));
        assert.deepEqual(page.errors, []);
      } finally {
        await context.close();
      }
    });
  }
});
