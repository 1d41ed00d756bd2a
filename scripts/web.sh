#!/usr/bin/env bash
# Builds the web page into build-web/site/ (index.html, sw.js, manifest.webmanifest and the
# build's folder with index.js, .wasm, the data packages and the icons, with gzip and brotli);
# with --serve, then serves it on 127.0.0.1 (port $QUENLAR_WEB_PORT, default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
serve=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    -h|--help) sed -n '2,3s/^# //p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $arg (try --help)" >&2; exit 2 ;;
  esac
done
./scripts/install-deps.sh >/dev/null
out=$PWD/build-web
# The assets come from the host's asset pipeline.
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENLAR_TESTS=OFF \
  -DQUENLAR_BENCH=OFF >/dev/null
cmake --build "$out/host" --target assets assetgen -j "$quenlar_jobs"
"$out/host/assetgen/assetgen" --app-icons "$out/icons"
# Debian installs emcc's node modules (acorn) where node looks only when told.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUENLAR_WEB_SOURCES="$out/src" -DQUENLAR_WEB_OUT="$out/page" \
  >/dev/null
cmake --build "$out/wasm" --target quenlar-web -j "$quenlar_jobs"
node scripts/web-data.mjs "$out/host/res" "$out/page"
node scripts/web-pack.mjs "$out/page" "$out/icons" "$out/site"
if [ "$serve" = 1 ]; then
  exec node scripts/web-serve.mjs "$out/site" "${QUENLAR_WEB_PORT:-8080}"
fi
