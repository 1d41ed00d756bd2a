// web-data.mjs: the game's files (the asset pipeline's res/) as the page's data packages, each a
// .data file with the .js that mounts it under /res:
//   shared.js/.data   every file but the images drawn once per art set
//   art-1x.js/.data   the base set's copies of those images (res/NAME)
//   art-2x.js/.data   the 2x set (res/2x/NAME)
// A page loads the shared package and the set it draws with, nothing of the other set.
// `node scripts/web-data.mjs RES_DIR OUT_DIR`; emcc's file_packager writes each package.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// The folders of the dense sets under res/ (game/platform/ArtSets.h: artSetFolder).
export const denseSets = ['2x'];

function filesUnder(dir) {
  const out = [];
  const walk = (d) => {
    for (const e of readdirSync(d, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name)))
      e.isDirectory() ? walk(join(d, e.name)) : out.push(relative(dir, join(d, e.name)));
  };
  walk(dir);
  return out;
}

// The packages' files, as paths under res/: a base image with a dense copy goes to art-1x, the
// dense copies to their set's package, everything else to shared.
export function splitFiles(resDir) {
  const all = filesUnder(resDir);
  const dense = new Set(denseSets.flatMap((set) => all.filter((f) => f.startsWith(`${set}/`))
                                                      .map((f) => f.slice(set.length + 1))));
  const isDense = (f) => denseSets.some((set) => f.startsWith(`${set}/`));
  const packages = { shared: [], 'art-1x': [] };
  for (const set of denseSets) packages[`art-${set}`] = [];
  for (const f of all) {
    if (isDense(f)) packages[`art-${f.slice(0, f.indexOf('/'))}`].push(f);
    else packages[dense.has(f) ? 'art-1x' : 'shared'].push(f);
  }
  return packages;
}

function filePackager() {
  for (const candidate of [process.env.QUENLAR_FILE_PACKAGER, '/usr/share/emscripten/tools/file_packager'])
    if (candidate && statSync(candidate, { throwIfNoEntry: false })) return candidate;
  throw new Error('web-data: emcc\'s file_packager not found (set QUENLAR_FILE_PACKAGER)');
}

export function packData(resDir, outDir) {
  mkdirSync(outDir, { recursive: true });
  const packages = splitFiles(resDir);
  const tool = filePackager();
  for (const [name, files] of Object.entries(packages)) {
    if (files.length === 0) throw new Error(`web-data: no files for ${name} in ${resDir}`);
    // Run in the output folder: the package's name in its .js is TARGET as given.
    execFileSync(tool, [`${name}.data`, '--preload', ...files.map((f) => `${join(resDir, f)}@/res/${f}`),
                        `--js-output=${name}.js`, '--no-node'],
                 { cwd: outDir, stdio: 'pipe' });
    // The tool names each package with a random id (only its IndexedDB cache reads it): the
    // data's own hash instead, so the same files make the same build.
    const js = join(outDir, `${name}.js`);
    const id = createHash('sha256').update(readFileSync(join(outDir, `${name}.data`))).digest('hex');
    writeFileSync(js, readFileSync(js, 'utf8').replace(/"package_uuid": "[^"]*"/, `"package_uuid": "${id.slice(0, 32)}"`));
  }
  return packages;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [resDir, outDir] = process.argv.slice(2);
  if (!outDir) {
    console.error('usage: node scripts/web-data.mjs RES_DIR OUT_DIR');
    process.exit(2);
  }
  for (const [name, files] of Object.entries(packData(resolve(resDir), resolve(outDir))))
    console.log(`web-data: ${name}: ${files.length} files, ` +
                `${statSync(join(outDir, `${name}.data`)).size} bytes`);
}
