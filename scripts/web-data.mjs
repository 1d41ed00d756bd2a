// web-data.mjs: the game's files (the asset pipeline's res/) as the page's data packages, each a
// .data file with the .js that mounts it under /res:
//   shared.js/.data   every file but the images drawn once per art set
//   art-1x.js/.data   the base set's copies of those images (res/NAME)
//   art-2x.js/.data   the 2x set (res/2x/NAME)
// A page loads the shared package and the set it draws with, nothing of the other set.
// `node scripts/web-data.mjs RES_DIR OUT_DIR`. The .data is the files one after the other; its
// .js starts the download when it runs (before the game's script) and, before the game starts,
// mounts the files through the web backend's Module.quenlarMountPackage (WebPage.js).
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

// The package's script: the download starts at once; the game's start waits for the mount.
function packageScript(name, files) {
  return `// ${name}.js (scripts/web-data.mjs): downloads ${name}.data and mounts its files before the game starts.
(function() {
  var data = null, mount = null;
  var url = Module.locateFile ? Module.locateFile('${name}.data', '') : '${name}.data';
  fetch(url).then(function(response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }).then(function(buffer) {
    data = buffer;
    if (mount) mount();
  }, function(e) {
    setTimeout(function() { throw new Error('The game\\'s files (${name}) did not arrive: ' + e.message); });
  });
  (Module.preRun = Module.preRun || []).push(function() {
    Module.addRunDependency('${name}');
    mount = function() {
      Module.quenlarMountPackage(${JSON.stringify(files)}, data);
      data = null;
      Module.removeRunDependency('${name}');
    };
    if (data) mount();
  });
})();
`;
}

export function packData(resDir, outDir) {
  mkdirSync(outDir, { recursive: true });
  const packages = splitFiles(resDir);
  for (const [name, files] of Object.entries(packages)) {
    if (files.length === 0) throw new Error(`web-data: no files for ${name} in ${resDir}`);
    const parts = files.map((f) => readFileSync(join(resDir, f)));
    const index = [];
    let at = 0;
    files.forEach((f, i) => {
      index.push([`/res/${f}`, at, at + parts[i].length]);
      at += parts[i].length;
    });
    writeFileSync(join(outDir, `${name}.data`), Buffer.concat(parts));
    writeFileSync(join(outDir, `${name}.js`), packageScript(name, index));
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
