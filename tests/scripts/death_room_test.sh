#!/usr/bin/env bash
# The death room's three red grim reapers fought in a headless run with seed 11: a data folder
# that has beaten tower 12 (HighLevel 136: the death room at Nightmare) with a level-220
# other-world sword, a level-600 player who goes through the goddess to the room and strikes the
# reapers one after the other (tests/scripts/data/death_room_input.txt). Checked from the state
# digest: three reapers stand whole at the start, splits bring more reapers into the room while
# they fight, every reaper dies, the player lives, and the room's chest appears once all are dead.
#
#   tests/scripts/death_room_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 870, while a split reaper fights beside the
# player, and writes SCREENSHOT_DIR/death-room.png.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" death-room
INPUT="$HERE/data/death_room_input.txt"
SAVE=(--int LastClearTowerBoss:12 --int HighLevel:136 --wear 103500:220)
RUN=(--headless --skip-intro --seed 11 --player-level 600)

"$FIXTURE" write "$WORK/data" "${SAVE[@]}" >"$WORK/fixture.log" 2>&1
"$GAME" "${RUN[@]}" --frames 1800 --data-dir "$WORK/data" --input-script "$INPUT" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

# "FRAME NAME alive|dead HEALTH/MAX" of every reaper at each digest frame.
awk '$2 == "monster" && $3 ~ /^OtherBoss080[012]\(Clone\)$/ { print $1, $3, $4, $5 }' "$WORK/run.digest" >"$WORK/reapers"
[ -s "$WORK/reapers" ] || fail "the digest has no reaper"
first="$(head -1 "$WORK/reapers" | cut -d' ' -f1)"
whole="$(awk -v f="$first" '$1 == f && $3 == "alive" { split($4, hp, "/"); if (hp[1] == hp[2]) n++ } END { print n + 0 }' "$WORK/reapers")"
[ "$whole" = 3 ] || fail "$whole reapers stand whole at frame $first, not 3"
most="$(awk '$3 == "alive" { n[$1]++ } END { m = 0; for (f in n) if (n[f] > m) m = n[f]; print m }' "$WORK/reapers")"
[ "$most" -gt 3 ] || fail "no split: at most $most reapers lived at once"
last="$(tail -1 "$WORK/reapers" | cut -d' ' -f1)"
living="$(awk -v f="$last" '$1 == f && $3 == "alive"' "$WORK/reapers" | wc -l)"
[ "$living" = 0 ] || fail "$living reapers still live at frame $last"
chest="$(awk '$2 == "monster" && $3 == "SpecialTreasureChest(Clone)" { print $1; exit }' "$WORK/run.digest")"
[ -n "$chest" ] || fail "the room's chest never appeared"
read -r _ _ player < <(awk '$2 == "health"' "$WORK/run.digest" | tail -1)
[ "${player%/*}" -gt 0 ] || fail "the player fell ($player)"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  "$FIXTURE" write "$WORK/shot" "${SAVE[@]}" >"$WORK/fixture-shot.log" 2>&1
  "$GAME" "${RUN[@]}" --frames 870 --data-dir "$WORK/shot" --input-script "$INPUT" \
    --screenshot "$3/death-room.png" >"$WORK/shot.log" 2>&1
  echo "The screenshot is $3/death-room.png"
fi
echo "Splits brought up to $most living reapers at once; they all fell and the room's chest appeared at frame $chest"
