// serve.mjs: serves the built site for a browser: the right types (application/wasm), the brotli
// or gzip copy the site build made beside a file for clients that take it, no caching of the page
// and service worker so new versions are found, and the headers a page on a network needs.
// Every request is answered, a malformed one with 400; nothing outside the site folder is served,
// through a symbolic link neither.
// node tools/web/serve.mjs [SITE_DIR]   (HOST and PORT from the environment: 127.0.0.1:8080)
import {createHash} from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const NEVER_CACHED = new Set(['/index.html', '/service-worker.js', '/manifest.webmanifest']);
// The page runs the site's scripts, its own inline ones (allowed by their hashes) and the program
// compiled from the site's wasm, and talks to nothing but its own origin.
function contentSecurityPolicy(inlineScriptHashes = []) {
  return [
    "default-src 'self'", ["script-src 'self' 'wasm-unsafe-eval'", ...inlineScriptHashes].join(' '),
    "style-src 'self'", "img-src 'self' data: blob:", "connect-src 'self'", "worker-src 'self'",
    "manifest-src 'self'", "object-src 'none'", "base-uri 'none'", "form-action 'none'", "frame-ancestors 'none'",
  ].join('; ');
}
const SECURITY_HEADERS = {
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Content-Security-Policy': contentSecurityPolicy(),
};

// The hashes of a page's inline scripts, as a policy names them.
async function inlineScriptHashes(file) {
  const html = await fs.promises.readFile(file, 'utf8');
  return [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)]
    .map((m) => `'sha256-${createHash('sha256').update(m[1]).digest('base64')}'`);
}
// The precompressed copies the site build writes beside a file, best first.
const ENCODINGS = [{name: 'br', suffix: '.br'}, {name: 'gzip', suffix: '.gz'}];

// The encodings the client accepts (q=0 refuses one).
function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) accepted.add(name);
  }
  return accepted;
}

function plainAnswer(response, status, text, extra = {}) {
  response.writeHead(status, {...SECURITY_HEADERS, 'Content-Type': 'text/plain; charset=utf-8', ...extra});
  response.end(text + '\n');
}

// The file a path names inside `realBase`, with symbolic links resolved and kept inside; null
// when there is none.
async function fileInside(realBase, pathname) {
  let real;
  try {
    real = await fs.promises.realpath(path.join(realBase, pathname));
  } catch (e) {
    return null;
  }
  if (real !== realBase && !real.startsWith(realBase + path.sep)) return null;
  const stat = await fs.promises.stat(real).catch(() => null);
  return stat && stat.isFile() ? {path: real, size: stat.size} : null;
}

// A server for `root`; `onRequest(path, bytesSent, status)` hears of every answer (tests count bytes).
export function createSiteServer(root, onRequest = () => {}) {
  const realBase = fs.realpathSync(path.resolve(root));
  // `served.path` is the site's path of what was answered, once the address is read.
  const answer = async (request, response, served) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      plainAnswer(response, 405, 'only GET and HEAD', {Allow: 'GET, HEAD'});
      return 405;
    }
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, 'http://site').pathname);
    } catch (e) {
      plainAnswer(response, 400, 'malformed address');
      return 400;
    }
    // A NUL or a backslash never names a file of the site; ".." segments were resolved by URL.
    if (/[\0\\]/.test(pathname) || !pathname.startsWith('/')) {
      plainAnswer(response, 400, 'malformed address');
      return 400;
    }
    if (pathname.endsWith('/')) pathname += 'index.html';
    served.path = pathname;
    const file = await fileInside(realBase, pathname);
    if (!file || path.basename(file.path).startsWith('.')) {
      plainAnswer(response, 404, 'not found');
      return 404;
    }
    const headers = {
      ...SECURITY_HEADERS,
      'Content-Type': TYPES[path.extname(file.path)] || 'application/octet-stream',
      'Cache-Control': NEVER_CACHED.has(pathname) ? 'no-cache' : 'public, max-age=31536000, immutable',
    };
    if (path.extname(file.path) === '.html') {
      headers['Content-Security-Policy'] = contentSecurityPolicy(await inlineScriptHashes(file.path));
    }
    let body = file;
    const precompressed = [];
    for (const encoding of ENCODINGS) {
      const copy = await fileInside(realBase, pathname + encoding.suffix);
      if (copy) precompressed.push({encoding, copy});
    }
    if (precompressed.length) {
      headers.Vary = 'Accept-Encoding';
      const accepted = acceptedEncodings(request.headers['accept-encoding']);
      const chosen = precompressed.find(({encoding}) => accepted.has(encoding.name));
      if (chosen) {
        headers['Content-Encoding'] = chosen.encoding.name;
        body = chosen.copy;
      }
    }
    headers['Content-Length'] = body.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return 200;
    }
    await new Promise((resolve) => {
      const stream = fs.createReadStream(body.path);
      stream.on('error', () => {
        response.destroy();
        resolve();
      });
      response.on('close', resolve);
      stream.pipe(response);
    });
    return 200;
  };
  return http.createServer((request, response) => {
    const served = {path: request.url};
    answer(request, response, served).then((status) => {
      const sent = status === 200 && request.method === 'GET' ? Number(response.getHeader('Content-Length')) : 0;
      onRequest(served.path, sent, status);
    }, (e) => {
      console.error(`serve: ${request.method} ${request.url}: ${e.message}`);
      if (!response.headersSent) plainAnswer(response, 500, 'server error');
      else response.destroy();
      onRequest(served.path, 0, 500);
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build-web/site';
  const host = process.env.HOST || '127.0.0.1';
  const port = Number(process.env.PORT || 8080);
  createSiteServer(root).listen(port, host, () => {
    console.log(`Serving ${root} on http://${host === '0.0.0.0' ? 'localhost' : host}:${port}/ (Ctrl+C stops)`);
  });
}
