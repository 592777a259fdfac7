#!/usr/bin/env bash
# Creating and upgrading an artifact from the menu's artifact tab on a prepared data folder:
# tests/tools/save_fixture.cpp prepares a player with 1,000 Zirl and two golden twigs (item 12100)
# in the bag. The game plays tests/scripts/data/artifact_craft_input.txt (seed 5): it enters play,
# opens the menu's artifact tab, picks the golden twig, creates it (one twig), upgrades it (one
# twig and 500 Zirl) and makes it the main artifact. The store then holds "Artifact8Lv" 2 and
# "MainArtifact0" 8, the bag no twig and 500 Zirl. The screenshot is kept when KEEP_SCREENSHOT
# names a file.
#
#   tests/scripts/artifact_craft_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" artifact-craft
SCRIPT="$HERE/data/artifact_craft_input.txt"
FRAMES=480
DATA="$WORK/data"

fail() {
  echo "FAIL: $1" >&2
  [ -f "$WORK/after.txt" ] && { echo "--- the store and bag after the run:" >&2; cat "$WORK/after.txt" >&2; }
  [ -f "$WORK/run.log" ] && { echo "--- the run's log (last lines):" >&2; tail -n 30 "$WORK/run.log" >&2; }
  exit 1
}

"$FIXTURE" write "$DATA" --bag 12100:2 >"$WORK/fixture.log" 2>&1 ||
  { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
"$FIXTURE" dump "$DATA" >"$WORK/before.txt" 2>/dev/null || fail "the prepared folder could not be read"
grep -Eq '^bag [0-9]+ 12100 2 ' "$WORK/before.txt" || fail "the prepared bag holds no two golden twigs"

"$GAME" --headless --skip-intro --seed 5 --frames "$FRAMES" --data-dir "$DATA" --input-script "$SCRIPT" \
  --screenshot "$WORK/tab.png" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
[ -s "$WORK/tab.png" ] || fail "no screenshot of the artifact tab"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/tab.png" "$KEEP_SCREENSHOT"

"$FIXTURE" dump "$DATA" >"$WORK/after.txt" 2>/dev/null || fail "the folder could not be read after the run"
value() { awk -v k="$1" '$1 == k { print $2 }' "$WORK/after.txt"; }
[ "$(value Artifact8Lv)" = "2" ] || fail "Artifact8Lv is '$(value Artifact8Lv)', not 2 (created, then upgraded once)"
[ "$(value MainArtifact0)" = "8" ] || fail "MainArtifact0 is '$(value MainArtifact0)', not 8 (the golden twig)"
! grep -Eq '^bag [0-9]+ 12100 ' "$WORK/after.txt" || fail "a golden twig is still in the bag"
zirl="$(awk '$1 == "gold" { print $4 }' "$WORK/after.txt")"
[ "$zirl" = "500" ] || fail "the player holds $zirl Zirl, not 1,000 - 500"
echo "The golden twig was created, upgraded to level 2 and made the main artifact; 500 Zirl left"
