#!/usr/bin/env bash
# A headless run fills the pixels of its first and last frames only. Played both ways (the
# first floor's fight of assets/demo/loot-floor1.txt, with hits, effects, drops and the HUD),
# the run gives the same screenshot, byte for byte, and the same state digest as with
# --draw-all-frames: the frames left unfilled change nothing that is kept or shown.
#
#   tests/scripts/headless_fill_test.sh TOWER_RPG
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG" >&2
  exit 2
fi
GAME="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/headless-fill.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

play() {
  "$GAME" --headless --skip-intro --seed 1 --frames 1000 --width 640 --height 360 --data-dir "$WORK/$1" \
    --input-script "$ROOT/assets/demo/loot-floor1.txt" --screenshot "$WORK/$1.png" \
    --state-digest "$WORK/$1.digest" "${@:2}" >"$WORK/$1.log" 2>&1 ||
    { echo "FAIL: the run $1 ended with an error" >&2; tail -20 "$WORK/$1.log" >&2; exit 1; }
}
play unseen
play every --draw-all-frames

cmp -s "$WORK/unseen.digest" "$WORK/every.digest" ||
  { echo "FAIL: the digests differ:" >&2; diff "$WORK/every.digest" "$WORK/unseen.digest" | head -10 >&2; exit 1; }
cmp -s "$WORK/unseen.png" "$WORK/every.png" ||
  { echo "FAIL: the last frame's picture differs when the frames before it were not filled" >&2; exit 1; }
echo "Both runs end in the same picture and digest ($(wc -l <"$WORK/every.digest") digest lines)"
