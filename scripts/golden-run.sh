#!/usr/bin/env bash
# The golden headless run: plays assets/demo/demo-input.txt (a new player's first run, then the
# stage shop's first visit) with seed 7 for the frames its "# frames:" line gives, in a fresh data
# folder, in a 320 x 180 window, and compares the game's state digest (every 60 frames, see
# src/game/state_digest.h) with the committed tests/golden/demo-run.digest.
#
#   scripts/golden-run.sh TOWER_RPG            compare; on a difference print the first differing
#                                              line with its frame and exit 1
#   scripts/golden-run.sh TOWER_RPG --regen    write this run's digest to tests/golden/demo-run.digest
#
# ctest runs the comparison; scripts/regen-golden.sh builds the game and regenerates the file.
#
# GAME_RUN_PREFIX runs the game through another program, as scripts/test-arm64.sh plays an arm64
# build under its emulator (GAME_RUN_PREFIX="qemu-aarch64 -L /"); GAME_RUN_ARGS
# adds flags to the game's command line.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG [--regen]" >&2
  exit 2
fi
GAME="$1"
MODE="${2:-}"
GOLDEN="$ROOT/tests/golden/demo-run.digest"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/golden-run.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

# The run is at local midday whatever the hour: the dawn title (earned at a start between 04:00
# and 04:59 local time) never joins it.
UTC_HOUR=$((10#$(date -u +%H)))
export TZ="MID$((UTC_HOUR - 12))"
# The game's own time service answers one fixed instant (outside every dated event), so the
# server clock and what reads it repeat whatever the day; a run's --server-time overrides it.
export TOWER_RPG_SERVER_TIME="${TOWER_RPG_SERVER_TIME:-2026-06-01T03:00:00Z}"
# The demo taps the UI by object path, so its digest is the same at any window size of the
# phone's shape: the run draws a small window (a flag in GAME_RUN_ARGS overrides it).
FRAMES="$("$ROOT/scripts/demo-frames.sh")"
read -r -a PREFIX <<<"${GAME_RUN_PREFIX:-}"
read -r -a EXTRA <<<"${GAME_RUN_ARGS:-}"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${PREFIX[@]}" "$GAME" --width 320 --height 180 "${EXTRA[@]}" \
  --headless --seed 7 --frames "$FRAMES" \
  --data-dir "$WORK/data" --input-script "$ROOT/assets/demo/demo-input.txt" \
  --state-digest "$WORK/run.digest"

if [ "$MODE" = "--regen" ]; then
  mkdir -p "$(dirname "$GOLDEN")"
  cp "$WORK/run.digest" "$GOLDEN"
  echo "Wrote $GOLDEN ($(wc -l <"$GOLDEN") lines)"
  exit 0
fi

if [ ! -f "$GOLDEN" ]; then
  echo "No $GOLDEN: make it with scripts/regen-golden.sh" >&2
  exit 1
fi
if cmp -s "$GOLDEN" "$WORK/run.digest"; then
  echo "The run matches $GOLDEN ($(wc -l <"$GOLDEN") lines)"
  exit 0
fi
# Every line starts with its frame number; a missing line reads "(end of the digest)".
awk -v golden="$GOLDEN" '
  function frameOf(line) { split(line, f, " "); return f[1] }
  {
    got = $0
    if ((getline want < golden) <= 0) want = "(end of the digest)"
    if (got != want) { report(NR, want, got); exit 1 }
  }
  END {
    if (reported) exit 1
    if ((getline want < golden) > 0) { report(NR + 1, want, "(end of the digest)"); exit 1 }
  }
  function report(n, want, got) {
    reported = 1
    frame = (want ~ /^[0-9]+ /) ? frameOf(want) : frameOf(got)
    printf "The run differs from %s at frame %s (line %d):\n  expected: %s\n  actual:   %s\n", golden, frame, n, want, got
    print "If the change is intended, regenerate the file: scripts/regen-golden.sh"
  }
' "$WORK/run.digest" && {
  echo "The run differs from $GOLDEN in a way the line comparison missed" >&2
  exit 1
}
exit 1
