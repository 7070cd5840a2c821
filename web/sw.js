// Keeps the game for offline play and an instant second start: the page and its small files,
// and the game's code, content and script under their hashed names (a name never changes its
// bytes, so a kept copy is always right). The build fills in the lists and the version; a new
// build is a new version, whose files are kept before the old ones are dropped.
'use strict';
var VERSION = /*GRIDMARK_VERSION*/'';
var SHELL = /*GRIDMARK_SHELL*/[];
var HASHED = /*GRIDMARK_HASHED*/[];
var CACHE = 'gridmark-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The page is fetched afresh; the hashed files may come from the browser's HTTP cache.
    return Promise.all([
      cache.addAll(SHELL.map(function (u) { return new Request(u, { cache: 'no-cache' }); })),
      cache.addAll(HASHED),
    ]);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('gridmark-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (HASHED.indexOf(name) >= 0) {
    // Hashed: the kept copy, without asking the network.
    event.respondWith(caches.match(name, { cacheName: CACHE }).then(function (kept) {
      return kept || fetch(request);
    }));
    return;
  }
  if (request.mode === 'navigate' || SHELL.indexOf(name) >= 0 || name === '') {
    // The page: the kept copy at once, refreshed from the network for the next start; the
    // network's when nothing is kept.
    var key = request.mode === 'navigate' || name === '' ? './' : name;
    event.respondWith(caches.open(CACHE).then(function (cache) {
      return cache.match(key).then(function (kept) {
        var fresh = fetch(request).then(function (response) {
          if (response.ok) return cache.put(key, response.clone()).then(function () { return response; });
          return response;
        });
        if (kept) {
          event.waitUntil(fresh.catch(function () {}));
          return kept;
        }
        return fresh;
      });
    }));
  }
});
