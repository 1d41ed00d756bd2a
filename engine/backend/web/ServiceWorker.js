// ServiceWorker.js: keeps one build of the page for playing offline. scripts/web-pack.mjs writes
// it out as sw.js with the build's name and files filled in. Installing caches the build's
// shared files and the art set the page draws with (sw.js?art=2x: the page registers it so)
// whole under the build's name; once it takes over, the caches of other builds are deleted, so
// a page is always served from one build, never a mix of two. The other set's package is never
// fetched for a screen that does not draw with it; a page that turns to it later (a window moved
// to a denser screen) fetches it then, and it joins the cache.
const build = '@BUILD@';
const files = @FILES@;  // {shared, sets: {1x, 2x}}, relative to this worker; './' is the page
const cacheName = `quenlar-${build}`;
const page = new URL('./', self.location).href;
const artSet = new URL(self.location).searchParams.get('art');
const buildFiles = new Set([...files.shared, ...Object.values(files.sets).flat()]
                             .map((f) => new URL(f, self.location).href));

async function precache() {
  const cache = await caches.open(cacheName);
  const pageResponse = await fetch(page, { cache: 'no-cache' });
  // A page published after this worker would name another build's files.
  const text = await pageResponse.clone().text();
  if (!pageResponse.ok || !text.includes(`${build}/index.js`))
    throw new Error(`the page on the server is not build ${build}`);
  await cache.put(page, pageResponse);
  await cache.addAll([...files.shared.filter((f) => f !== './'), ...(files.sets[artSet] || [])]);
}

self.addEventListener('install', (event) => {
  event.waitUntil(precache().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('quenlar-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page (whatever its query) and the build's files come from the cache; anything else, or a
// file missing from it, from the network (a build's file then joins the cache).
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const isPage = request.mode === 'navigate' &&
                 (url.pathname === new URL(page).pathname || url.pathname.endsWith('/index.html'));
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const cached = await cache.match(isPage ? page : request);
    if (cached) return cached;
    const response = await fetch(request);
    if (response.ok && buildFiles.has(url.href)) event.waitUntil(cache.put(request, response.clone()));
    return response;
  })());
});
