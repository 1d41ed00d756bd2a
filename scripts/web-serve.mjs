// web-serve.mjs: serves a site made by web-pack.mjs on 127.0.0.1, cross-origin isolated (the
// page's threads need SharedArrayBuffer). Each file goes out as its brotli or gzip copy when the
// browser takes it; the build's folder (named by the build, so never changing) is cached for a
// year, the page, its manifest and service worker are checked on every visit (ETag).
// `node scripts/web-serve.mjs DIR [PORT]`, or imported by tests.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
};

const buildFolder = /^\/[0-9a-f]{12}\//;

// The encodings the request accepts, best first, of those the site keeps copies in.
function encodings(req) {
  const accepted = String(req.headers['accept-encoding'] || '');
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) =>
    new RegExp(`(^|[\\s,])${name}($|[\\s,;])`).test(accepted) &&
    !new RegExp(`${name}\\s*;\\s*q=0(\\.0*)?($|[\\s,])`).test(accepted));
}

async function readBest(file, req) {
  for (const [name, ext] of encodings(req)) {
    try {
      return { body: await readFile(file + ext), encoding: name };
    } catch {}
  }
  return { body: await readFile(file), encoding: null };
}

// Answers with a listening server; port 0 picks a free one (server.address().port).
export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let found;
    try {
      found = await readBest(file, req);
    } catch {
      res.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Content-Length': found.body.length,
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'X-Content-Type-Options': 'nosniff',
      'Vary': 'Accept-Encoding',
    };
    if (found.encoding) headers['Content-Encoding'] = found.encoding;
    if (buildFolder.test(path)) {
      headers['Cache-Control'] = 'public, max-age=31536000, immutable';
    } else {
      headers['Cache-Control'] = 'no-cache';
      const tag = `"${createHash('sha1').update(found.body).digest('hex').slice(0, 16)}"`;
      headers.ETag = tag;
      if (req.headers['if-none-match'] === tag) {
        res.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' }).end();
        return;
      }
    }
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : found.body);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir = 'build-web/site', port = '8080'] = process.argv.slice(2);
  const server = await serve(dir, Number(port));
  console.log(`web-serve: http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
