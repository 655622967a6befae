// offline.test.mjs: the installed page after one online visit: it starts offline after another
// file of the site was opened, in the other orientation of a tablet, and after an update; and a
// slow server does not hold the start of a cached page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {DEVICES, SITE, canvasBox, cells, closeBrowserAndSite, dump, freshData, labelOver, named, openBrowserAndSite,
        openGame, run, startSite, tapAt, waitForGame, worldToCss} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

// The started game answers a tap: the board was drawn from what the cache held.
async function plays(page, device) {
  await run(page, 'wait 4.5');
  const d = await dump(page);
  assert.equal(named(d, 'gridDot').length, 100, 'the board is up');
  await tapAt(page, device, worldToCss(d, await canvasBox(page), cells(d)(4, 4)));
  assert.equal(labelOver(await dump(page), 'scoreButton'), '1', 'a move counts');
}

const manifest = () => JSON.parse(fs.readFileSync(path.join(SITE, 'manifest.webmanifest'), 'utf8'));
const otherFiles = {
  'an icon': () => manifest().icons[0].src,
  'the manifest': () => 'manifest.webmanifest',
};
for (const [kind, file] of Object.entries(otherFiles)) {
  test(`opening ${kind} in a tab does not take the place of the page offline`, async () => {
    const device = DEVICES.phone;
    const context = await browser.newContext(device);
    const page = await openGame(context, site, {data: freshData('otherfile'), clock: 'simulated'});
    await page.evaluate(() => window.vorlen.offlineReady());
    const other = await context.newPage();
    assert.equal((await other.goto(`${site.origin}/${file()}`)).status(), 200);
    await other.close();
    await context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    await plays(page, device);
    await context.close();
  });
}

test('a slow server does not hold the start of a cached page, and the page is fetched on behind it', async () => {
  const device = DEVICES.phone;
  const context = await browser.newContext(device);
  const page = await openGame(context, site, {data: freshData('slow'), clock: 'simulated'});
  await page.evaluate(() => window.vorlen.offlineReady());
  site.slow(/^\/(index\.html)?$/, 15000);
  try {
    const served = site.transfers.length;
    await page.reload();
    await waitForGame(page);
    assert.equal(site.held, 1, 'the game started while the server still held the page back');
    await plays(page, device);
    await new Promise((resolve) => {
      const check = setInterval(() => site.held === 0 && (clearInterval(check), resolve()), 100);
    });
    assert.ok(site.transfers.slice(served).some((t) => t.path === '/index.html' && t.status === 200),
              'the page was still fetched');
  } finally {
    site.fast();
  }
  await context.close();
});

// A tablet visited upright starts offline turned sideways, whose frame uses other art.
async function startsOfflineBothWays(context, site) {
  const device = DEVICES.tablet;
  await context.setOffline(true);
  for (const viewport of [{width: 768, height: 1024}, {width: 1024, height: 768}]) {
    const page = await context.newPage();
    await page.setViewportSize(viewport);
    await page.goto(`${site.origin}/?data=${freshData('turned')}&clock=simulated`);
    await waitForGame(page);
    await plays(page, device);
    await page.close();
  }
  await context.setOffline(false);
}

test('a tablet visited once upright starts offline in either orientation', async () => {
  const context = await browser.newContext(DEVICES.tablet);
  const page = await openGame(context, site, {data: freshData('tablet'), clock: 'simulated'});
  await page.evaluate(() => window.vorlen.offlineReady());
  await page.close();
  await startsOfflineBothWays(context, site);
  await context.close();
});

test('after an update the new version starts offline in either orientation', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlen-update-'));
  fs.cpSync(SITE, folder, {recursive: true});
  const updating = await startSite(folder);
  try {
    const context = await browser.newContext(DEVICES.tablet);
    const page = await openGame(context, updating, {data: freshData('update'), clock: 'simulated'});
    await page.evaluate(() => window.vorlen.offlineReady());
    // A new version: new art in every frame's folder (new hashed names), the page and the service
    // worker under a new build name.
    const worker = path.join(folder, 'service-worker.js'), index = path.join(folder, 'index.html');
    const renames = [[/const VERSION = '([0-9a-f]+)'/.exec(fs.readFileSync(worker, 'utf8'))[1]]];
    for (const name of fs.readdirSync(folder)) {
      const art = /^(?:sd|hd|xl|xxl|xxxl)\.([0-9a-f]{12})\.(?:data|js)$/.exec(name);
      if (!art) continue;
      const renamed = name.replace(art[1], [...art[1]].reverse().join(''));
      fs.renameSync(path.join(folder, name), path.join(folder, renamed));
      renames.push([name, renamed]);
    }
    const [old] = renames[0];
    const next = [...old].reverse().join('');
    renames[0].push(next);
    for (const file of [worker, index]) {
      let text = fs.readFileSync(file, 'utf8');
      for (const [from, to] of renames) text = text.replaceAll(from, to);
      fs.writeFileSync(file, text);
      // The server prefers a precompressed copy: the old one would still be sent.
      for (const copy of ['.br', '.gz']) fs.rmSync(file + copy, {force: true});
    }
    await page.reload();
    await waitForGame(page);
    await page.waitForFunction(async (name) => {
      const names = await caches.keys();
      return names.includes(name) && !names.some((n) => n.startsWith('vorlen-') && n !== name && n !== 'vorlen-device');
    }, 'vorlen-' + next, {timeout: 30000});
    await page.close();
    await startsOfflineBothWays(context, updating);
    await context.close();
  } finally {
    await updating.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});
