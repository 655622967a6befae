// share.test.mjs: on a phone, the end panel's share buttons carry a link to the game; the link
// opened in a new page replays that game move by move over the launch's own game; a link that holds
// no legal game says so.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DEVICES, GAME, canvasBox, cells, closeBrowserAndSite, dump, endPanelShown, freshData, labelOver, named, nodes,
        openBrowserAndSite, openGame, playToTheEnd, run, savePage, tapAt, waitForGame, worldToCss} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

// A phone whose share addresses never leave this machine.
async function phone() {
  const context = await browser.newContext(DEVICES.phone);
  await context.route(/^https:\/\//, (route) => route.abort());
  return context;
}

const replayOf = (d) => nodes(d.scene).find((n) => n.class === 'ReplayScene');
const within = (root, name) => nodes(root).filter((n) => n.name === name && n.visible !== false);
const itemsOf = (root) => within(root, 'bigDot').map((n) => n.world);
const near = (a, b) => Math.abs(a[0] - b[0]) < 0.5 && Math.abs(a[1] - b[1]) < 0.5;

// Opens the page at `link` (an address with its fragment) and waits `seconds` of game time.
async function openLink(context, link, data, seconds = 3.5) {
  const url = new URL(link);
  url.search = new URLSearchParams({data, seed: 5, clock: 'simulated'}).toString();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url.toString());
  await waitForGame(page);
  await run(page, `wait ${seconds}`);
  return page;
}

async function finishedGameLink(context, button) {
  const device = DEVICES.phone;
  const page = await openGame(context, site, {data: freshData('share-play'), seed: 7, clock: 'simulated'});
  assert.equal(await page.evaluate(() => window.vorlen.lastShare()), null, 'no share before one is asked for');
  await run(page, 'wait 4.5');
  await playToTheEnd(page, device);
  const end = await dump(page);
  assert.ok(endPanelShown(end), 'the end panel is up');
  const target = named(end, button).find((n) => n.body);
  assert.ok(target, `a ${button} button on the end panel`);
  await tapAt(page, device, worldToCss(end, await canvasBox(page), target.world));
  const share = await page.evaluate(() => window.vorlen.lastShare());
  await page.close();
  return share;
}

for (const button of ['twitter', 'facebook']) {
  test(`the ${button} button's link replays the finished game's cells in order, then a new game`, async () => {
    const context = await phone();
    const share = await finishedGameLink(context, button);
    assert.ok(share, 'a share was asked for');
    assert.match(share.text, /\d/, 'the share text names the score');
    assert.match(share.url, new RegExp(`^${site.origin}/#g=[A-Za-z0-9_.-]+$`), 'the page with the moves');

    // Before the splash gives way to the game screen, then frame by frame.
    const page = await openLink(context, share.url, freshData('share-open'), 1);
    let d = await dump(page);
    for (let frame = 0; frame < 240 && !replayOf(d); ++frame) {
      await run(page, 'frames 1');
      d = await dump(page);
    }
    const replay = replayOf(d);
    assert.ok(replay, 'the replay is shown');
    assert.ok(itemsOf(replay).length <= 1, 'from its first move');
    assert.equal(await page.evaluate(() => location.hash), '', 'the link is taken off the address');
    const cell = cells({scene: replay});
    const seen = itemsOf(replay);
    while (seen.length < GAME.length) {
      await run(page, 'frames 1');
      const items = itemsOf(replayOf(await dump(page)));
      assert.ok(items.length <= seen.length + 1, 'one move at a time');
      if (items.length > seen.length) seen.push(items.find((w) => !seen.some((s) => near(s, w))));
    }
    seen.forEach((w, i) => assert.ok(near(w, cell(...GAME[i])), `move ${i + 1} at ${GAME[i]}`));
    await savePage(page, `web-share-replay-${button}.png`);

    d = await dump(page);
    const close = named(d, 'replayClose').find((n) => n.body);
    await tapAt(page, DEVICES.phone, worldToCss(d, await canvasBox(page), close.world));
    await run(page, 'wait 1');
    d = await dump(page);
    assert.equal(replayOf(d), undefined, 'the replay is closed');
    assert.equal(labelOver(d, 'scoreButton'), '0', 'a new game');
    assert.equal(named(d, 'bigDot').length, 0, 'on an empty board');
    assert.equal(named(d, 'gridDot').length, 100);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

// Not a game: a wrong version, a jump back to a visited dot, a jump off the board, no moves, noise.
for (const code of ['2000', '100B', '100.1', '1', 'hello%20there']) {
  test(`a link of "${code}" gives a message and a new game`, async () => {
    const context = await phone();
    const page = await openLink(context, `${site.origin}/#g=${code}`, freshData('share-bad'));
    const d = await dump(page);
    assert.equal(replayOf(d), undefined, 'no replay');
    assert.equal(named(d, 'linkMessage').length, 1, 'the message is shown');
    assert.equal(labelOver(d, 'scoreButton'), '0', 'a new game');
    assert.equal(named(d, 'gridDot').length, 100, 'its board is up');
    assert.ok((await page.evaluate(() => window.vorlen.log())).some((l) => l.includes('link: the game of the page')),
              'the log says why');
    if (code === '100B') await savePage(page, 'web-share-bad-link.png');
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

// A friend's link opened where a game is in progress: the replay plays over it, and closing the
// replay finds that game as it was.
test('a link opened over a game in progress leaves that game to go on', async () => {
  const context = await phone();
  const data = freshData('share-over');
  const page = await openGame(context, site, {data, seed: 3, clock: 'simulated'});
  await run(page, 'wait 4.5');
  let d = await dump(page);
  const cell = cells(d);
  const canvas = await canvasBox(page);
  for (const move of [[0, 0], [3, 0], [3, 3]]) await tapAt(page, DEVICES.phone, worldToCss(d, canvas, cell(...move)));
  d = await dump(page);
  assert.equal(labelOver(d, 'scoreButton'), '3');
  await page.evaluate(() => window.vorlen.saved());
  await page.close();

  // (0, 0), (3, 0), (6, 0): two jumps of three to the right.
  const linked = await openLink(context, `${site.origin}/#g=100A`, data);
  d = await dump(linked);
  assert.ok(replayOf(d), 'the replay is shown');
  const close = named(d, 'replayClose').find((n) => n.body);
  await tapAt(linked, DEVICES.phone, worldToCss(d, await canvasBox(linked), close.world));
  await run(linked, 'wait 1');
  d = await dump(linked);
  assert.equal(replayOf(d), undefined, 'the replay is closed');
  assert.equal(labelOver(d, 'scoreButton'), '3', 'the game in progress goes on');
  assert.equal(named(d, 'bigDot').length, 3, 'its items are on the board');
  assert.deepEqual(linked.errors, []);
  await context.close();
});
