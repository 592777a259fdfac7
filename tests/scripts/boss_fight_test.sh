#!/usr/bin/env bash
# The boss of tower 0 floor 1, the fire wizard, fought in a headless run with seed 7: a fresh data
# folder prepared with --player-level 60 (a new character cannot clear the floor), the move-speed
# potion and two pets walks through the floor to the boss room
# (tests/scripts/data/boss_fight_input.txt). The boss leaves its place to meet the player, casts
# a homing fireball that bursts on the player and takes some of its health, and falls to the
# player's strikes; its death counts "KilledMonster" and opens the floor's portal, which the
# screen tells with the floor-clear toast. Checked from the state digest (the boss's monster line,
# the fireballs' active line, the player's health) and the log (the boss's kill-count line, the
# portal's opening line and the toast).
#
#   tests/scripts/boss_fight_test.sh TOWER_RPG [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, two more runs stop at frame 2040, while a fireball flies at the player, and
# at frame 2340, once the fallen boss is gone and the toast tells of the clear, and write
# SCREENSHOT_DIR/boss-fireball.png and SCREENSHOT_DIR/boss-clear.png.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_arg.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" boss-fight
INPUT="$HERE/data/boss_fight_input.txt"
. "$HERE/tower0_boss_fight.sh"

# The input's taps name their buttons, so the digest is the same at any window size of the
# phone's shape: the run draws a small window.
"$GAME" --headless --skip-intro --seed 7 --frames 2340 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the digest's boss, fireball and player lines from frame 1800:" >&2
  awk '$1 >= 1800 && (/TowerBoss/ || /EnemyFireBall/ || / position / || / health /)' "$WORK/run.digest" >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

# "FRAME alive|dead HEALTH/MAX X Y" of the boss at each digest frame.
awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4, $5, $7, $8 }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of the boss"

read -r _ state health x y < <(head -1 "$WORK/boss")
[ "$state" = alive ] && [ "$health" = 695/695 ] || fail "the boss does not start alive and whole: $state $health"
home="$x $y"
awk -v h="$home" '$2 == "alive" && ($4 " " $5) != h { found = 1 } END { exit !found }' "$WORK/boss" ||
  fail "the boss never left its place at $home"
awk '$2 == "alive" && $3 != "695/695" { found = 1 } END { exit !found }' "$WORK/boss" ||
  fail "the boss was never hurt while alive"

# A fireball flies while the boss lives.
ball="$(first_fireball "$WORK/boss" "$WORK/run.digest")"
[ -n "$ball" ] || fail "no fireball flew while the boss was alive"

# The fireball burns: while the boss is up and away from its place, the player's health falls
# from a digest at which a fireball flies to the next one. (The digest lists the active objects
# after the player's health, so a frame's fireballs are known by its next health line.)
awk -v h="$home" -v f="$ball" '$2 == "alive" && ($4 " " $5) != h && $1 > f { print $1 }' "$WORK/boss" >"$WORK/fight"
burnt="$(awk -v b="$BALL" 'NR == FNR { fight[$1] = 1; next }
  $2 == "active" && $3 == b && $4 > 0 { ball[$1] = 1 }
  $2 == "health" { split($3, hp, "/"); hp[1] += 0
    if (($1 in fight) && (prev in ball) && hp[1] < last) { print $1; exit }
    last = hp[1]; prev = $1 }' "$WORK/fight" "$WORK/run.digest")"
[ -n "$burnt" ] || fail "the fireball of frame $ball never took the player's health while the boss fought"

read -r last state health _ _ < <(tail -1 "$WORK/boss")
[ "$state" = dead ] || fail "the boss is $state ($health) at frame $last"

player="$(awk -v f="$last" '$1 == f && $2 == "health" { print $3 }' "$WORK/run.digest")"
[ -n "$player" ] && [ "${player%%/*}" -gt 0 ] || fail "the player is down at frame $last: $player"

# Its death counts the kill once, and the floor's portal opens.
check_kill_and_portal "$WORK/run.log"
count="$(sed -n "s/.*\[Boss\] $BOSS is down: \"KilledMonster\" is \([0-9]*\).*/\1/p" "$WORK/run.log")"
[ "$count" -ge 1 ] || fail "\"KilledMonster\" reads $count after the boss"
notice="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["FloorClear"]["en"])' \
  "$HERE/../../assets/text/Stage.json")"
grep -qF "[Toast] (1) $notice" "$WORK/run.log" || fail "no toast told of the clear (\"$notice\")"

if [ $# -ge 2 ]; then
  mkdir -p "$2"
  "$GAME" --headless --skip-intro --seed 7 --frames 2040 --data-dir "$WORK/shot" "${PREPARE[@]}" --input-script "$INPUT" \
    --screenshot "$2/boss-fireball.png" >"$WORK/shot.log" 2>&1
  "$GAME" --headless --skip-intro --seed 7 --frames 2340 --data-dir "$WORK/clear" "${PREPARE[@]}" --input-script "$INPUT" \
    --screenshot "$2/boss-clear.png" >"$WORK/clear.log" 2>&1
  echo "The screenshots are $2/boss-fireball.png and $2/boss-clear.png"
fi
echo "A fireball flew at frame $ball and burnt the player by frame $burnt, the boss was down by frame $last," \
  "\"KilledMonster\" reads $count; the portal is open and the toast said \"$notice\""
