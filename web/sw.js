// Keeps the game's files so it starts without a network; a new build brings a new cache name
// and the old one is dropped once the new one is complete.
"use strict";
var CACHE = "kinotrove-@BUILD@";
var FILES = ["./", "index.html", "page.js", "page.css", "manifest.webmanifest", "icon-192.png",
             "icon-512.png", "kinotrove.js", "kinotrove.wasm", "kinotrove.data"];

self.addEventListener("install", function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (e) {
  e.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("kinotrove-") === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The network first, so a served update shows at once; the cache when it is unreachable.
self.addEventListener("fetch", function (e) {
  if (e.request.method !== "GET" || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(fetch(e.request).then(function (r) {
    if (r.ok) {
      var copy = r.clone();
      caches.open(CACHE).then(function (c) { c.put(e.request, copy); });
    }
    return r;
  }).catch(function () {
    return caches.match(e.request, { ignoreSearch: true }).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
