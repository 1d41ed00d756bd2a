#!/usr/bin/env bash
# Builds the optimised benchmarks and runs quenlar-bench; extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENLAR_TESTS=OFF
cmake --build build-bench -j "$quenlar_jobs" --target quenlar-bench
exec ./build-bench/quenlar-bench "$@"
