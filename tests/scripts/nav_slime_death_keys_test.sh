#!/usr/bin/env bash
# The slime entry panel and the death panel driven by keys alone (docs/demo-blocks/navslime.txt,
# docs/demo-blocks/navdeath.txt).
# tests/scripts/data/nav_slime_keys_input.txt (four SlimeJelly44 in the bag) reaches the slime
# portal, fills the four option slots from the picker with Enter, confirms and enters: the run
# starts with 270 s, the store keeps "LatestOtherWorldType" 11 and the bag holds no jelly at the
# end. Its screenshot at frame 2975 shows the cursor on the picker's confirm button (kept when
# KEEP_SLIME_SCREENSHOT names a file).
# tests/scripts/data/nav_death_keys_input.txt lets the level-1 player fall on tower 0 floor 1,
# moves the death panel's cursor to the tower select and back, and retries with Enter: the
# player stands again with full health and the store reads tower 0 floor 1. Its screenshot at
# frame 860 shows the cursor on "SelectTowerBt" (kept when KEEP_DEATH_SCREENSHOT names a file).
#
#   tests/scripts/nav_slime_death_keys_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_stored_fail.sh" nav_slime_death_keys

prepare() {
  "$FIXTURE" write "$@" >"$WORK/fixture.log" 2>&1 || { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
}
read_int() { awk -v k="$1" '$1 == k { print $2 }' "$WORK/ints.txt"; }

# 1. The slime entry panel: four jellies slotted, the run entered.
SLIME=(--player-level 60 --start-buff 0 --own-pets TornadoFairy,LittleRudolph)
prepare "$WORK/slime" --int SlimeDungeonPer:11 --bag 13814:4
"$GAME" --headless --skip-intro --seed 7 --frames 3040 --data-dir "$WORK/slime" "${SLIME[@]}" \
  --input-script "$HERE/data/nav_slime_keys_input.txt" --state-digest "$WORK/slime.digest" >"$WORK/run.log" 2>&1 ||
  fail "the slime run ended with an error"
grep -aq '\[Slime\] the run starts with 270.00 s' "$WORK/run.log" || fail "the run did not start with the four jellies' 270 s"
"$FIXTURE" ints "$WORK/slime" LatestOtherWorldType >"$WORK/ints.txt" 2>/dev/null || fail "the data folder could not be read"
[ "$(read_int LatestOtherWorldType)" = 11 ] || fail "slime world 11 was not entered"
last="$(awk '{ f = $1 } END { print f }' "$WORK/slime.digest")"
! awk -v f="$last" '$1 == f && $2 == "bag" && $4 == "SlimeJelly44"' "$WORK/slime.digest" | grep -q . ||
  fail "a slotted jelly is still in the bag"
if [ -n "${KEEP_SLIME_SCREENSHOT:-}" ]; then
  prepare "$WORK/slimeshot" --int SlimeDungeonPer:11 --bag 13814:4
  "$GAME" --headless --skip-intro --seed 7 --frames 2975 --width 1280 --height 720 --data-dir "$WORK/slimeshot" "${SLIME[@]}" \
    --input-script "$HERE/data/nav_slime_keys_input.txt" --screenshot "$KEEP_SLIME_SCREENSHOT" >"$WORK/run.log" 2>&1 ||
    fail "the slime screenshot run ended with an error"
fi

# 2. The death panel: the cursor moved, the floor retried.
prepare "$WORK/death"
"$GAME" --headless --skip-intro --seed 7 --frames 860 --width 1280 --height 720 --data-dir "$WORK/death" \
  --input-script "$HERE/data/nav_death_keys_input.txt" --screenshot "$WORK/death.png" >"$WORK/run.log" 2>&1 ||
  fail "the run to the death panel ended with an error"
[ -s "$WORK/death.png" ] || fail "no screenshot of the death panel"
[ -n "${KEEP_DEATH_SCREENSHOT:-}" ] && cp "$WORK/death.png" "$KEEP_DEATH_SCREENSHOT"
prepare "$WORK/retry"
"$GAME" --headless --skip-intro --seed 7 --frames 960 --data-dir "$WORK/retry" \
  --input-script "$HERE/data/nav_death_keys_input.txt" --state-digest "$WORK/retry.digest" >"$WORK/run.log" 2>&1 ||
  fail "the death run ended with an error"
dead="$(awk '$2 == "health" && $3 ~ /^0\// { print $1; exit }' "$WORK/retry.digest")"
[ -n "$dead" ] || fail "the player never fell"
[ "$dead" -lt 840 ] || fail "the player fell at frame $dead, after the keys began"
end="$(awk '$2 == "health" { h = $3 } END { print h }' "$WORK/retry.digest")"
[ "${end%%/*}" = "${end##*/}" ] || fail "the player does not stand again with full health after the retry ($end)"
"$FIXTURE" ints "$WORK/retry" TowerType TowerFloor >"$WORK/ints.txt" 2>/dev/null || fail "the data folder could not be read"
[ "$(read_int TowerType)" = 0 ] && [ "$(read_int TowerFloor)" = 1 ] ||
  fail "the store reads tower $(read_int TowerType) floor $(read_int TowerFloor) after the retry, not tower 0 floor 1"
echo "Keys alone filled the slime run's four option slots and entered it, and retried floor 1 after a death"
