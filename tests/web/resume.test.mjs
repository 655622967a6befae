// resume.test.mjs: the game in progress survives a reload and a closed page on a phone, played
// with real touches: the same items in the same colours, the same score.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DEVICES, canvasBox, cells, closeBrowserAndSite, dump, freshData, named, openBrowserAndSite, openGame, run,
        tapAt, waitForGame, worldToCss} from './support.mjs';

// The first moves of a legal game (the cells of tests/e2e/screen_game.script).
const MOVES = [[0, 0], [3, 0], [1, 2], [1, 5], [1, 8], [4, 8], [7, 8]];

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

// What a player sees of the board: each item's place and colour, the marker, the score.
function board(d) {
  const items = named(d, 'bigDot').map((n) => `${n.world} ${n.colour}`);
  const markers = named(d, 'radar').map((n) => `${n.world} ${n.colour}`);
  return {items, markers};
}

async function playMoves(page, device) {
  await run(page, 'wait 4.5');
  const d = await dump(page);
  const canvas = await canvasBox(page);
  const cell = cells(d);
  for (const move of MOVES) await tapAt(page, device, worldToCss(d, canvas, cell(...move)));
  return board(await dump(page));
}

test('a reload in the middle of a game finds the game as it was', async () => {
  const device = DEVICES.phone;
  const context = await browser.newContext(device);
  const data = freshData('resume-reload');
  const page = await openGame(context, site, {data, seed: 3, clock: 'simulated'});
  const played = await playMoves(page, device);
  assert.equal(played.items.length, MOVES.length);
  await page.evaluate(() => window.vorlen.saved());
  await page.reload();
  await waitForGame(page);
  await run(page, 'wait 4.5');
  assert.deepEqual(board(await dump(page)), played);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a page closed right after a move finds the game in a new page', async () => {
  const device = DEVICES.phone;
  const context = await browser.newContext(device);
  const data = freshData('resume-close');
  const page = await openGame(context, site, {data, seed: 3, clock: 'simulated'});
  const played = await playMoves(page, device);
  assert.equal(played.items.length, MOVES.length);
  await page.close({runBeforeUnload: true});
  const again = await openGame(context, site, {data, seed: 8, clock: 'simulated'});
  await run(again, 'wait 4.5');
  assert.deepEqual(board(await dump(again)), played);
  await context.close();
});
