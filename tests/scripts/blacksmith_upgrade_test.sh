#!/usr/bin/env bash
# The blacksmith on the first floor, on a prepared data folder (a worn unique sword of level 30,
# gold and Zirl, progress that allows the steps): tests/scripts/data/blacksmith_input.txt walks
# to the blacksmith, talks, selects the worn sword and presses "Upgrade" twice; the run ends
# with the panel open (its screenshot is kept when KEEP_SCREENSHOT names a file), and the saved
# equipment holds the sword at level 32 with the gold paid.
#
#   tests/scripts/blacksmith_upgrade_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/blacksmith.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  [ -f "$WORK/state.txt" ] && { echo "--- the folder after the run:" >&2; cat "$WORK/state.txt" >&2; }
  exit 1
}

"$FIXTURE" write "$WORK/data" >"$WORK/fixture.log" 2>&1 || { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
"$GAME" --headless --skip-intro --seed 5 --frames 370 --data-dir "$WORK/data" --input-script "$HERE/data/blacksmith_input.txt" \
  --screenshot "$WORK/panel.png" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
[ -s "$WORK/panel.png" ] || fail "no screenshot of the open panel"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/panel.png" "$KEEP_SCREENSHOT"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^(bag|worn|gold) ' >"$WORK/state.txt" || fail "the data folder could not be read"

grep -qx "worn 1 102000 32 0" "$WORK/state.txt" || fail "the worn sword is not at level 32 after two steps"
gold="$(awk '$1 == "gold" { print $2 }' "$WORK/state.txt")"
[ -n "$gold" ] && [ "$gold" -lt 2000000 ] || fail "no gold was paid for the steps"
echo "The blacksmith raised the worn sword twice, to level 32; gold left: $gold"
