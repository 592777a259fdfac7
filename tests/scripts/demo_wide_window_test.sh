#!/usr/bin/env bash
# The town tour plays the same story in a wider window: assets/demo/tour-input.txt taps the UI by
# object path, so played with seed 7 for 7290 frames at 2400 x 1080 it ends in the state of the
# committed digest of the golden prepared run "tour" (tests/golden/prepared/tour.digest).
# Compared are the last frame's gold, Zirl, level, bag, titles and cloud lines (positions and
# monsters differ with the view).
#
#   tests/scripts/demo_wide_window_test.sh TOWER_RPG
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG" >&2
  exit 2
fi
GAME="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
GOLDEN="$ROOT/tests/golden/prepared/tour.digest"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/demo-wide.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

# As in the golden run: at local midday whatever the hour.
UTC_HOUR=$((10#$(date -u +%H)))
export TZ="MID$((UTC_HOUR - 12))"
if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$GAME" --headless --intro-only --seed 7 --frames 7290 \
  --width 2400 --height 1080 --data-dir "$WORK/data" --input-script "$ROOT/assets/demo/tour-input.txt" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1; then
  echo "FAIL: the run at 2400 x 1080 ended with an error" >&2
  tail -20 "$WORK/run.log" >&2
  exit 1
fi

# The end state: the last frame's lines of those kinds, in digest order.
endState() {
  local last
  last="$(tail -1 "$1" | cut -d' ' -f1)"
  awk -v f="$last" '$1 == f && ($2 == "gold" || $2 == "zirl" || $2 == "level" || $2 == "bag" || $2 == "titles" || $2 == "cloud")' "$1" |
    cut -d' ' -f2-
}
endState "$GOLDEN" >"$WORK/want.txt"
endState "$WORK/run.digest" >"$WORK/got.txt"
[ -s "$WORK/want.txt" ] || { echo "FAIL: no end state in $GOLDEN" >&2; exit 1; }
if ! diff -u "$WORK/want.txt" "$WORK/got.txt" >"$WORK/diff.txt"; then
  echo "FAIL: the 2400 x 1080 run ends elsewhere than the committed digest:" >&2
  cat "$WORK/diff.txt" >&2
  exit 1
fi
echo "The 2400 x 1080 run ends as $GOLDEN ($(wc -l <"$WORK/want.txt") end-state lines)"
