// serve.mjs: serves the built site for a browser: the right types (application/wasm), gzip for
// clients that take it, and no caching of the page and service worker so new versions are found.
// node tools/web/serve.mjs [SITE_DIR]   (HOST and PORT from the environment: 127.0.0.1:8080)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const NEVER_CACHED = new Set(['/index.html', '/service-worker.js', '/manifest.webmanifest']);

// A server for `root`; `onRequest(path, bytesSent)` hears of every answer (tests count bytes).
export function createSiteServer(root, onRequest = () => {}) {
  const base = path.resolve(root);
  return http.createServer((request, response) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, 'http://site').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (pathname.endsWith('/')) pathname += 'index.html';
    const file = path.resolve(base, '.' + pathname);
    // Nothing outside the site folder is ever served.
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        onRequest(pathname, 0, 404);
        return;
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': NEVER_CACHED.has(pathname) ? 'no-cache' : 'public, max-age=31536000, immutable',
      };
      let body = bytes;
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && path.extname(file) !== '.png') {
        body = zlib.gzipSync(bytes, {level: 9});
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
      onRequest(pathname, body.length, 200);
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
