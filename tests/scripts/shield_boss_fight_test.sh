#!/usr/bin/env bash
# The storm mage, the first boss of tower 1, fought in a headless run with seed 7: a data folder
# put on tower 1's first floor (save_fixture --int TowerType:1 --int TowerFloor:1), a player of
# level 60 with the move-speed potion and two pets walks to the boss room
# (tests/scripts/data/shield_boss_fight_input.txt), waits while the mage swings its fans of bolts
# and calls down its lightning storm (more than nine bolts at once), is hurt by them, then strikes
# the mage until it falls; the kill is counted and the floor's portal opens. Checked from the
# state digest (the boss's line, the bolts' active lines, the player's health) and the log.
#
#   tests/scripts/shield_boss_fight_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 3660, during the storm, and writes
# SCREENSHOT_DIR/storm-mage.png (the range marker, the bolts and the mage above the player).
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" shield-boss
INPUT="$HERE/data/shield_boss_fight_input.txt"
PREPARE=(--player-level 60 --start-buff 0 --own-pets TornadoFairy,LittleRudolph)
BOSS='TowerBoss0100(Clone)'
BOLT='Effects/EnemyLightning(Clone)'

"$FIXTURE" write "$WORK/data" --int TowerType:1 --int TowerFloor:1 >"$WORK/fixture.log" 2>&1
"$GAME" --headless --skip-intro --seed 7 --frames 4300 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the digest's boss, bolt and player lines from frame 1700:" >&2
  awk '$1 >= 1700 && (/TowerBoss01/ || /EnemyLightning/ || / position / || / health /)' "$WORK/run.digest" >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

# "FRAME alive|dead HEALTH/MAX" of the boss at each digest frame.
awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4, $5 }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of the storm mage"
read -r _ state health < <(head -1 "$WORK/boss")
[ "$state" = alive ] || fail "the storm mage does not start alive: $state $health"

# The bolts while the mage lives: a swing's fan (up to nine) and the storm (more than nine).
awk -v b="$BOLT" 'NR == FNR { if ($2 == "alive") alive[$1] = 1; next }
  $2 == "active" && $3 == b && ($1 in alive) { print $1, $4 }' "$WORK/boss" "$WORK/run.digest" >"$WORK/bolts"
swing="$(awk '$2 > 0 { print $1; exit }' "$WORK/bolts")"
storm="$(awk '$2 > 9 { print $1; exit }' "$WORK/bolts")"
[ -n "$swing" ] || fail "no bolt fell while the storm mage was alive"
[ -n "$storm" ] || fail "no lightning storm (more than nine bolts at once) while the storm mage was alive"

# The bolts hurt: the player's health falls between the first bolt and the storm's end.
hurt="$(awk -v f="$swing" -v s="$storm" '$2 == "health" { split($3, hp, "/"); hp[1] += 0
  if ($1 == f) at = hp[1]; else if ($1 > f && $1 <= s + 120 && at != "" && hp[1] < at) { print $1; exit } }' "$WORK/run.digest")"
[ -n "$hurt" ] || fail "the bolts of frames $swing to $storm never took the player's health"

read -r last state health < <(tail -1 "$WORK/boss")
[ "$state" = dead ] || fail "the storm mage is $state ($health) at frame $last"
kills="$(grep -c "\[Boss\] $BOSS is down: \"KilledMonster\" is " "$WORK/run.log" || true)"
[ "$kills" = 1 ] || fail "the storm mage's kill was counted $kills times"
grep -q '\[Portal\] .*: the floor is clear, its portal is open' "$WORK/run.log" || fail "the floor's portal did not open"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  "$FIXTURE" write "$WORK/shot" --int TowerType:1 --int TowerFloor:1 >"$WORK/fixture-shot.log" 2>&1
  "$GAME" --headless --skip-intro --seed 7 --frames 3660 --data-dir "$WORK/shot" "${PREPARE[@]}" --input-script "$INPUT" \
    --screenshot "$3/storm-mage.png" >"$WORK/shot.log" 2>&1
  echo "The screenshot is $3/storm-mage.png"
fi
echo "Bolts fell from frame $swing, the storm at frame $storm hurt the player by frame $hurt;" \
  "the storm mage was down by frame $last; the portal is open"
