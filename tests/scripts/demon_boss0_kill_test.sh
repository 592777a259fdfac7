#!/usr/bin/env bash
# Demon boss 0 fought to its death in its realm (--demon-encounter 0, Mythic I) with seed 29: a
# data folder prepared with save_fixture's mythic player (level 600, every artifact at its top
# level, legendary pieces of the highest item level in every slot, percentage health potions
# drunk automatically) follows the boss and strikes it (tests/scripts/data/demon_boss0_kill_input.txt).
# Checked from the state digest: the boss starts whole, falls below half (its second phase) and
# dies while the player lives; and from the data folder: the realm's reward roll stored the miss
# counters of the boss's drops ("DemonRewardMisses_v1_<item>").
#
#   tests/scripts/demon_boss0_kill_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 3000, in the boss's second phase, and
# writes SCREENSHOT_DIR/demon-boss0-phase1.png (the boss in its shield ring, its three knives above it and the boss bar).
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" demon-boss0-kill
INPUT="$HERE/data/demon_boss0_kill_input.txt"
FRAMES=6600
SHOT_FRAME=3000
BOSS='RealTowerBoss0000(Clone)'
RUN=(--headless --skip-intro --seed 29 --player-level 600 --width 1280 --height 720 --demon-encounter 0)

"$FIXTURE" write "$WORK/data" --mythic >"$WORK/fixture.log" 2>&1 || fail "the mythic folder was not written"
"$GAME" "${RUN[@]}" --frames "$FRAMES" --data-dir "$WORK/data" --input-script "$INPUT" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

# "FRAME alive|dead HEALTH/MAX" of the boss at each digest frame.
awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4, $5 }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of demon boss 0"
read -r _ state health < <(head -1 "$WORK/boss")
[ "$state" = alive ] && [ "${health%/*}" = "${health#*/}" ] || fail "the boss does not start alive and whole: $state $health"
half="$(awk '$2 == "alive" { split($3, hp, "/"); if (hp[1] * 2 < hp[2] + 0) { print $1; exit } }' "$WORK/boss")"
[ -n "$half" ] || fail "the boss never fell below half its health (its second phase)"
down="$(awk '$2 == "dead" { print $1; exit }' "$WORK/boss")"
[ -n "$down" ] || fail "the boss did not die: $(tail -1 "$WORK/boss")"
# The player lives through the fight: its health at the boss's death is above 0.
player="$(awk -v f="$down" '$1 == f && $2 == "health" { print $3 }' "$WORK/run.digest")"
[ -n "$player" ] && [ "${player%/*}" -gt 0 ] || fail "the player fell before the boss (health $player at frame $down)"

# The kill's reward roll, as the data folder keeps it: each of the boss's six set pieces and its
# relic has its miss counter stored (0 after a drop, one more after a miss).
REWARDS=(203940 213940 223940 303940 313940 323940 13400)
keys=()
for item in "${REWARDS[@]}"; do keys+=("DemonRewardMisses_v1_$item"); done
stored="$("$FIXTURE" ints "$WORK/data" "${keys[@]}" 2>/dev/null | grep -c '^DemonRewardMisses_v1_' || true)"
[ "$stored" = "${#REWARDS[@]}" ] || fail "the data folder holds $stored of the ${#REWARDS[@]} reward counters of the boss's drops"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  "$FIXTURE" write "$WORK/shot" --mythic >"$WORK/fixture-shot.log" 2>&1
  "$GAME" "${RUN[@]}" --frames "$SHOT_FRAME" --data-dir "$WORK/shot" --input-script "$INPUT" \
    --screenshot "$3/demon-boss0-phase1.png" >"$WORK/shot.log" 2>&1
  echo "The screenshot is $3/demon-boss0-phase1.png"
fi
echo "Demon boss 0 fell below half its health by frame $half and was dead by frame $down; the player lived"
