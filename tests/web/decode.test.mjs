// decode.test.mjs: the pictures the game screen preloads (the end panel's, the characters' atlases)
// are decoded by the browser off the main thread (createImageBitmap) and their bitmaps go to WebGL
// as they are; the end panel drawn from them, also after a lost context, is pixel for pixel the one
// drawn from the program's own decoder, which a browser without createImageBitmap still uses.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {DEVICES, OUT, SOURCE, closeBrowserAndSite, dump, freshData, loseAndRestoreContext, nodes, openBrowserAndSite,
        openGame, run} from './support.mjs';

let browser, site;
before(async () => ({browser, site} = await openBrowserAndSite()));
after(() => closeBrowserAndSite({browser, site}));

// An 8-dot game that ends sad: the end panel shows the sad character.
const SAD_GAME = ['cell 0 0', 'cell 3 0', 'cell 6 0', 'cell 4 2', 'cell 7 2', 'cell 7 5', 'cell 9 3', 'cell 9 0'];

// Every bitmap the page makes and every bitmap uploaded to WebGL, by size; with `withoutBitmaps`
// the page has no createImageBitmap, as older browsers.
function watchBitmaps(withoutBitmaps) {
  window.bitmapsMade = [];
  window.bitmapsUploaded = [];
  if (withoutBitmaps) {
    window.createImageBitmap = undefined;
  } else {
    const make = window.createImageBitmap.bind(window);
    window.createImageBitmap = (...args) => make(...args).then((bitmap) => {
      window.bitmapsMade.push([bitmap.width, bitmap.height]);
      return bitmap;
    });
  }
  for (const Context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    const upload = Context.prototype.texImage2D;
    Context.prototype.texImage2D = function (...args) {
      const source = args[args.length - 1];
      if (source instanceof ImageBitmap) window.bitmapsUploaded.push([source.width, source.height]);
      return upload.apply(this, args);
    };
  }
}

// The width and height a PNG file's header gives.
function pngSize(file) {
  const bytes = fs.readFileSync(file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

const hasSize = (list, [w, h]) => list.some(([x, y]) => x === w && y === h);

// Plays the sad game on the simulated clock once the preload has had its time, and returns the
// end panel's frame (a PNG data URL) with the bitmaps seen.
async function endPanel(withoutBitmaps) {
  const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
  try {
    await context.addInitScript(watchBitmaps, withoutBitmaps);
    const page = await openGame(context, site, {data: freshData('decode'), seed: 3, clock: 'simulated'});
    // The intro, then time for the game screen's preload: the browser's decoding ends between
    // animation frames, and a simulated second can pass within one.
    await run(page, 'wait 6');
    const atlases = ['dood-sad', 'dood-happy', 'dood-crazy'].map((n) => pngSize(path.join(SOURCE, 'resources/hd',
                                                                                         `${n}.png`)));
    for (let i = 0; i < 20 && !withoutBitmaps; ++i) {
      const uploaded = await page.evaluate(() => window.bitmapsUploaded);
      if (atlases.every((s) => hasSize(uploaded, s))) break;
      await run(page, 'wait 1');
    }
    await run(page, SAD_GAME.join('\n') + '\nwait 3');
    // A lost context comes back with every texture uploaded again, bitmaps included.
    await loseAndRestoreContext(page);
    await run(page, 'frames 3');
    const d = await dump(page);
    assert.ok(nodes(d.scene).some((n) => n.class === 'DoodSad' && n.visible !== false), 'the sad character is shown');
    const log = await page.evaluate(() => window.vorlen.log());
    assert.deepEqual(log.filter((l) => /cannot|not found/.test(l)), [], 'every picture loaded');
    assert.deepEqual(page.errors, []);
    return {
      atlases,
      frame: await page.evaluate(() => window.vorlen.screenshot()),
      made: await page.evaluate(() => window.bitmapsMade),
      uploaded: await page.evaluate(() => window.bitmapsUploaded),
    };
  } finally {
    await context.close();
  }
}

test('the browser decodes the preloaded pictures, and the end panel looks as the program\'s decoder draws it',
     async () => {
       const browserDecoded = await endPanel(false);
       for (const size of browserDecoded.atlases) {
         assert.ok(hasSize(browserDecoded.made, size), `a ${size.join('x')} atlas was decoded into a bitmap`);
         assert.ok(hasSize(browserDecoded.uploaded, size), `its bitmap went to WebGL: ${
           JSON.stringify(browserDecoded.uploaded)}`);
       }
       const programDecoded = await endPanel(true);
       assert.deepEqual(programDecoded.uploaded, [], 'without createImageBitmap no bitmap is uploaded');
       for (const [name, shot] of [['browser', browserDecoded], ['program', programDecoded]]) {
         fs.writeFileSync(path.join(OUT, `web-decode-${name}.png`), Buffer.from(shot.frame.split(',')[1], 'base64'));
       }
       assert.ok(browserDecoded.frame === programDecoded.frame, 'the end panel is the same, pixel for pixel');
     });
