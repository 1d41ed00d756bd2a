#!/usr/bin/env bash
# Builds the web page (scripts/web.sh), plays it in headless Chromium and audits it with
# Lighthouse (tests/web/). Skips,
# saying why, only where the web build's tools are not installed and this is not CI.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
command -v emcc >/dev/null || missing+=(emcc)
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(node)
[ -d tests/web/node_modules/puppeteer-core ] || missing+=(puppeteer-core)
[ -d tests/web/node_modules/lighthouse ] || missing+=(lighthouse)
[ -f build-web/src/pugixml.unpacked ] && [ -f build-web/src/zlib.unpacked ] || missing+=("the web build's library sources")
if [ ${#missing[@]} -gt 0 ]; then
  if [ -n "${CI:-}" ]; then
    echo "web-test: missing ${missing[*]} (scripts/install-deps.sh installs them)" >&2
    exit 1
  fi
  echo "web-test: SKIPPED, the browser test needs ${missing[*]}, which could not be installed"
  exit 0
fi
./scripts/web.sh
# One at a time: the timings of each would suffer from the other.
node --test --test-reporter=spec --test-concurrency=1 tests/web/browser.test.mjs \
  tests/web/lighthouse.test.mjs
