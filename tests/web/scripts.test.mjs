// scripts.test.mjs: every play script under tests/e2e/ runs in the browser on the simulated clock
// and gives the dumps and trace lines of the native headless run (the platform's fields aside).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {DEVICES, NATIVE, SOURCE, closeBrowserAndSite, freshData, openBrowserAndSite, openGame} from './support.mjs';

// Where the frame sits in the window or canvas differs between a canvas and an offscreen frame.
const PLATFORM_FIELDS = ['frame_rect', 'pixel_ratio'];
const TRACE = /^(host[<>]|event>|audio>) /;

function nativeRun(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlen-web-native-'));
  let stderr = '';
  try {
    execFileSync(NATIVE, ['--headless', '--host', 'silent', '--seed', '3', '--data-dir', path.join(dir, 'data'),
                          '--script', script], {cwd: dir, stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8'});
  } catch (e) {
    stderr = e.stderr;
    throw new Error(`the native run of ${script} failed: ${stderr}`);
  }
  const dumps = {};
  for (const name of fs.readdirSync(dir).filter((n) => n.endsWith('.json'))) {
    dumps[name] = JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8'));
  }
  fs.rmSync(dir, {recursive: true, force: true});
  return dumps;
}

function nativeTrace(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlen-web-native-'));
  const result = execFileSync(NATIVE, ['--headless', '--host', 'silent', '--seed', '3', '--data-dir',
                                       path.join(dir, 'data'), '--script', script, '--log', path.join(dir, 'log.txt')],
                              {cwd: dir, stdio: ['ignore', 'ignore', 'ignore']});
  void result;
  const lines = fs.readFileSync(path.join(dir, 'log.txt'), 'utf8').split('\n').filter((l) => TRACE.test(l));
  fs.rmSync(dir, {recursive: true, force: true});
  return lines;
}

// The undo refill's countdown reads the wall clock, the one clock no run simulates: the native and
// browser runs take different real time, so its "HH:MM:SS" text may differ by a second or two.
const CLOCK_TEXT = /^(\d+):(\d\d):(\d\d)$/;
const seconds = (m) => Number(m[1]) * 3600 + Number(m[2]) * 60 + Number(m[3]);

function alignWallClockTexts(got, want) {
  if (Array.isArray(got) && Array.isArray(want)) {
    got.forEach((g, i) => alignWallClockTexts(g, want[i]));
  } else if (got && want && typeof got === 'object' && typeof want === 'object') {
    for (const key of Object.keys(got)) {
      const g = typeof got[key] === 'string' ? CLOCK_TEXT.exec(got[key]) : null;
      const w = typeof want[key] === 'string' ? CLOCK_TEXT.exec(want[key]) : null;
      if (key === 'text' && g && w && Math.abs(seconds(g) - seconds(w)) <= 2) got[key] = want[key];
      else alignWallClockTexts(got[key], want[key]);
    }
  }
}

function withoutPlatformFields(dump) {
  const copy = structuredClone(dump);
  for (const field of PLATFORM_FIELDS) delete copy[field];
  return copy;
}

let browser, site;
before(async () => {
  assert.ok(fs.existsSync(NATIVE), `no native build at ${NATIVE}: run make build`);
  ({browser, site} = await openBrowserAndSite());
});
after(() => closeBrowserAndSite({browser, site}));

const scripts = fs.readdirSync(path.join(SOURCE, 'tests/e2e')).filter((n) => n.endsWith('.script')).sort();

test('there are play scripts to compare', () => {
  assert.ok(scripts.length >= 10, `${scripts.length} scripts under tests/e2e/`);
});

for (const name of scripts) {
  test(`${name} gives the native dumps and trace lines`, async () => {
    const file = path.join(SOURCE, 'tests/e2e', name);
    const expected = nativeRun(file);
    assert.ok(Object.keys(expected).length > 0, `${name} writes dumps`);
    const context = await browser.newContext(DEVICES.desktop);
    const page = await openGame(context, site, {clock: 'simulated', seed: 3, host: 'silent', size: '540x960',
                                                data: freshData('script')});
    await page.evaluate((text) => window.vorlen.run(text), fs.readFileSync(file, 'utf8'));
    const files = await page.evaluate(() => window.vorlen.files());
    for (const [dumpName, want] of Object.entries(expected)) {
      assert.ok(files[dumpName], `the browser kept ${dumpName}`);
      const got = withoutPlatformFields(JSON.parse(files[dumpName]));
      alignWallClockTexts(got, want);
      assert.deepEqual(got, withoutPlatformFields(want), `${dumpName} differs`);
    }
    const trace = (await page.evaluate(() => window.vorlen.log())).filter((l) => TRACE.test(l));
    assert.deepEqual(trace, nativeTrace(file), 'the trace lines differ');
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}
