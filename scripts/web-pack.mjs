// web-pack.mjs: the served site from emcc's page, the data packages (scripts/web-data.mjs) and
// the home-screen icons:
//   SITE/index.html, sw.js, manifest.webmanifest  (checked on every visit)
//   SITE/<build>/index.js, .wasm, .worker.js, the data packages, icons  (never change: named by
//   the build)
// with a gzip and a brotli copy beside every file that shrinks, for web-serve.mjs to send.
// `node scripts/web-pack.mjs PAGE_DIR ICONS_DIR SITE_DIR`; the build is the first 12 hex digits
// of the SHA-256 of every file, so any change makes a new build.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
// Every page loads the shared files; of the art sets' packages only its own.
const sharedFiles = ['index.js', 'index.wasm', 'index.worker.js', 'shared.js', 'shared.data'];
const artSets = ['1x', '2x'];
const setFiles = (set) => [`art-${set}.js`, `art-${set}.data`];
const pageFiles = [...sharedFiles, ...artSets.flatMap(setFiles)];
const iconFiles = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
// The page's colour around the design area, shown before the page draws.
const background = '#000000';

function manifest(build) {
  const icon = (file, sizes, purpose) => ({ src: `${build}/${file}`, sizes, type: 'image/png', purpose });
  return {
    id: './',
    name: 'Quenlar',
    short_name: 'Quenlar',
    description: 'Drag one finger through chains of same-coloured pieces, across 120 levels.',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    background_color: background,
    theme_color: background,
    icons: [icon('icon-192.png', '192x192', 'any'), icon('icon-512.png', '512x512', 'any'),
            icon('icon-maskable-512.png', '512x512', 'maskable')],
  };
}

// emcc's page with its files moved into the build's folder and the art set rule's module
// (page-art-scale.wasm, built with the page) written into it.
function page(html, build, artScaleModule) {
  if (!html.includes('ART_SCALE_MODULE_BASE64')) throw new Error('web-pack: the page has no place for the art set rule');
  let out = html.replace('ART_SCALE_MODULE_BASE64', artScaleModule.toString('base64'));
  for (const name of ['index.js', 'icon-192.png']) {
    const from = new RegExp(`(src|href)="${name.replace('.', '\\.')}"`, 'g');
    if (!from.test(out)) throw new Error(`web-pack: the page does not name ${name}`);
    out = out.replace(from, `$1="${build}/${name}"`);
  }
  return out;
}

const compressible = (file) => !file.endsWith('.png');

async function precompress(file) {
  const body = readFileSync(file);
  const [gz, br] = await Promise.all([
    promisify(gzip)(body, { level: 9 }),
    promisify(brotliCompress)(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                [constants.BROTLI_PARAM_SIZE_HINT]: body.length } }),
  ]);
  // A copy that saves under 5 % is not worth the client's decoding.
  const sizes = { raw: body.length };
  for (const [ext, data] of [['gz', gz], ['br', br]]) {
    if (data.length > body.length * 0.95) continue;
    writeFileSync(`${file}.${ext}`, data);
    sizes[ext] = data.length;
  }
  return sizes;
}

export async function pack(pageDir, iconsDir, siteDir) {
  const sources = [...pageFiles.map((f) => join(pageDir, f)), ...iconFiles.map((f) => join(iconsDir, f)),
                   join(pageDir, 'index.html'), join(pageDir, 'page-art-scale.wasm'),
                   join(root, 'engine/backend/web/ServiceWorker.js')];
  const hash = createHash('sha256');
  for (const file of sources) hash.update(readFileSync(file));
  const build = hash.digest('hex').slice(0, 12);

  rmSync(siteDir, { recursive: true, force: true });
  mkdirSync(join(siteDir, build), { recursive: true });
  for (const file of sources.slice(0, pageFiles.length + iconFiles.length))
    copyFileSync(file, join(siteDir, build, basename(file)));
  writeFileSync(join(siteDir, 'index.html'), page(readFileSync(join(pageDir, 'index.html'), 'utf8'), build,
                                                   readFileSync(join(pageDir, 'page-art-scale.wasm'))));
  writeFileSync(join(siteDir, 'manifest.webmanifest'), JSON.stringify(manifest(build), null, 2) + '\n');
  const inBuild = (f) => `${build}/${f}`;
  const cached = {
    shared: ['./', 'manifest.webmanifest', ...sharedFiles.map(inBuild), ...iconFiles.map(inBuild)],
    sets: Object.fromEntries(artSets.map((set) => [set, setFiles(set).map(inBuild)])),
  };
  const worker = readFileSync(join(root, 'engine/backend/web/ServiceWorker.js'), 'utf8')
    .replace('@BUILD@', build).replace('@FILES@', JSON.stringify(cached));
  writeFileSync(join(siteDir, 'sw.js'), worker);

  const files = [];
  const walk = (dir) => {
    for (const e of readdirSync(dir, { withFileTypes: true }))
      e.isDirectory() ? walk(join(dir, e.name)) : files.push(join(dir, e.name));
  };
  walk(siteDir);
  const sizes = {};
  await Promise.all(files.map(async (f) => {
    sizes[relative(siteDir, f)] = compressible(f) ? await precompress(f) : { raw: statSync(f).size };
  }));
  return { build, sizes };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [pageDir, iconsDir, siteDir] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node scripts/web-pack.mjs PAGE_DIR ICONS_DIR SITE_DIR');
    process.exit(2);
  }
  const { build, sizes } = await pack(pageDir, iconsDir, siteDir);
  let raw = 0, br = 0;
  for (const [file, s] of Object.entries(sizes).sort()) {
    raw += s.raw;
    br += s.br ?? s.raw;
    console.log(`web-pack: ${String(s.raw).padStart(8)} bytes  ${s.gz ? `gzip ${s.gz}` : ''} ` +
                `${s.br ? `brotli ${s.br}` : ''}  ${file}`);
  }
  console.log(`web-pack: build ${build}: ${raw} bytes, ${br} as brotli, in ${siteDir}`);
}
