#!/usr/bin/env bash
# Builds the desktop game (optimised) and starts it; extra arguments go to the game (try --help).
# Installs and builds only what the game needs: the tests, tools, benchmarks and the web build are
# the test command's (scripts/test.sh). QUENLAR_JOBS sets the build's job count (default: one per
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
./scripts/install-deps.sh --game
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLAR_TESTS=OFF \
  -DQUENLAR_BENCH=OFF -DQUENLAR_JNI=OFF
cmake --build build --target quenlar -j "$quenlar_jobs"
# Without a login session (a server, a container under Xvfb) the sound library would keep its
# runtime files in a folder of /tmp that outlives the game; keep them in the build folder instead.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PWD/build/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
exec ./build/quenlar "$@"
