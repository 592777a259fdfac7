#!/usr/bin/env bash
# A new player's whole first run on a fresh data folder (seed 7): the demo, assets/demo/
# demo-input.txt, closes the welcome window, walks, strikes the training puppet four
# times, casts the first weapon skill, dashes, then pulls the first room's monsters a few at a
# time to the passage and strikes them down (drinking the starter potions when low), picks up
# the armour the first run drops in the cleared room, equips it from the menu and reads the
# closing lesson, then talks to the merchant, whose stage shop shows its lesson on this first
# visit. Afterwards the data folder holds the first run's four steps as done ("Tut_Done_100" to
# "Tut_Done_130"), the shop lesson's step ("Tut_Done_410") and the armour (item 200000) worn.
# The last frame's screenshot is kept when KEEP_SCREENSHOT names a file.
#
#   tests/scripts/first_run_complete_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
DEMO="$HERE/../../assets/demo/demo-input.txt"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/first-run.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The run is at local midday whatever the hour (the dawn title, earned at a start between 04:00
# and 04:59 local time, would change the fight), at the golden run's fixed server instant.
UTC_HOUR=$((10#$(date -u +%H)))
export TZ="MID$((UTC_HOUR - 12))"
export TOWER_RPG_SERVER_TIME="${TOWER_RPG_SERVER_TIME:-2026-06-01T03:00:00Z}"
FRAMES="$("$HERE/../../scripts/demo-frames.sh")"

fail() {
  echo "FAIL: $1" >&2
  for f in ints.txt state.txt; do [ -f "$WORK/$f" ] && { echo "--- $f:" >&2; cat "$WORK/$f" >&2; }; done
  exit 1
}

"$GAME" --headless --seed 7 --frames "$FRAMES" --data-dir "$WORK/data" \
  --input-script "$DEMO" --screenshot "$WORK/last.png" >"$WORK/run.log" 2>&1 ||
  fail "the scripted run ended with an error"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/last.png" "$KEEP_SCREENSHOT"
"$FIXTURE" ints "$WORK/data" Tut_Done_100 Tut_Done_110 Tut_Done_120 Tut_Done_130 Tut_Done_410 >"$WORK/ints.txt" 2>/dev/null ||
  fail "the data folder's steps could not be read"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^(bag|worn) ' >"$WORK/state.txt" ||
  fail "the data folder's items could not be read"

for step in 100 110 120 130; do
  grep -qx "Tut_Done_$step 1" "$WORK/ints.txt" || fail "step $step of the first run is not done"
done
grep -qE '^worn [0-9]+ 200000 ' "$WORK/state.txt" || fail "the first run's armour is not worn"
grep -qx "Tut_Done_410 1" "$WORK/ints.txt" || fail "the stage shop's first visit did not show its lesson (step 410)"
echo "ok: the first run is done (steps 100 to 130), its armour is worn and the shop showed its lesson"
