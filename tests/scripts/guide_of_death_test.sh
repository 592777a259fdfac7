#!/usr/bin/env bash
# The guide of death, the first boss of tower 11, in a headless run with seed 7: save_fixture's
# mythic player (--mythic --int TowerType:11 --int TowerFloor:1, level 600) walks the whole floor
# to the boss room (0, 0) (tests/scripts/data/guide_of_death_input.txt) and stands at its centre
# without a strike. Checked from the state digest: the player reaches the boss room, the boss is
# alive there, twelve portal lasers stand at once while it lives and their beams' sound plays,
# and the player lives.
#
#   tests/scripts/guide_of_death_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, two more runs stop at frame 2060, while the beams fire, and write
# SCREENSHOT_DIR/guide-of-death.png (1280x720) and guide-of-death-wide.png (2400x1080).
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" guide-of-death
INPUT="$HERE/data/guide_of_death_input.txt"
BOSS='TowerBoss1100(Clone)'
PORTAL='Effects/EnemyPortalLazer(Clone)'
PREPARE=(--mythic --int TowerType:11 --int TowerFloor:1)

"$FIXTURE" write "$WORK/data" "${PREPARE[@]}" >"$WORK/fixture.log" 2>&1
"$GAME" --headless --skip-intro --seed 7 --frames 2160 --player-level 600 --data-dir "$WORK/data" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

# The boss room (0, 0) spans x 3 to 19 and y 1.5 to 17.5 (rooms of 24 x 22 units).
room="$(awk '$2 == "position" && $3 > 3 && $3 < 19 && $4 > 1.5 && $4 < 17.5 { print $1; exit }' "$WORK/run.digest")"
[ -n "$room" ] || fail "the player never reached the boss room"

awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4 }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of the guide of death"
ring="$(awk -v p="$PORTAL" 'NR == FNR { if ($2 == "alive") alive[$1] = 1; next }
  $2 == "active" && $3 == p && $4 == 12 && ($1 in alive) { print $1; exit }' "$WORK/boss" "$WORK/run.digest")"
[ -n "$ring" ] || fail "twelve portal lasers never stood at once while the guide of death lived"
more="$(awk -v p="$PORTAL" '$2 == "active" && $3 == p && $4 > 12 { print $1; exit }' "$WORK/run.digest")"
[ -z "$more" ] || fail "more than twelve portal lasers at frame $more"
fired="$(awk -v r="$ring" '$1 >= r && $2 == "sound" && $4 == "EnemyPortalLazer" { print $1; exit }' "$WORK/run.digest")"
[ -n "$fired" ] || fail "the portals' beams were never heard after frame $ring"
health="$(awk '$2 == "health" { h = $3 } END { split(h, hp, "/"); print hp[1] + 0 }' "$WORK/run.digest")"
[ "$health" != 0 ] || fail "the player died"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  for size in "1280 720 guide-of-death" "2400 1080 guide-of-death-wide"; do
    read -r w h name <<<"$size"
    rm -rf "$WORK/shot"
    "$FIXTURE" write "$WORK/shot" "${PREPARE[@]}" >"$WORK/fixture-shot.log" 2>&1
    "$GAME" --headless --skip-intro --seed 7 --frames 2060 --width "$w" --height "$h" --player-level 600 \
      --data-dir "$WORK/shot" --input-script "$INPUT" --screenshot "$3/$name.png" >"$WORK/shot.log" 2>&1
    echo "The screenshot is $3/$name.png"
  done
fi
echo "The player reached the boss room by frame $room; twelve portals stood at frame $ring and fired by frame $fired"
