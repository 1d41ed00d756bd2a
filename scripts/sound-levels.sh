#!/usr/bin/env bash
# Captures what a speaker would get, with SDL's disk sound device under Xvfb: 15 s of the main
# menu (after the loading scene) and the first 15 s of a replay (default: the golden level-39
# play), then prints each one's loudness, full-scale samples and the play's loudness against the
# menu's (tools/sound-levels). The captures stay in BUILD/sound-captures/ for a closer look.
#   scripts/sound-levels.sh [REPLAY]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUENLAR_BUILD:-build}
replay=${1:-tests/data/replays/level039-seed5.replay}
cmake -S . -B "$build" -G Ninja > /dev/null
cmake --build "$build" --target quenlar sound-levels assets
out=$PWD/$build/sound-captures
mkdir -p "$out/data" "$out/tmp"
mkdir -p -m 700 "$out/runtime"
export XDG_RUNTIME_DIR=$out/runtime TMPDIR=$out/tmp SDL_AUDIODRIVER=disk
# The device writes in real time: 1.2 s of loading, then the menu; the replay runs at its speed.
SDL_DISKAUDIOFILE=$out/menu.raw xvfb-run -a "$build/quenlar" --frames 1150 --data-dir "$out/data" \
  > /dev/null
SDL_DISKAUDIOFILE=$out/play.raw xvfb-run -a "$build/quenlar" --replay "$replay" --frames 960 \
  > /dev/null
# The mixer hands the device 32-bit float samples.
"$build/sound-levels" --f32 --seconds 15 --from 3 "$out/menu.raw" --from 0 "$out/play.raw"
rm -rf "$out/data" "$out/tmp"
