#!/usr/bin/env bash
# Demon boss 1 (the Witch of the Blood Shadow) fought to her death in her realm
# (--demon-encounter 1, Mythic II) with seed 37: a data folder prepared with save_fixture's mythic
# player (level 600, every artifact at its top level, legendary pieces of the highest item level
# in every slot, percentage health potions drunk automatically) follows her and strikes her
# (tests/scripts/data/demon_boss1_kill_input.txt). In her second phase her skull turrets circle
# the player and fire their lasers in volleys; before each volley the player stops striking and
# walks (or dashes) across the lines the lasers are about to fire along, then comes back.
# Checked from the state digest: the boss starts whole, falls below half (her second phase) and
# dies while the player lives; and from the data folder: the realm's reward roll stored the miss
# counters of her drops ("DemonRewardMisses_v1_<item>", "RealTowerWeaponMisses_v1_1").
#
#   tests/scripts/demon_boss1_kill_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 15200, just before her death, and writes
# SCREENSHOT_DIR/demon-boss1-kill.png (the boss bar all but empty).
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" demon-boss1-kill
INPUT="$HERE/data/demon_boss1_kill_input.txt"
FRAMES=15360
SHOT_FRAME=15200
SCREENSHOT_DIR="${3:-}"
. "$HERE/demon_boss1_run.sh"
turrets="$(awk -v h="$HALF" '$1 > h && $2 == "active" && $3 == "SkullLaserObj(Clone)" { print $1; exit }' "$WORK/run.digest")"
[ -n "$turrets" ] || fail "no skull turret stood in the boss's second phase"
down="$(awk '$2 == "dead" { print $1; exit }' "$WORK/boss")"
[ -n "$down" ] || fail "the boss did not die: $(tail -1 "$WORK/boss")"
# The player lives through the fight: its health at the boss's death is above 0.
player="$(awk -v f="$down" '$1 == f && $2 == "health" { print $3 }' "$WORK/run.digest")"
[ -n "$player" ] && [ "${player%/*}" -gt 0 ] || fail "the player fell before the boss (health $player at frame $down)"

# The kill's reward roll, as the data folder keeps it: each of her six set pieces and her relic
# has its miss counter stored (0 after a drop, one more after a miss), and so has her weapon.
REWARDS=(203941 213941 223941 303941 313941 323941 13401)
keys=(RealTowerWeaponMisses_v1_1)
for item in "${REWARDS[@]}"; do keys+=("DemonRewardMisses_v1_$item"); done
stored="$("$FIXTURE" ints "$WORK/data" "${keys[@]}" 2>/dev/null | grep -cE '^(DemonRewardMisses|RealTowerWeaponMisses)_v1_' || true)"
[ "$stored" = "${#keys[@]}" ] || fail "the data folder holds $stored of the ${#keys[@]} reward counters of the boss's drops"

take_boss1_screenshot demon-boss1-kill
echo "Demon boss 1 fell below half her health by frame $HALF, her turrets stood by frame $turrets and she was dead by frame $down; the player lived"
