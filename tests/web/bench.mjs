// bench.mjs: the browser build's figures for bench/README.md, beside the native build's, in one run.
//   node tests/web/bench.mjs            (make bench-web; needs make web and make build)
//   BENCH_ONLY=frames,upload node ...   (only the parts named: load, frames, upload, screen)
// Sizes: the wasm and what a first visit transfers before the first frame; time from navigation to
// the first drawn frame and to the playable board on shaped networks and throttled CPUs (the
// browser's debugging protocol); the longest frame of the three-endings session on a phone; the
// frame cost of the full board with the end panel at 540 x 960 in the browser (WebGL on
// SwiftShader) and natively (OpenGL on llvmpipe, bench_screens).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {DEVICES, SITE, SOURCE, dump, launchBrowser, startSite, waitForGame} from './support.mjs';

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p / 100 * s.length))];
};
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
const ms = (xs) => `median ${median(xs).toFixed(0)} ms (${xs.map((x) => x.toFixed(0)).join(', ')})`;
const VIEW = {viewport: {width: 540, height: 960}, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const RUNS = Number(process.env.BENCH_RUNS || 5);
const ONLY = (process.env.BENCH_ONLY || '').split(',').filter((p) => p !== '');
const wanted = (part) => ONLY.length === 0 || ONLY.includes(part);
// Throughputs in bytes a second, latency in ms, as the browser's network panel shapes them.
const NETWORKS = {
  'fast 4G': {latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8},
  'slow 4G': {latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8},
};

const wasmFile = fs.readdirSync(SITE).find((n) => /^vorlen\.[0-9a-f]{12}\.wasm$/.test(n));
const wasm = fs.readFileSync(path.join(SITE, wasmFile));
if (wanted('load')) console.log(`wasm: ${kb(wasm.length)} (gzip ${kb(zlib.gzipSync(wasm, {level: 9}).length)}, brotli ` +
            `${kb(zlib.brotliCompressSync(wasm).length)})`);

const browser = await launchBrowser();
const site = await startSite();

// The moment the loading screen goes (the first frame is drawn), on the page's own clock.
const MARK_FIRST_FRAME = () => {
  document.addEventListener('DOMContentLoaded', () => {
    const loading = document.getElementById('loading');
    const seen = () => {
      if (!window.benchFirstFrame && loading.classList.contains('gone')) {
        window.benchFirstFrame = {ms: performance.now(), at: Date.now()};
      }
    };
    new MutationObserver(seen).observe(loading, {attributes: true});
  });
};

// One visit under the network and CPU given; the bytes of every request made before the first
// frame and after it, and the times to the first frame and (if asked) to the playable board.
async function visit(context, {network, cpu = 1, board = false, data}) {
  const page = await context.newPage();
  await page.addInitScript(MARK_FIRST_FRAME);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  if (network) await cdp.send('Network.emulateNetworkConditions', {offline: false, ...network});
  if (cpu !== 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
  const requests = new Map();
  cdp.on('Network.requestWillBeSent', (e) => requests.set(e.requestId, {url: e.request.url, at: Date.now()}));
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r) r.bytes = e.encodedDataLength;
  });
  await page.goto(`${site.origin}/?data=${data}`);
  await waitForGame(page);
  await page.waitForFunction(() => window.benchFirstFrame);
  const first = await page.evaluate(() => window.benchFirstFrame);
  let boardMs = null;
  if (board) {
    await page.waitForFunction(() => {
      const M = window.VorlenModule;
      if (!M) return false;
      const pointer = M.ccall('vorlen_dump', 'number', [], []);
      const text = M.UTF8ToString(pointer);
      M._free(pointer);
      return text.includes('"gridDot"');
    }, null, {polling: 100, timeout: 120000});
    boardMs = await page.evaluate(() => performance.now());
  }
  // What was asked after the first frame is let finish, so its size is known.
  await page.waitForFunction(() => !window.vorlen.resourcesPending || window.vorlen.resourcesPending() === 0,
                             null, {timeout: 120000});
  await page.waitForTimeout(200);
  const before = [...requests.values()].filter((r) => r.at <= first.at && r.url.startsWith(site.origin));
  const after = [...requests.values()].filter((r) => r.at > first.at && r.url.startsWith(site.origin));
  const sum = (rs) => rs.reduce((s, r) => s + (r.bytes || 0), 0);
  await page.close();
  return {firstMs: first.ms, boardMs, bytesBefore: sum(before), bytesAfter: sum(after),
          files: before.map((r) => new URL(r.url).pathname.slice(1) || '/'),
          later: after.map((r) => new URL(r.url).pathname.slice(1))};
}

// A first visit (empty cache), the service worker kept out, since its precache runs beside the page.
async function coldVisits(options, runs = RUNS) {
  const out = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({...VIEW, serviceWorkers: 'block'});
    out.push(await visit(context, {...options, data: `bench-${process.pid}-${Math.random().toString(36).slice(2)}`}));
    await context.close();
  }
  return out;
}

