#!/usr/bin/env bash
# Records the golden replays in tests/data/replays again with the playtest bot and rewrites their
# digests. Run it when a behaviour changes on purpose, and say in the commit why they moved.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUENLAR_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target quenlar-playtest assets
out=$PWD/tests/data/replays
# level seed outcome: a tutorial level, a prop-heavy level (won, with the after-win frenzy), a
# portal level, a timed level, and a lost play (level 88, out of moves). A play whose outcome is
# no longer the one it stands for (a bot or rule change) stops the script: pick another seed.
plays=("1 1 won" "59 5 won" "39 5 -" "105 5 -" "88 1 out-of-moves")
mkdir -p "$out"
rm -f "$out"/*.replay
: > "$out/digests.txt"
for play in "${plays[@]}"; do
  read -r level seed outcome <<< "$play"
  line=$(cd "$build" && ./quenlar-playtest --seed "$seed" --replays "$out" "$level" | grep '^level')
  echo "$line"
  if [ "$outcome" != - ] && [ "$(awk '{print $3}' <<< "$line")" != "$outcome" ]; then
    echo "record-replays: level $level seed $seed no longer ends $outcome" >&2
    exit 1
  fi
  printf 'level%03d-seed%d.replay %s\n' "$level" "$seed" "${line##*digest }" >> "$out/digests.txt"
done
