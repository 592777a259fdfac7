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
SCREENSHOT_DIR="${3:-}"
. "$HERE/demon_boss1_run.sh"
read -r _ state _ < <(tail -1 "$WORK/boss")
[ "$state" = alive ] || fail "the boss is $state at the end of the run"

# Her second phase: skull turrets stand after the half, and a laser's sound plays.
turrets="$(awk -v h="$HALF" '$1 > h && $2 == "active" && $3 == "SkullLaserObj(Clone)" { print $1; exit }' "$WORK/run.digest")"
[ -n "$turrets" ] || fail "no skull turret stood after the boss fell below half (frame $HALF)"
laser="$(awk -v h="$HALF" '$1 > h && $2 == "sound" && $4 == "EnemyPortalLazer" { print $1; exit }' "$WORK/run.digest")"
[ -n "$laser" ] || fail "no skull turret's laser fired in the boss's second phase"

# The player lives through the run: its health at the last digest frame is above 0.
player="$(awk '$2 == "health" { h = $3 } END { print h }' "$WORK/run.digest")"
[ -n "$player" ] && [ "${player%/*}" -gt 0 ] || fail "the player fell (health $player at the end)"

take_boss1_screenshot demon-boss1-lasers
echo "Demon boss 1 fell below half her health by frame $HALF; her turrets stood by frame $turrets and fired by frame $laser; the player lived"