if (wanted('load')) {
  {
    const [v] = await coldVisits({}, 1);
    console.log(`first visit, 540 x 960 ("hd" bucket), bytes before the first frame: ${kb(v.bytesBefore)} in ` +
                `${v.files.length} requests: ${v.files.join(' ')}`);
    console.log(`  after the first frame: ${kb(v.bytesAfter)}${v.later.length ? ': ' + v.later.join(' ') : ''}`);
  }
  console.log(`navigation to first frame, local, no shaping: ${ms((await coldVisits({})).map((v) => v.firstMs))}`);
  for (const [name, network] of Object.entries(NETWORKS)) {
    console.log(`navigation to first frame, cold, ${name} (${network.latency} ms, ` +
                `${(network.downloadThroughput * 8 / 1e6).toFixed(1)} Mbit/s): ` +
                `${ms((await coldVisits({network})).map((v) => v.firstMs))}`);
  }
  {
    const visits = await coldVisits({network: NETWORKS['slow 4G'], cpu: 4, board: true}, 3);
    console.log(`slow 4G, CPU 4x, cold: first frame ${ms(visits.map((v) => v.firstMs))}; board playable ` +
                `${ms(visits.map((v) => v.boardMs))}`);
  }
  {
    // A repeat visit: the same context (HTTP cache and service worker) after a first one.
    const times = [];
    for (let i = 0; i < 3; ++i) {
      const context = await browser.newContext(VIEW);
      const data = `bench-repeat-${process.pid}-${i}`;
      const page = await context.newPage();
      await page.goto(`${site.origin}/?data=${data}`);
      await waitForGame(page);
      await page.evaluate(() => window.vorlen.offlineReady());
      await page.close();
      times.push((await visit(context, {network: NETWORKS['fast 4G'], data})).firstMs);
      await context.close();
    }
    console.log(`navigation to first frame, repeat visit, fast 4G: ${ms(times)}`);
  }
}

// The longest frame of the three-endings session on a phone, from the page's stats (the game's own
// main-thread work; WebGL draws on SwiftShader, on this machine's CPU).
if (wanted('frames')) {
  const session = fs.readFileSync(path.join(SOURCE, 'bench/scripts/session_three_endings.script'), 'utf8')
    .split('\n').filter((l) => !/^\s*(#|screenshot|dump)/.test(l)).join('\n');
  for (const cpu of [1, 4]) {
    const maxima = [];
    for (let i = 0; i < 3; ++i) {
      const context = await browser.newContext({...DEVICES.phone, serviceWorkers: 'block'});
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await page.goto(`${site.origin}/?data=bench-session-${process.pid}-${cpu}-${i}&seed=3`);
      await waitForGame(page);
      if (cpu !== 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
      await page.evaluate((t) => window.vorlen.run(t), session);
      const stats = await page.evaluate(() => window.vorlen.stats());
      maxima.push(stats.frame_max_ms);
      await context.close();
    }
    console.log(`three-endings session, phone 360 x 640 at DPR 3, CPU ${cpu}x: frame_max_ms ` +
                `median ${median(maxima).toFixed(1)} (${maxima.map((m) => m.toFixed(1)).join(', ')})`);
  }
}

// What a frame pays to upload a 2048 x 2048 picture to WebGL 2 on SwiftShader: texImage2D from a
// decoded ImageBitmap (as the browser build does) and from RGBA bytes (the program's own pixels),
// the call alone and the call with a finish (the GPU process's copy too). Each in a new texture.
if (wanted('upload')) {
  for (const cpu of [1, 4]) {
    const context = await browser.newContext(VIEW);
    const page = await context.newPage();
    await page.goto(`${site.origin}/manifest.webmanifest`);
    const cdp = await context.newCDPSession(page);
    if (cpu !== 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
    const times = await page.evaluate(async () => {
      const side = 2048;
      const drawn = new OffscreenCanvas(side, side);
      const g = drawn.getContext('2d');
      for (let i = 0; i < 64; ++i) {
        g.fillStyle = `rgba(${i * 4}, ${255 - i * 4}, ${i * 2}, ${(i % 8 + 1) / 8})`;
        g.fillRect((i % 8) * 256, Math.floor(i / 8) * 256, 256, 256);
      }
      const blob = await drawn.convertToBlob({type: 'image/png'});
      const bitmap = await createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
      const bytes = new Uint8Array(side * side * 4).fill(128);
      const gl = new OffscreenCanvas(16, 16).getContext('webgl2');
      const once = (source, finish) => {
        const texture = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, texture);
        const start = performance.now();
        if (source === bytes) gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, side, side, 0, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
        else gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
        if (finish) gl.finish();
        const ms = performance.now() - start;
        gl.deleteTexture(texture);
        gl.finish();
        return ms;
      };
      const out = {};
      for (const [name, source] of [['bitmap', bitmap], ['bytes', bytes]]) {
        for (const finish of [false, true]) out[`${name}${finish ? ', finished' : ''}`] = [0, 1, 2, 3, 4, 5].map(() => once(source, finish)).slice(1);
      }
      return out;
    });
    console.log(`texImage2D of a 2048 x 2048 picture, WebGL 2 on SwiftShader, CPU ${cpu}x: ` +
                Object.entries(times).map(([name, xs]) => `${name} ${ms(xs)}`).join('; '));
    await context.close();
  }
}

// The heaviest screen: the full board's tour, then 600 frames of the end panel on the real clock.
if (wanted('screen')) {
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
}
await browser.close();
await site.stop();

if (wanted('screen')) {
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
}
