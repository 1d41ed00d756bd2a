#!/usr/bin/env bash
# Builds the game (optimised) and starts it; extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLAR_TESTS=OFF
cmake --build build -j "$(nproc)"
# Without a login session (a server, a container under Xvfb) the sound library would keep its
# runtime files in a folder of /tmp that outlives the game; keep them in the build folder instead.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PWD/build/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
exec ./build/quenlar "$@"
