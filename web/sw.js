// Keeps the game's files for a start with no network. tools/web.sh writes
// the build's key and its files here; a new build is a new cache, which
// takes over once no page of the old one is open, and the old cache goes.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const PREFIX = 'teller-day-';
const CACHE = PREFIX + BUILD;

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  const req = e.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== location.origin) return;
  if (url.pathname.endsWith('/remote_settings.json')) {
    // The latest settings when the server answers, else the last ones.
    e.respondWith(fetch(req).then((res) => {
      if (res.ok) {
        const copy = res.clone();
        caches.open(CACHE).then((c) => c.put(req, copy));
      }
      return res;
    }).catch(() => caches.match(req, { cacheName: CACHE }).then((hit) => hit || Response.error())));
    return;
  }
  const key = req.mode === 'navigate' ? './' : req;
  e.respondWith(caches.match(key, { cacheName: CACHE }).then((hit) => hit || fetch(req)));
});
