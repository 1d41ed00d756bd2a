#!/usr/bin/env bash
# Records the golden replays in tests/data/replays again with the playtest bot and rewrites their
# digests. Run it when a behaviour changes on purpose, and say in the commit why they moved.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUENLAR_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target quenlar-playtest assets
out=$PWD/tests/data/replays
# level seed: a tutorial level, a prop-heavy level (won, with the after-win frenzy), a portal
# level, a timed level, and a lost play (level 88, out of moves).
plays=("1 1" "59 5" "39 5" "105 5" "88 4")
mkdir -p "$out"
rm -f "$out"/*.replay
: > "$out/digests.txt"
for play in "${plays[@]}"; do
  read -r level seed <<< "$play"
  line=$(cd "$build" && ./quenlar-playtest --seed "$seed" --replays "$out" "$level" | grep '^level')
  echo "$line"
  printf 'level%03d-seed%d.replay %s\n' "$level" "$seed" "${line##*digest }" >> "$out/digests.txt"
done
