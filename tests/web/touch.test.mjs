// touch.test.mjs: several fingers on a phone, sent as the phone sends them: a pinch anywhere on
// the page leaves it unzoomed, fingers that land together make no move, and a finger resting on
// the board does not block the next tap.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DEVICES, GAME, canvasBox, cells, closeBrowserAndSite, dump, fingers, freshData, labelOver, openBrowserAndSite,
        openGame, run, worldToCss} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

const scale = (page) => page.evaluate(() => window.visualViewport.scale);

// Two fingers from `centre` out to ±`spread` CSS pixels: a zoom-in pinch.
async function pinch(page, [x, y], spread = 120) {
  const f = await fingers(page);
  await f.start([[x - 10, y - 10, 0], [x + 10, y + 10, 1]]);
  for (let step = 1; step <= 10; ++step) {
    const d = 10 + (spread - 10) * step / 10;
    await f.move([[x - d, y - d, 0], [x + d, y + d, 1]]);
  }
  await f.end([]);
}

test('a pinch on the loading screen or on the game leaves the page unzoomed', async () => {
  const context = await browser.newContext(DEVICES.phone);
  const page = await context.newPage();
  // The program arrives late, so the loading screen is up while the pinch happens.
  site.slow(/\.wasm$/, 4000);
  try {
    await page.goto(`${site.origin}/?data=${freshData('pinch')}&clock=simulated`);
    await page.waitForSelector('#loading:not(.gone)');
    await pinch(page, [180, 320]);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => document.getElementById('loading').classList.contains('gone')), false,
                 'the pinch happened on the loading screen');
    assert.equal(await scale(page), 1, 'a pinch on the loading screen');
  } finally {
    site.fast();
  }
  await page.waitForFunction(() => window.vorlen !== undefined, null, {timeout: 60000});
  await page.evaluate(() => window.vorlen.ready);
  assert.equal(await scale(page), 1, 'the page starts the game unzoomed');
  await pinch(page, [180, 320]);
  await page.waitForTimeout(300);
  assert.equal(await scale(page), 1, 'a pinch on the game');
  await context.close();
});

// Two fingers on two cells, either in one event or one after the other before the next frame:
// neither cell becomes the position.
for (const [kind, together] of [['in one touch', true], ['one after the other', false]]) {
  test(`two fingers landing ${kind} on the board make no move`, async () => {
    const context = await browser.newContext(DEVICES.phone);
    const page = await openGame(context, site, {data: freshData('twofingers'), seed: 3, clock: 'simulated'});
    await run(page, 'wait 4.5');
    const d = await dump(page);
    const canvas = await canvasBox(page);
    const [ax, ay] = worldToCss(d, canvas, cells(d)(3, 4));
    const [bx, by] = worldToCss(d, canvas, cells(d)(6, 4));
    const f = await fingers(page);
    if (together) {
      await f.start([[ax, ay, 0], [bx, by, 1]]);
    } else {
      await f.start([[ax, ay, 0]]);
      await f.start([[ax, ay, 0], [bx, by, 1]]);
    }
    await f.move([[ax - 20, ay, 0], [bx + 20, by, 1]]);
    await f.end([]);
    await run(page, 'frames 2');
    assert.equal(labelOver(await dump(page), 'scoreButton'), '0', 'no dot was taken');
    await context.close();
  });
}

test('a finger resting on the board does not block a tap elsewhere', async () => {
  const context = await browser.newContext(DEVICES.phone);
  const page = await openGame(context, site, {data: freshData('resting'), seed: 3, clock: 'simulated'});
  await run(page, 'wait 4.5');
  const d = await dump(page);
  const canvas = await canvasBox(page);
  const first = worldToCss(d, canvas, cells(d)(...GAME[0]));
  const second = worldToCss(d, canvas, cells(d)(...GAME[1]));
  const f = await fingers(page);
  await f.start([[...first, 0]]);
  await run(page, 'frames 2');
  assert.equal(labelOver(await dump(page), 'scoreButton'), '1', 'the resting finger took its dot');
  await page.waitForTimeout(400);  // the finger rests
  await f.start([[...first, 0], [...second, 1]]);
  await f.end([[...first, 0]]);
  await run(page, 'frames 2');
  assert.equal(labelOver(await dump(page), 'scoreButton'), '2', 'the tap beside it took the next dot');
  await f.end([]);
  await context.close();
});
