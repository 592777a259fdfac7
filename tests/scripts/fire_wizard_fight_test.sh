#!/usr/bin/env bash
# The fire wizard, the first boss of tower 0, fought in a headless run with seed 7: the player of
# the boss fight (--player-level 60, the move-speed potion and two pets) walks the same way to
# the boss room (tests/scripts/data/fire_wizard_fight_input.txt), waits while the wizard comes and
# casts its homing fireballs, which burst on the player and take some of its health, then strikes
# the wizard until it falls; the kill is counted and the floor's portal opens. Checked from the
# state digest (the boss's line, the fireballs' active lines, the player's health) and the log.
#
#   tests/scripts/fire_wizard_fight_test.sh TOWER_RPG [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 2030, while a fireball flies at the player, and
# writes SCREENSHOT_DIR/fire-wizard.png.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_arg.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" fire-wizard
INPUT="$HERE/data/fire_wizard_fight_input.txt"
. "$HERE/tower0_boss_fight.sh"

"$GAME" --headless --skip-intro --seed 7 --frames 2400 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the digest's boss, fireball and player lines from frame 1900:" >&2
  awk '$1 >= 1900 && (/TowerBoss/ || /EnemyFireBall/ || / position / || / health /)' "$WORK/run.digest" >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

# "FRAME alive|dead HEALTH/MAX" of the boss at each digest frame.
awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4, $5 }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of the boss"
read -r _ state health < <(head -1 "$WORK/boss")
[ "$state" = alive ] || fail "the boss does not start alive: $state $health"

# A fireball flies while the boss lives, and the player's health falls by the next digest.
ball="$(first_fireball "$WORK/boss" "$WORK/run.digest")"
[ -n "$ball" ] || fail "no fireball flew while the boss was alive"
burnt="$(awk -v f="$ball" '$2 == "health" { split($3, hp, "/"); if ($1 == f) at = hp[1] + 0;
  else if ($1 > f && at != "" && hp[1] + 0 < at) { print $1; exit } }' "$WORK/run.digest")"
[ -n "$burnt" ] || fail "the fireball of frame $ball never took the player's health"

read -r last state health < <(tail -1 "$WORK/boss")
[ "$state" = dead ] || fail "the boss is $state ($health) at frame $last"
check_kill_and_portal "$WORK/run.log"

if [ $# -ge 2 ]; then
  mkdir -p "$2"
  "$GAME" --headless --skip-intro --seed 7 --frames 2030 --data-dir "$WORK/shot" "${PREPARE[@]}" --input-script "$INPUT" \
    --screenshot "$2/fire-wizard.png" >"$WORK/shot.log" 2>&1
  echo "The screenshot is $2/fire-wizard.png"
fi
echo "A fireball flew at frame $ball and burnt the player by frame $burnt; the wizard was down by frame $last;" \
  "the portal is open"
