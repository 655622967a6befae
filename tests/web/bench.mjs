// bench.mjs: the browser build's figures for bench/README.md, beside the native build's, in one run.
//   node tests/web/bench.mjs            (make bench-web; needs make web and make build)
// Sizes: the wasm and what a first visit transfers (gzip) before the first frame; time from
// navigation to the first drawn frame; the frame cost of the full board with the end panel at
// 540 x 960 in the browser (WebGL on SwiftShader) and natively (OpenGL on llvmpipe, bench_screens).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {SITE, SOURCE, dump, launchBrowser, startSite, waitForGame} from './support.mjs';

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p / 100 * s.length))];
};
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
const VIEW = {viewport: {width: 540, height: 960}, deviceScaleFactor: 1, isMobile: true, hasTouch: true};

const wasmFile = fs.readdirSync(SITE).find((n) => n.endsWith('.wasm'));
const wasm = fs.readFileSync(path.join(SITE, wasmFile));
console.log(`wasm: ${kb(wasm.length)} (gzip ${kb(zlib.gzipSync(wasm, {level: 9}).length)})`);

const browser = await launchBrowser();
const site = await startSite();

// A first visit: everything the page fetches until its first frame, the service worker kept out
// (its precache runs beside the page and is counted apart below).
const loads = [];
for (let i = 0; i < 5; ++i) {
  const context = await browser.newContext({...VIEW, serviceWorkers: 'block'});
  const page = await context.newPage();
  const from = site.transfers.length;
  await page.goto(`${site.origin}/?data=bench-${process.pid}-${i}`);
  await waitForGame(page);
  const ms = await page.evaluate(() => performance.now());
  const bytes = site.transfers.slice(from).reduce((sum, t) => sum + t.bytes, 0);
  const files = site.transfers.slice(from).map((t) => t.path);
  loads.push({ms, bytes, files});
  await context.close();
}
console.log(`first visit before the first frame: ${kb(loads[0].bytes)} transferred (gzip), ${loads[0].files.length} ` +
            `requests: ${loads[0].files.join(' ')}`);
console.log(`navigation to first frame: median ${median(loads.map((l) => l.ms)).toFixed(0)} ms ` +
            `(${loads.map((l) => l.ms.toFixed(0)).join(', ')})`);
{
  const context = await browser.newContext(VIEW);
  const page = await context.newPage();
  const from = site.transfers.length;
  await page.goto(`${site.origin}/?data=bench-sw-${process.pid}`);
  await waitForGame(page);
  await page.evaluate(() => window.vorlen.offlineReady());
  const bytes = site.transfers.slice(from).reduce((sum, t) => sum + t.bytes, 0);
  console.log(`first visit with the service worker's precache and kept bucket: ${kb(bytes)} transferred (gzip)`);
  await context.close();
}

// The heaviest screen: the full board's tour, then 600 frames of the end panel on the real clock.
const script = fs.readFileSync(path.join(SOURCE, 'tests/e2e/endgame_full_board.script'), 'utf8').split('\n')
  .filter((l) => /^(cell|wait) /.test(l)).join('\n');
{
  const context = await browser.newContext(VIEW);
  const page = await context.newPage();
  await page.goto(`${site.origin}/?data=bench-frame-${process.pid}&seed=3`);
  await waitForGame(page);
  await page.evaluate((t) => window.vorlen.run(t), script + '\nwait 4');
  const d = await dump(page);
  const intervals = await page.evaluate(async () => {
    window.VorlenModule.ccall('vorlen_stats_restart', null, [], []);
    const times = [];
    await new Promise((resolve) => {
      const tick = (t) => {
        times.push(t);
        if (times.length <= 600) requestAnimationFrame(tick);
        else resolve();
      };
      requestAnimationFrame(tick);
    });
    return times.slice(1).map((t, i) => t - times[i]);
  });
  const stats = await page.evaluate(() => window.vorlen.stats());
  console.log(`browser, WebGL ${await page.evaluate(() => window.vorlen.webglVersion())}, frame ${d.frame_size.join('x')}, ` +
              `full board + end panel, ${stats.frames} frames: update p50 ${stats.update_p50_ms} / p99 ` +
              `${stats.update_p99_ms} ms, draw p50 ${stats.draw_p50_ms} / p99 ${stats.draw_p99_ms} ms (handing the ` +
              `frame to WebGL), animation-frame interval p50 ${percentile(intervals, 50).toFixed(1)} / p99 ` +
              `${percentile(intervals, 99).toFixed(1)} ms`);
  await context.close();
}
await browser.close();
await site.stop();

const benchScreens = ['build-perf/bench_screens', 'build/bench_screens'].map((p) => path.join(SOURCE, p))
  .find((p) => fs.existsSync(p));
if (benchScreens) {
  const out = execFileSync(benchScreens, ['--benchmark_filter=heavy_screen/opengl/540x960',
                                          '--benchmark_repetitions=1', '--benchmark_format=json'],
                           {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  const run = JSON.parse(out).benchmarks.find((b) => b.run_type === 'iteration');
  console.log(`native (${path.relative(SOURCE, benchScreens)}), OpenGL, 540x960, full board + end panel: update p50 ` +
              `${run.update_p50_ms.toFixed(3)} / p99 ${run.update_p99_ms.toFixed(3)} ms, draw p50 ` +
              `${run.draw_p50_ms.toFixed(2)} / p99 ${run.draw_p99_ms.toFixed(2)} ms, frame p99 ` +
              `${run.frame_p99_ms.toFixed(2)} ms`);
} else {
  console.log('native: no bench_screens built (make build)');
}
