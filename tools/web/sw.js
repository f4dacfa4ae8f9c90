// Keeps the page's files, so that a visit without the network still starts the game. Every file
// is asked for with the build's version in its address (?v=BUILD), and this worker keeps the
// files of its own build only: a page gets all its files from one build, never a mix. A new
// build comes with a new worker, which fetches the whole new set before it takes over; the old
// set goes once it has.
const BUILD = '@KV_BUILD@';
const KEPT = `korvane-${BUILD}`;
// The icons are the browser's business when the page is installed, not the game's.
const FILES = ['./', 'manifest.webmanifest', `touch.js?v=${BUILD}`, `korvane.js?v=${BUILD}`, `korvane.wasm?v=${BUILD}`,
               `korvane.data?v=${BUILD}`];

self.addEventListener('install', (event) => {
  // The page has just downloaded them: asked again, the server answers "not modified".
  event.waitUntil(caches.open(KEPT).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('korvane-') && n !== KEPT).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The page itself from the network while there is one (it names the build to load), else
    // the one kept.
    event.respondWith(fetch(request).catch(() => caches.match('./', { cacheName: KEPT })));
    return;
  }
  // A versioned file from a kept set (a page still loading the build before this one finds its
  // own there), any other from the network.
  event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
});
