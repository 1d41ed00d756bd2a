#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UBSan and runs every test (CTest), then the level
# checker, the browser test of the web build, and each fuzz target briefly. QUENLAR_JOBS sets the
# job count of the builds and of CTest (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
# The JVM (CMake's Java probe, javac, the JNI tests) makes /tmp/hsperfdata_USER; a run that made
# it removes it again when it is empty.
perf_dir=/tmp/hsperfdata_$(id -un)
if [ ! -e "$perf_dir" ]; then trap 'rmdir "$perf_dir" 2>/dev/null || true' EXIT; fi
./scripts/install-deps.sh
build=${QUENLAR_TEST_BUILD:-build-test}
# Without a login session the sound library keeps its runtime files in a folder of /tmp that
# outlives the run (games and tests that open sound); keep them in the build folder instead.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -p -m 700 "$build/runtime"
  XDG_RUNTIME_DIR=$(cd "$build/runtime" && pwd)
  export XDG_RUNTIME_DIR
fi
# Warnings fail the build here and in the fuzz build (clang), so both compilers stay warning-free.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENLAR_SANITIZE=ON -DQUENLAR_BENCH=OFF \
  -DQUENLAR_WERROR=ON
cmake --build "$build" -j "$quenlar_jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir "$build" --output-on-failure -j "$quenlar_jobs"
if [ -x "$build/quenlar-levels" ]; then
  "$build/quenlar-levels" check
fi
# The web build, played in headless Chromium.
./scripts/web-test.sh
# Every reader fuzzed for a few seconds, all targets at once, from a fixed seed: a new reader
# fault fails the suite. QUENLAR_FUZZ_SECONDS=0 skips it.
fuzz_seconds=${QUENLAR_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != 0 ]; then
  QUENLAR_FUZZ_SEED=${QUENLAR_FUZZ_SEED:-1} ./scripts/fuzz.sh "$fuzz_seconds"
fi
