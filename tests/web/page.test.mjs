// page.test.mjs: the page around the game: the browser's XML reader holds to the desktop's atlas
// fixtures; WebGL 1 draws the game when WebGL 2 is missing; a lost context comes back and play
// goes on; a browser without WebGL gets a clear message; the manifest and icons are served.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {DEVICES, SOURCE, canvasBox, cells, chromiumPath, closeBrowserAndSite, dump, freshData, loseAndRestoreContext,
        named, openBrowserAndSite, openGame, run, tapAt, worldToCss} from './support.mjs';
import {chromium} from 'playwright-core';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

// Pixels of a PNG data URL that are not the page's background: the frame shows something.
async function drawnPixels(page) {
  return page.evaluate(async () => {
    const image = new Image();
    image.src = window.vorlen.screenshot();
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, c.width, c.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (Math.abs(data[i] - 247) + Math.abs(data[i + 1] - 247) + Math.abs(data[i + 2] - 247) > 30) ++count;
    }
    return {count, width: c.width, height: c.height};
  });
}

test('the browser reads every atlas fixture as the desktop reader does', async () => {
  const context = await browser.newContext(DEVICES.desktop);
  const page = await openGame(context, site, {data: freshData('atlas'), clock: 'simulated'});
  const folder = path.join(SOURCE, 'tests/fixtures/atlas');
  const table = JSON.parse(fs.readFileSync(path.join(folder, 'expected.json'), 'utf8'));
  for (const c of table.cases) {
    const text = fs.readFileSync(path.join(folder, c.file), 'utf8');
    const got = await page.evaluate((t) => {
      const m = window.VorlenModule;
      const pointer = m.ccall('vorlen_read_atlas', 'number', ['string'], [t]);
      const json = m.UTF8ToString(pointer);
      m._free(pointer);
      return JSON.parse(json);
    }, text);
    if (c.error) {
      assert.ok(got.error && got.error.startsWith(c.error), `${c.file}: "${got.error}" starts with "${c.error}"`);
    } else {
      assert.equal(got.error, undefined, `${c.file}: ${got.error}`);
      assert.equal(got.texture, c.texture, c.file);
      assert.deepEqual(got.frames, c.frames, c.file);
    }
  }
  await context.close();
});

test('where WebGL 2 is missing the game draws on WebGL 1', async () => {
  const context = await browser.newContext(DEVICES.phone);
  const page = await openGame(context, site, {data: freshData('webgl1'), clock: 'simulated', webgl: 1}, {webgl: 1});
  await run(page, 'wait 4.5');
  assert.equal(named(await dump(page), 'gridDot').length, 100);
  const pixels = await drawnPixels(page);
  assert.deepEqual([pixels.width, pixels.height], [1080, 1920]);
  assert.ok(pixels.count > 10000, `the board is drawn (${pixels.count} pixels)`);
  await context.close();
});

test('a lost WebGL context comes back with its textures and play goes on', async () => {
  const context = await browser.newContext(DEVICES.phone);
  const page = await openGame(context, site, {data: freshData('lost'), clock: 'simulated'});
  await run(page, 'wait 4.5');
  const before = await drawnPixels(page);
  await loseAndRestoreContext(page);
  await run(page, 'cell 4 4\nframes 3');
  const after = await drawnPixels(page);
  assert.ok(after.count >= before.count * 0.9, `the frame is drawn again (${after.count} of ${before.count} pixels)`);
  const d = await dump(page);
  assert.ok(d.frame > 270, 'frames went on');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a browser without WebGL is told so instead of seeing a blank page', async () => {
  const plain = await chromium.launch({executablePath: chromiumPath(), args: ['--disable-webgl', '--disable-3d-apis']});
  try {
    const page = await plain.newPage();
    await page.goto(`${site.origin}/?data=${freshData('nogl')}`);
    await page.waitForSelector('#loading.failed');
    assert.match(await page.textContent('#message'), /no WebGL/);
  } finally {
    await plain.close();
  }
});

test('the manifest names the game, its icons and a standalone portrait display', async () => {
  const manifest = await (await fetch(`${site.origin}/manifest.webmanifest`)).json();
  assert.equal(manifest.name, 'Vorlen');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
  for (const icon of manifest.icons) {
    const response = await fetch(`${site.origin}/${icon.src}`);
    assert.equal(response.status, 200, icon.src);
    const bytes = Buffer.from(await response.arrayBuffer());
    const [w, h] = [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
    assert.equal(`${w}x${h}`, icon.sizes, `${icon.src} is ${icon.sizes}`);
  }
});

test("the browser's Back closes an open view and keeps the game", async () => {
  const device = DEVICES.phone;
  const context = await browser.newContext(device);
  const page = await openGame(context, site, {data: freshData('back'), clock: 'simulated'});
  await run(page, 'wait 4.5');
  const url = page.url();
  await run(page, 'button helpButton\nwait 1');
  const isOpen = async () => (await dump(page)).scene.children.some((layer) =>
    (layer.children || []).some((n) => n.class === 'HelpView'));
  assert.ok(await isOpen(), 'the help view is open');
  await page.goBack();
  await run(page, 'wait 1');
  assert.equal(await isOpen(), false, 'Back closed the help view');
  assert.equal(page.url(), url, 'the page stayed');
  // A view closed by its own button takes its history entry with it: Back then has nothing to close.
  await run(page, 'button helpButton\nwait 1\nkey Escape\nwait 1');
  assert.equal(await isOpen(), false);
  assert.equal(await page.evaluate(() => history.state), null, 'no entry is left behind');
  await context.close();
});

test('turned sideways the phone keeps its portrait frame, fitted with bars, and taps still find their cells', async () => {
  const device = DEVICES.phone;
  const context = await browser.newContext(device);
  const page = await openGame(context, site, {data: freshData('turn'), clock: 'simulated'});
  await run(page, 'wait 4.5');
  await page.setViewportSize({width: 640, height: 360});
  await run(page, 'frames 2');
  const d = await dump(page);
  assert.deepEqual(d.frame_size, [1080, 1920], 'the frame chosen at start');
  assert.deepEqual(d.frame_rect, [656, 0, 608, 1080], 'scaled to the new height and centred');
  const backing = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(backing, [1920, 1080], 'the backing store follows the CSS size times the pixel ratio');
  const canvas = await canvasBox(page);
  await tapAt(page, device, worldToCss(d, canvas, cells(d)(4, 4)));
  const after = await dump(page);
  assert.ok(named(after, 'radar').length > 0, 'the tapped cell became the current position');
  await context.close();
});
