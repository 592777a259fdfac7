#!/usr/bin/env bash
# The floor chest of tower 0 floor 1 broken by hits, in a headless run with seed 3 on a data folder
# prepared with save_fixture's mythic player (tests/scripts/data/chest_hits_input.txt): the player
# walks to the chest, clears its room's crowd, strikes the chest until its 250 points are gone and
# lifts what falls. Checked from the state digest (the chest shut on arrival, worn down by the
# strikes with its panel never open, broken with no point left, a red key and the evil stones
# beside it the moment it breaks, nothing of it left lying at the end) and from the saved bag (one
# red key more, the four stone stacks, the chest's earrings and its bonus shoes).
#
#   tests/scripts/chest_hits_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# Two more runs stop at frame 7790, just after the chest broke, at 1280 x 720 and 2400 x 1080;
# with SCREENSHOT_DIR they are kept as SCREENSHOT_DIR/chest-hits-1280.png and chest-hits-2400.png.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" chest-hits
INPUT="$HERE/data/chest_hits_input.txt"
CHEST='TreasureChest00(Clone)'
FRAMES=11520
RUN=(--headless --skip-intro --seed 3 --player-level 600 --width 1280 --height 720)

"$FIXTURE" write "$WORK/data" --mythic >"$WORK/fixture.log" 2>&1 || fail "the mythic folder was not written"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep '^bag ' >"$WORK/before.txt" || fail "the prepared bag could not be read"
"$GAME" "${RUN[@]}" --frames "$FRAMES" --data-dir "$WORK/data" --input-script "$INPUT" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
D="$WORK/run.digest"

# "alive|dead HP/MAX X Y" of the floor chest at FRAME.
chest() { awk -v f="$1" -v c="$CHEST" '$1 == f && $2 == "monster" && $3 == c { print $4, $5, $7, $8 }' "$D"; }
read -r state hp x y < <(chest 540) || fail "the digest has no line of the floor chest at 540"
[ "$state" = alive ] || fail "the chest is not shut when the player reaches it: $state $hp"
# The frame of the first digest line that shows it broken.
broke="$(awk -v c="$CHEST" '$2 == "monster" && $3 == c && $4 == "dead" { print $1; exit }' "$D")"
[ -n "$broke" ] || fail "the chest never broke (last seen: $(awk -v c="$CHEST" '$2 == "monster" && $3 == c' "$D" | tail -1))"
read -r state hp _ < <(chest "$broke")
[ "$hp" = "0/250" ] || fail "the chest opened with points left ($hp at $broke): it was not broken by hits"
# Worn down strike by strike: some digest line between arrival and the break shows it half spent.
awk -v c="$CHEST" -v b="$broke" '$1 < b && $2 == "monster" && $3 == c && $4 == "alive" { split($5, h, "/"); if (h[1] > 50 && h[1] < 200) found = 1 }
  END { exit !found }' "$D" || fail "no digest line shows the chest worn part of the way down"
# The reward panel never opened: the hits alone broke it.
grep -q " active Canvas/TreasureChestPanel 1$" "$D" && fail "the reward panel opened during the run"
# What fell beside it the moment it broke: the red key and the four evil-stone stacks.
beside() { awk -v f="$broke" -v x="$x" -v y="$y" -v i="$1" '$1 == f && $2 == "drop" && $3 == i { dx = $5 - x; dy = $6 - y; if (dx * dx + dy * dy < 9) n++ } END { print n + 0 }' "$D"; }
[ "$(beside RedKey)" = 1 ] || fail "$(beside RedKey) red keys lie beside the broken chest at $broke, not one"
[ "$(beside EvilStone00)" -ge 4 ] || fail "only $(beside EvilStone00) evil stones lie beside the broken chest at $broke"
# Nothing of it is left on the floor beside the chest at the end.
left="$(awk -v f="$FRAMES" -v x="$x" -v y="$y" '$1 == f && $2 == "drop" { dx = $5 - x; dy = $6 - y; if (dx * dx + dy * dy < 9) print $3 }' "$D")"
[ -z "$left" ] || fail "items are left beside the broken chest: $left"

# The saved bag: one red key (12101) more, at least 2 + 2 + 1 + 1 more evil stones (10200), the
# chest's two earrings (320000, 321000) and its bonus shoes (221000).
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep '^bag ' >"$WORK/after.txt" || fail "the bag could not be read after the run"
units() { awk -v i="$2" '$3 == i { n += $4 } END { print n + 0 }' "$1"; }
keys=$(($(units "$WORK/after.txt" 12101) - $(units "$WORK/before.txt" 12101)))
[ "$keys" = 1 ] || fail "the bag gained $keys red keys, not one"
stones=$(($(units "$WORK/after.txt" 10200) - $(units "$WORK/before.txt" 10200)))
[ "$stones" -ge 6 ] || fail "the bag gained only $stones evil stones"
for item in 320000 321000 221000; do
  had="$(awk -v i="$item" '$3 == i' "$WORK/before.txt" | wc -l)"
  has="$(awk -v i="$item" '$3 == i' "$WORK/after.txt" | wc -l)"
  [ "$has" -gt "$had" ] || fail "the bag did not gain the chest's item $item (before $had, after $has)"
done

# The broken chest with the red key beside it, at both window shapes.
for size in 1280x720 2400x1080; do
  "$FIXTURE" write "$WORK/shot-$size" --mythic >"$WORK/fixture-shot.log" 2>&1 || fail "the mythic folder was not written"
  "$GAME" "${RUN[@]}" --width "${size%x*}" --height "${size#*x}" --frames 7790 --data-dir "$WORK/shot-$size" \
    --input-script "$INPUT" --screenshot "$WORK/broken-$size.png" >"$WORK/shot.log" 2>&1 ||
    fail "the screenshot run at $size ended with an error"
  [ -s "$WORK/broken-$size.png" ] || fail "no screenshot of the broken chest at $size"
  if [ $# -ge 3 ]; then
    mkdir -p "$3"
    cp "$WORK/broken-$size.png" "$3/chest-hits-${size%x*}.png"
  fi
done
echo "floor chest: broken by hits at frame $broke, a red key and $stones evil stones into the bag"
