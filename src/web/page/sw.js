// The page's service worker: it keeps one whole build of the game in the
// browser's Cache Storage, so that the game starts with no network.
//
// Each build has its own cache, named by a hash of all its files, filled in
// one go (every file checked against the digest the build wrote for it) and
// used only once it is whole. A new build is fetched in the background while
// the old one plays; once the page that runs has all it needs, the new one
// takes over, so the next start runs it, whole, and nothing is said.
'use strict';

// Written by the build (pack_site.py): the build's hash and, for each file
// of the site, its digest.
const BUILD = {version: 'unpacked', files: {}};

const CACHE = 'funpark-' + BUILD.version;
const PAGE = 'index.html';

function siteAddress(name) { return new URL(name, self.registration.scope).href; }

self.addEventListener('install', (event) => {
  const requests = Object.entries(BUILD.files).map(([name, digest]) =>
    // Asked again of the server (a 304 costs a few bytes when the browser's
    // own cache holds the file), and refused unless it is this build's file.
    new Request(siteAddress(name), {cache: 'no-cache', integrity: digest}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('funpark-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page says when it has all its files; the new build may take over
// then, unless another page of the game is still open (it may be loading).
self.addEventListener('message', (event) => {
  if (event.data !== 'funpark-loaded') return;
  event.waitUntil(self.clients.matchAll({type: 'window'}).then((pages) => {
    if (pages.length <= 1) return self.skipWaiting();
    return undefined;
  }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const address = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (address.origin !== scope.origin || !address.pathname.startsWith(scope.pathname)) return;
  let name = address.pathname.slice(scope.pathname.length);
  // The page's own address, with or without a query (?scene=...), is the page.
  if (request.mode === 'navigate' && (name === '' || name === PAGE)) name = PAGE;
  if (!Object.prototype.hasOwnProperty.call(BUILD.files, name)) return;
  const key = name === PAGE ? siteAddress(PAGE) : request.url;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, {ignoreSearch: name === PAGE, ignoreVary: true}))
    .then((kept) => kept || fetch(request)));
});
