#!/usr/bin/env bash
# The blacksmith by keys alone, on the prepared data folder of the blacksmith's test (a worn
# unique sword of level 30, gold and Zirl, progress that allows the steps):
# tests/scripts/data/keyboard_upgrade_input.txt first switches rare pick-up off in the settings'
# rarity popup, closes it with Escape and applies the change at the settings' question, then walks to the
# blacksmith, talks and presses Enter three times (select the sword, two steps). The saved
# equipment holds the sword at level 32, "SmartDropRare" is 0, and the last frame (kept when
# KEEP_SCREENSHOT names a file) shows the panel with the cursor on the upgrade button.
#
#   tests/scripts/keyboard_upgrade_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/keyupgrade.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  [ -f "$WORK/state.txt" ] && { echo "--- the folder after the run:" >&2; cat "$WORK/state.txt" >&2; }
  [ -f "$WORK/run.log" ] && { echo "--- the run's log (end):" >&2; tail -20 "$WORK/run.log" >&2; }
  exit 1
}

"$FIXTURE" write "$WORK/data" >"$WORK/fixture.log" 2>&1 || { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
"$GAME" --headless --skip-intro --seed 5 --frames 700 --data-dir "$WORK/data" --input-script "$HERE/data/keyboard_upgrade_input.txt" \
  --screenshot "$WORK/panel.png" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
[ -s "$WORK/panel.png" ] || fail "no screenshot of the open panel"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/panel.png" "$KEEP_SCREENSHOT"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^(bag|worn|gold) ' >"$WORK/state.txt" || fail "the data folder could not be read"
"$FIXTURE" ints "$WORK/data" SmartDropRare >>"$WORK/state.txt" 2>/dev/null || fail "the store could not be read"

grep -qx "worn 1 102000 32 0" "$WORK/state.txt" || fail "the worn sword is not at level 32 after two steps by keys"
grep -qx "SmartDropRare 0" "$WORK/state.txt" || fail "the rarity popup did not switch rare pick-up off"
echo "Keys alone raised the worn sword to level 32; rare pick-up is off"
