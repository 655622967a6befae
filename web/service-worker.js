// service-worker.js: the installed game starts offline. Built files carry their content hash in
// their names and never change, so they are served from the cache; the page itself is fetched
// from the network first, so a new version is found as soon as one is served.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'vorlen-' + VERSION;
const PRECACHE = @PRECACHE@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PRECACHE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('vorlen-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page names the resource packages it loaded: they join the cache of this version.
self.addEventListener('message', (event) => {
  const keep = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const own = keep.filter((url) => new URL(url, self.registration.scope).origin === self.location.origin);
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    for (const url of own) {
      if (!(await cache.match(url))) await cache.add(url);
    }
    if (event.source) event.source.postMessage({kept: own});
  }));
});

function isPage(request) {
  const url = new URL(request.url);
  return request.mode === 'navigate' || url.pathname.endsWith('/') || url.pathname.endsWith('/index.html');
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (isPage(request)) {
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put('index.html', copy));
      }
      return response;
    }).catch(() => caches.open(CACHE).then((cache) => cache.match('index.html')).then((cached) =>
      cached || new Response('Vorlen is offline and was not saved on this device yet.', {status: 503}))));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, {ignoreSearch: true}).then((cached) =>
    cached || fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
