#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang-14, ASan + UBSan) and runs every target for
# SECONDS (default 60), several at once and niced. Crash inputs are kept under the build folder;
# prints runs, execs per second and coverage per target, and fails when any target crashed.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# QUENLAR_FUZZ_PARALLEL: targets at once (default: all); QUENLAR_FUZZ_BUILD: the build folder;
# QUENLAR_FUZZ_SEED: libFuzzer's random seed (default: a new one each run); QUENLAR_JOBS: the
# build's job count.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
root=$(pwd)
seconds=${1:-60}
shift || true
build=${QUENLAR_FUZZ_BUILD:-build-fuzz}
mkdir -p "$build"
build=$(cd "$build" && pwd)

./scripts/install-deps.sh > /dev/null
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENLAR_FUZZ=ON -DQUENLAR_TESTS=OFF -DQUENLAR_BENCH=OFF -DQUENLAR_WERROR=ON \
  > "$build/fuzz-configure.log"
# The asset generator runs instrumented during the build; its leaks are not the readers'.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target fuzz-all -j "$quenlar_jobs" \
  > "$build/fuzz-build.log" || { tail -30 "$build/fuzz-build.log"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
parallel=${QUENLAR_FUZZ_PARALLEL:-${#targets[@]}}

# Seed corpora: the shipped files and the test data each reader meets, rebuilt every run; the
# working corpus beside them keeps what earlier runs found.
res="$build/res"
copy_seeds() {  # dir, then files
  local dir=$1
  shift
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
  return 0
}
level_lines() {  # "LEVEL RULE" and "LEVEL CELLS" lines of the built-in tables, joined by level
  join <(sed -nE 's#^\s*"(([0-9]+)\^[^"]*)",?$#\2 \1#p' game/board/LevelData.cpp | sort -k1,1) \
       <(sed -nE 's#^\s*/\*\s*([0-9]+) \*/ "([^"]+)",?$#\1 \2#p' game/board/LevelTileData.cpp |
         sort -k1,1)
}
make_seeds() {
  local t=$1 dir="$build/fuzz-seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case $t in
    tmx) copy_seeds "$dir" assets/level/*.tmx tests/data/resources/tmx/*.tmx tests/data/resources/tmx/*.tsx ;;
    plist) copy_seeds "$dir" "$res"/*.plist tests/data/resources/plist/*.plist tests/data/resources/sheets/*.plist ;;
    particle) copy_seeds "$dir" tests/data/widgets/*.plist "$res"/particle/*.plist "$res"/*.plist ;;
    node) copy_seeds "$dir" "$res"/*.csb tests/data/widgets/*.csb ;;
    image | image_async)
      # Small shipped images only, so runs stay fast; the target also tries each unscrambled.
      copy_seeds "$dir" tests/data/resources/images/* \
        $(find "$res" -maxdepth 2 \( -name '*.png' -o -name '*.jpg' \) -size -48k) ;;
    level_strings)
      level_lines | while read -r level rule cells; do printf '%s\n%s' "$rule" "$cells" > "$dir/level-$level"; done ;;
    play_levels)
      level_lines | while read -r level rule cells; do
        [ "$level" -le 120 ] && printf '%s\n%s\n%s' "$level" "$rule" "$cells" > "$dir/level-$level"
      done ;;
    play_map)
      for f in assets/level/Lev*.tmx; do
        local level=$((10#$(basename "$f" .tmx | tr -dc 0-9)))
        [ "$level" -le 120 ] && { printf '%d\n' "$level"; cat "$f"; } > "$dir/$(basename "$f")"
      done ;;
  esac
  copy_seeds "$dir" tests/fuzz/seeds/"$t"/* tests/data/fuzz-regressions/"$t"/*
  echo "$dir"
}
dictionary() {
  case $1 in
    play_map) echo tests/fuzz/dict/tmx.dict ;;
    play_levels) echo tests/fuzz/dict/level_strings.dict ;;
    stored_values) echo tests/fuzz/dict/settings.dict ;;
    image_async) echo tests/fuzz/dict/image.dict ;;
    *) [ -f "tests/fuzz/dict/$1.dict" ] && echo "tests/fuzz/dict/$1.dict" ;;
  esac
  return 0
}

run_one() {
  local t=$1 seeds corpus="$build/fuzz-corpus/$1" crashes="$build/fuzz-crashes/$1" dict
  seeds=$(make_seeds "$t")
  dict=$(dictionary "$t")
  mkdir -p "$corpus" "$crashes"
  # Each input gets 30 s (a whole-game input plays several turns) and 2.5 GB.
  nice -n 15 "$build/fuzz/fuzz-$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
    -max_len=65536 -print_final_stats=1 ${QUENLAR_FUZZ_SEED:+-seed="$QUENLAR_FUZZ_SEED"} -artifact_prefix="$crashes/" ${dict:+-dict="$dict"} \
    "$corpus" "$seeds" > "$build/fuzz-$t.log" 2>&1
}

echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $parallel at once (logs: $build/fuzz-NAME.log)"
running=0
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz-$t" ] || { echo "fuzz: no target $t"; exit 1; }
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

failed=0
printf '%-14s %10s %9s %7s %7s %6s  %s\n' target runs exec/s cov ft corpus result
for t in "${targets[@]}"; do
  log="$build/fuzz-$t.log"
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" | tail -1)
  speed=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<< "$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<< "$last")
  corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<< "$last")
  # crash-, leak-, timeout- and oom- files; slow-unit- files are only slow.
  found=$(find "$build/fuzz-crashes/$t" -type f -newer "$build/fuzz-seeds/$t" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) 2>/dev/null | head -1)
  result=ok
  if [ -n "$found" ] || grep -qE '^==[0-9]+==ERROR|^SUMMARY: |runtime error' "$log"; then
    result="CRASH ${found#"$root"/}"
    failed=1
  fi
  printf '%-14s %10s %9s %7s %7s %6s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" \
    "${corp:-?}" "$result"
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target crashed; replay with $build/fuzz/fuzz-NAME FILE, fix it, and keep the input in tests/data/fuzz-regressions/NAME/"
  exit 1
fi
