#!/usr/bin/env bash
# The artifact tab's filters and information popup on a prepared data folder: tests/tools/save_fixture.cpp
# prepares a player with two golden twigs (item 12100) in the bag, so the golden twig can be
# created and the tab shows badges. The game plays tests/scripts/data/artifact_filters_input.txt
# (seed 5): it enters play, opens the menu's artifact tab, picks the "Slime" filter, opens a slime
# artifact's detail, brings the information popup back with "?" and turns the master
# notification switch off. The store then holds "AllArtifactNotificationOn" 0. The screenshot
# (the slime boxes and the information popup with the switch off) is kept when KEEP_SCREENSHOT
# names a file.
#
#   tests/scripts/artifact_filters_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" artifact-filters
SCRIPT="$HERE/data/artifact_filters_input.txt"
FRAMES=360
DATA="$WORK/data"

fail() {
  echo "FAIL: $1" >&2
  [ -f "$WORK/run.log" ] && { echo "--- the run's log (last lines):" >&2; tail -n 30 "$WORK/run.log" >&2; }
  exit 1
}

"$FIXTURE" write "$DATA" --bag 12100:2 >"$WORK/fixture.log" 2>&1 ||
  { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
before="$("$FIXTURE" ints "$DATA" AllArtifactNotificationOn 2>/dev/null)"
[ "$before" != "AllArtifactNotificationOn 0" ] || fail "the prepared folder has the switch off already"

"$GAME" --headless --skip-intro --seed 5 --frames "$FRAMES" --data-dir "$DATA" --input-script "$SCRIPT" \
  --screenshot "$WORK/tab.png" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
[ -s "$WORK/tab.png" ] || fail "no screenshot of the artifact tab"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/tab.png" "$KEEP_SCREENSHOT"

after="$("$FIXTURE" ints "$DATA" AllArtifactNotificationOn 2>/dev/null)"
[ "$after" = "AllArtifactNotificationOn 0" ] || fail "the store holds '$after', not AllArtifactNotificationOn 0"
echo "The slime filter and the information popup showed; the master notification switch is off"
