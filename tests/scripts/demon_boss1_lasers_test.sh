#!/usr/bin/env bash
# Demon boss 1 (the Witch of the Blood Shadow) fought into her second phase in her realm
# (--demon-encounter 1) with seed 37: a data folder prepared with save_fixture's mythic player
# (level 600, every artifact at its top level, legendary pieces of the highest item level in every
# slot, percentage health potions drunk automatically) follows her and strikes her
# (tests/scripts/data/demon_boss1_lasers_input.txt). Checked from the state digest: the boss starts
# whole and falls below half (her second phase); after that her skull turrets stand and their
# lasers fire, and the player lives to the end of the run.
#
#   tests/scripts/demon_boss1_lasers_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 5650 and writes
# SCREENSHOT_DIR/demon-boss1-lasers.png (a skull turret's laser across the boss and the player, the
# boss bar below half).
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" demon-boss1-lasers
INPUT="$HERE/data/demon_boss1_lasers_input.txt"
FRAMES=5760
SHOT_FRAME=5650
BOSS='RealTowerBoss0100(Clone)'
RUN=(--headless --skip-intro --seed 37 --player-level 600 --width 1280 --height 720 --demon-encounter 1)

"$FIXTURE" write "$WORK/data" --mythic >"$WORK/fixture.log" 2>&1 || fail "the mythic folder was not written"
"$GAME" "${RUN[@]}" --frames "$FRAMES" --data-dir "$WORK/data" --input-script "$INPUT" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

# "FRAME alive|dead HEALTH/MAX" of the boss at each digest frame.
awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4, $5 }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of demon boss 1"
read -r _ state health < <(head -1 "$WORK/boss")
[ "$state" = alive ] && [ "${health%/*}" = "${health#*/}" ] || fail "the boss does not start alive and whole: $state $health"
half="$(awk '$2 == "alive" { split($3, hp, "/"); if (hp[1] * 2 < hp[2] + 0) { print $1; exit } }' "$WORK/boss")"
[ -n "$half" ] || fail "the boss never fell below half her health (her second phase)"
read -r _ state _ < <(tail -1 "$WORK/boss")
[ "$state" = alive ] || fail "the boss is $state at the end of the run"

# Her second phase: skull turrets stand after the half, and a laser's sound plays.
turrets="$(awk -v h="$half" '$1 > h && $2 == "active" && $3 == "SkullLaserObj(Clone)" { print $1; exit }' "$WORK/run.digest")"
[ -n "$turrets" ] || fail "no skull turret stood after the boss fell below half (frame $half)"
laser="$(awk -v h="$half" '$1 > h && $2 == "sound" && $4 == "EnemyPortalLazer" { print $1; exit }' "$WORK/run.digest")"
[ -n "$laser" ] || fail "no skull turret's laser fired in the boss's second phase"

# The player lives through the run: its health at the last digest frame is above 0.
player="$(awk '$2 == "health" { h = $3 } END { print h }' "$WORK/run.digest")"
[ -n "$player" ] && [ "${player%/*}" -gt 0 ] || fail "the player fell (health $player at the end)"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  "$FIXTURE" write "$WORK/shot" --mythic >"$WORK/fixture-shot.log" 2>&1
  "$GAME" "${RUN[@]}" --frames "$SHOT_FRAME" --data-dir "$WORK/shot" --input-script "$INPUT" \
    --screenshot "$3/demon-boss1-lasers.png" >"$WORK/shot.log" 2>&1
  echo "The screenshot is $3/demon-boss1-lasers.png"
fi
echo "Demon boss 1 fell below half her health by frame $half; her turrets stood by frame $turrets and fired by frame $laser; the player lived"
