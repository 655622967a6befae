// serve.test.mjs: the development server (tools/web/serve.mjs) on a small site in a temporary
// folder, through real HTTP requests: hostile addresses and methods are answered and the server
// goes on, precompressed copies are served as they are, links never lead out of the site, and the
// built page runs under the server's security policy in Chromium.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import zlib from 'node:zlib';

import {createSiteServer} from '../../tools/web/serve.mjs';
import {launchBrowser, startSite, waitForGame} from './support.mjs';

const PAGE = '<!DOCTYPE html><title>t</title><script>window.X = 1;</script><script src="app.js"></script>\n';
const SCRIPT = 'console.log("app");\n'.repeat(200);

let folder, outside, server, port;

function request(method, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const r = http.request({host: '127.0.0.1', port, method, path: target, headers}, (response) => {
      const parts = [];
      response.on('data', (p) => parts.push(p));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(parts)}));
    });
    r.on('error', reject);
    r.end();
  });
}

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlen-serve-'));
  outside = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlen-outside-'));
  const site = path.join(folder, 'site');
  fs.mkdirSync(path.join(site, 'sub'), {recursive: true});
  fs.writeFileSync(path.join(site, 'index.html'), PAGE);
  fs.writeFileSync(path.join(site, 'app.js'), SCRIPT);
  // Marked so that a test sees which copy was sent.
  fs.writeFileSync(path.join(site, 'app.js.br'), zlib.brotliCompressSync(SCRIPT + '// br\n'));
  fs.writeFileSync(path.join(site, 'app.js.gz'), zlib.gzipSync(SCRIPT + '// gz\n'));
  fs.writeFileSync(path.join(site, 'icon.png'), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret');
  fs.writeFileSync(path.join(site, 'sub', 'inner.txt'), 'inner');
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'leak.txt'));
  fs.symlinkSync(outside, path.join(site, 'leakdir'));
  fs.symlinkSync(path.join(site, 'sub', 'inner.txt'), path.join(site, 'alias.txt'));
  server = createSiteServer(site);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  port = server.address().port;
});

after(async () => {
  await new Promise((resolve) => server.close(resolve));
  fs.rmSync(folder, {recursive: true, force: true});
  fs.rmSync(outside, {recursive: true, force: true});
});

describe('every request is answered and the server goes on', () => {
  const cases = [
    ['GET', '/%00', 400],
    ['GET', '/index.html%00.png', 400],
    ['GET', '/app.js%00', 400],
    ['GET', '/%E0%A4%A', 400],
    ['GET', '/%5c..%5c..%5cetc%5cpasswd', 400],
    ['GET', '/nothing-here.js', 404],
    ['GET', '/%2e%2e/%2e%2e/etc/passwd', 404],
    ['GET', '/leak.txt', 404],
    ['GET', '/leakdir/secret.txt', 404],
    ['GET', '/sub', 404],
    ['POST', '/index.html', 405],
    ['PUT', '/app.js', 405],
    ['DELETE', '/app.js', 405],
    ['OPTIONS', '/', 405],
  ];
  for (const [method, target, status] of cases) {
    test(`${method} ${target} -> ${status}`, async () => {
      const answer = await request(method, target);
      assert.equal(answer.status, status);
      assert.equal(answer.headers['x-content-type-options'], 'nosniff');
      if (status === 405) assert.equal(answer.headers.allow, 'GET, HEAD');
      assert.doesNotMatch(answer.body.toString(), /secret/);
      const next = await request('GET', '/');
      assert.equal(next.status, 200, 'the server still answers');
    });
  }
});

test('a link inside the site is followed', async () => {
  const answer = await request('GET', '/alias.txt');
  assert.equal(answer.status, 200);
  assert.equal(answer.body.toString(), 'inner');
});

describe('precompressed copies are sent as the build wrote them', () => {
  const cases = [
    ['br, gzip, deflate', 'br', 'app.js.br'],
    ['gzip', 'gzip', 'app.js.gz'],
    ['gzip;q=1, br;q=0', 'gzip', 'app.js.gz'],
    ['', undefined, 'app.js'],
    ['identity', undefined, 'app.js'],
  ];
  for (const [accept, encoding, file] of cases) {
    test(`Accept-Encoding "${accept}" -> ${file}`, async () => {
      const answer = await request('GET', '/app.js', {'Accept-Encoding': accept});
      assert.equal(answer.status, 200);
      assert.equal(answer.headers['content-encoding'], encoding);
      assert.equal(answer.headers.vary, 'Accept-Encoding');
      assert.equal(answer.headers['content-type'], 'text/javascript; charset=utf-8');
      const onDisk = fs.readFileSync(path.join(folder, 'site', file));
      assert.ok(answer.body.equals(onDisk), `the bytes of ${file}`);
      assert.equal(Number(answer.headers['content-length']), onDisk.length);
    });
  }

  test('HEAD gives the headers of GET and no body', async () => {
    const answer = await request('HEAD', '/app.js', {'Accept-Encoding': 'br'});
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-encoding'], 'br');
    assert.equal(Number(answer.headers['content-length']), fs.statSync(path.join(folder, 'site', 'app.js.br')).size);
    assert.equal(answer.body.length, 0);
  });

  test('a file without copies is sent as it is, with no Vary', async () => {
    const answer = await request('GET', '/icon.png', {'Accept-Encoding': 'br, gzip'});
    assert.equal(answer.headers['content-encoding'], undefined);
    assert.equal(answer.headers.vary, undefined);
    assert.equal(answer.headers['content-type'], 'image/png');
    assert.equal(answer.body.length, 4);
  });
});

test('the page is answered with its policy, never cached, and names its inline script', async () => {
  const answer = await request('GET', '/');
  assert.equal(answer.status, 200);
  assert.equal(answer.headers['cache-control'], 'no-cache');
  assert.equal(answer.headers['referrer-policy'], 'no-referrer');
  assert.equal(answer.headers['x-content-type-options'], 'nosniff');
  const policy = answer.headers['content-security-policy'];
  assert.match(policy, /default-src 'self'/);
  assert.match(policy, /frame-ancestors 'none'/);
  const inline = /'sha256-([^']+)'/.exec(policy);
  assert.ok(inline, 'the inline script is allowed by its hash');
  const {createHash} = await import('node:crypto');
  assert.equal(inline[1], createHash('sha256').update('window.X = 1;').digest('base64'));
});

test('the built page runs under the policy, with nothing refused', async () => {
  const browser = await launchBrowser();
  const site = await startSite();
  try {
    const context = await browser.newContext({viewport: {width: 540, height: 960}});
    const page = await context.newPage();
    const refused = [];
    page.on('console', (m) => {
      if (/Content Security Policy|Refused to/i.test(m.text())) refused.push(m.text());
    });
    await page.addInitScript(() => document.addEventListener('securitypolicyviolation',
                                                             (e) => console.log('Refused to ' + e.violatedDirective)));
    const response = await page.goto(`${site.origin}/?data=serve-csp-${process.pid}`);
    assert.match(response.headers()['content-security-policy'] || '', /script-src/);
    await waitForGame(page);
    await page.evaluate(() => window.vorlen.run('wait 6'));
    assert.ok((await page.evaluate(() => window.vorlen.dump())).scene, 'the game plays');
    assert.deepEqual(refused, []);
    await context.close();
  } finally {
    await browser.close();
    await site.stop();
  }
});
