// service-worker.js: the installed game starts offline. Built files carry their content hash in
// their names and never change, so they are served from the cache; the page itself is fetched
// from the network first, so a new version is found as soon as one is served, but a slow network
// does not hold the start: after a short wait the cached page starts and the network's copy is
// kept for the next start.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'vorlen-' + VERSION;
const PRECACHE = @PRECACHE@;
// Each resource folder's packages: {data, loader, screen: {data, loader, ...}, later: {...}, ...} under
// their hashed names.
const BUCKETS = @BUCKETS@;
// The resource folders this device has needed, kept across versions so that a new version
// caches them before it takes over.
const DEVICE = 'vorlen-device';
const DEVICE_FOLDERS = 'device-folders.json';
const PAGE_WAIT_MS = 3000;

// A folder's package, and the ones of what it leaves for after the first frame.
const packageFiles = (p) => (p ? [p.data, p.loader] : []);
const bucketFiles = (folders) => folders.flatMap((f) => [BUCKETS[f], BUCKETS[f].screen, BUCKETS[f].later].flatMap(packageFiles));

async function deviceFolders() {
  const kept = await (await caches.open(DEVICE)).match(DEVICE_FOLDERS);
  const folders = kept ? await kept.json().catch(() => []) : [];
  return Array.isArray(folders) ? folders.filter((f) => Object.hasOwn(BUCKETS, f)) : [];
}

// Everything this version needs on this device is cached before it takes over; if any of it
// cannot be fetched the install fails and the version before stays.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll([...PRECACHE, ...bucketFiles(await deviceFolders())]);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('vorlen-') && n !== CACHE && n !== DEVICE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page names the resource folders any frame of this device can need: they join the cache.
self.addEventListener('message', (event) => {
  const asked = event.data && Array.isArray(event.data.buckets) ? event.data.buckets : [];
  const folders = asked.filter((f) => typeof f === 'string' && Object.hasOwn(BUCKETS, f));
  event.waitUntil((async () => {
    const known = await deviceFolders();
    const all = [...new Set([...known, ...folders])];
    await (await caches.open(DEVICE)).put(DEVICE_FOLDERS, new Response(JSON.stringify(all),
      {headers: {'Content-Type': 'application/json'}}));
    const cache = await caches.open(CACHE);
    for (const url of bucketFiles(folders)) {
      if (!(await cache.match(url))) await cache.add(url);
    }
    if (event.source) event.source.postMessage({kept: folders});
  })());
});

// Only the page itself is the page: an icon or the manifest opened in a tab is a file like any other.
function isPage(url) {
  const scope = new URL(self.registration.scope).pathname;
  return url.pathname === scope || url.pathname === scope + 'index.html';
}

// A page of another version names files this cache does not hold: it is left to that version.
async function keepPage(cache, response) {
  const text = await response.text();
  if (text.includes('"version":"' + VERSION + '"')) {
    await cache.put('index.html', new Response(text, {headers: response.headers}));
  }
}

async function page(event) {
  const cache = await caches.open(CACHE);
  const network = fetch(event.request).then((response) => {
    if (response.ok) event.waitUntil(keepPage(cache, response.clone()));
    return response;
  });
  const cached = await cache.match('index.html');
  if (!cached) {
    return network.catch(() => new Response('Vorlen is offline and was not saved on this device yet.', {status: 503}));
  }
  // The network's answer is still awaited after the cached page answered: it updates the cache.
  event.waitUntil(network.catch(() => {}));
  const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT_MS, null));
  const answer = await Promise.race([network.then((r) => (r.ok ? r : null), () => null), late]);
  return answer || cached;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (isPage(url)) {
    event.respondWith(page(event));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, {ignoreSearch: true}).then((cached) =>
    cached || fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
