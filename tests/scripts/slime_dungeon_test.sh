#!/usr/bin/env bash
# The slime dungeon in a headless run with seed 7 on a data folder prepared with
# `save_fixture write DIR --int SlimeDungeonPer:11` (tests/scripts/data/slime_dungeon_input.txt):
# the level-60 player clears tower 0 floor 1, the clear brings the slime portal, using it opens
# the entry panel, entering starts slime world 11 ("LatestOtherWorldType" 11 in the store), the
# counter starts at 30.00 and the waves bring a crowd of slimes, a time pick-up is taken, the
# result panel shows once the time is up, and its close button returns to tower 0 floor 1.
#
#   tests/scripts/slime_dungeon_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, two more runs write SCREENSHOT_DIR/slime-run.png (frame 3820, mid-run:
# the counter and the slimes) at 2400 x 1080 and SCREENSHOT_DIR/slime-result.png (frame 5220, the
# result panel) at 1280 x 720.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" slime-dungeon
INPUT="$HERE/data/slime_dungeon_input.txt"
PREPARE=(--player-level 60 --start-buff 0 --own-pets TornadoFairy,LittleRudolph)

prepare() { "$FIXTURE" write "$1" --int SlimeDungeonPer:11 >/dev/null 2>&1; }

prepare "$WORK/data"
"$GAME" --headless --skip-intro --seed 7 --frames 5280 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the run's log:" >&2; grep -aE '\[(Slime|Portal|Toast)\]' "$WORK/run.log" | tail -20 >&2 || true
  exit 1
}

# The floor clear brings the slime portal.
grep -aq '\[Portal\] SlimeDungeonPortal(Clone): the floor is clear, its portal is open' "$WORK/run.log" ||
  fail "the floor clear brought no slime portal"
# Using it opens the entry panel.
popup="$(awk '$2 == "active" && $3 == "Canvas/SlimeDungeonPopup" { print $1; exit }' "$WORK/run.digest")"
[ -n "$popup" ] || fail "the slime entry panel never opened"
# Entering starts the run with 30 s.
grep -aq '\[Slime\] the run starts with 30.00 s' "$WORK/run.log" || fail "the run did not start with 30.00 s"
# The waves fill the room: the most slimes at one digest frame.
crowd="$(awk '$2 == "monster" && $3 ~ /^OtherMon11/ && $4 == "alive" { n[$1]++ } END { m = 0; for (f in n) if (n[f] > m) m = n[f]; print m }' "$WORK/run.digest")"
[ "$crowd" -ge 100 ] || fail "only $crowd slimes stood at once"
# A time pick-up is taken.
grep -aq '\[Slime\] a time pick-up adds [1357] s' "$WORK/run.log" || fail "no time pick-up was taken"
# The result shows once, after the time is up.
ends="$(grep -ac '\[Slime\] the run ends: ' "$WORK/run.log" || true)"
[ "$ends" = 1 ] || fail "the run ended $ends times"
result="$(awk '$2 == "active" && $3 == "Canvas/SlimeDungeonResultPopup" { print $1; exit }' "$WORK/run.digest")"
[ -n "$result" ] || fail "the result panel never showed"
# The close returns to tower 0 floor 1, and the store keeps the world entered last.
"$FIXTURE" ints "$WORK/data" TowerType TowerFloor LatestOtherWorldType >"$WORK/ints" 2>/dev/null ||
  fail "the store could not be read"
read_int() { awk -v k="$1" '$1 == k { print $2 }' "$WORK/ints"; }
[ "$(read_int LatestOtherWorldType)" = 11 ] || fail "the store reads LatestOtherWorldType $(read_int LatestOtherWorldType), not 11"
[ "$(read_int TowerType)" = 0 ] && [ "$(read_int TowerFloor)" = 1 ] ||
  fail "the store reads tower $(read_int TowerType) floor $(read_int TowerFloor), not tower 0 floor 1"
back="$(awk '$1 == 5280 && $2 == "active" && $3 == "Canvas/SlimeDungeonResultPopup" { print $4 }' "$WORK/run.digest")"
[ -z "$back" ] || fail "the result panel is still open at the end"
# The floor is built again: tower 0's monsters stand awake around the new entry room and no slime
# is left. (Its boss sleeps in its room unless that room lies next to the entry room, which the
# floor's new layout decides.)
towermon="$(awk '$1 == 5280 && $2 == "monster" && $3 ~ /^TowerMon00/ && $4 == "alive"' "$WORK/run.digest" | wc -l)"
slimes="$(awk '$1 == 5280 && $2 == "monster" && $3 ~ /^Other(Mon|Boss)11/' "$WORK/run.digest" | wc -l)"
[ "$towermon" -gt 0 ] && [ "$slimes" = 0 ] ||
  fail "floor 1 was not built again: $towermon of tower 0's monsters and $slimes slimes at the end"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  prepare "$WORK/shot"
  "$GAME" --headless --skip-intro --seed 7 --frames 3820 --width 2400 --height 1080 --data-dir "$WORK/shot" "${PREPARE[@]}" \
    --input-script "$INPUT" --screenshot "$3/slime-run.png" >"$WORK/shot.log" 2>&1
  prepare "$WORK/result"
  "$GAME" --headless --skip-intro --seed 7 --frames 5220 --width 1280 --height 720 --data-dir "$WORK/result" "${PREPARE[@]}" \
    --input-script "$INPUT" --screenshot "$3/slime-result.png" >"$WORK/result.log" 2>&1
  echo "The screenshots are $3/slime-run.png and $3/slime-result.png"
fi
echo "The slime portal came, the entry panel opened at frame $popup, $crowd slimes stood at once," \
  "a time pick-up was taken, the result showed at frame $result and the player is back on tower 0 floor 1"
