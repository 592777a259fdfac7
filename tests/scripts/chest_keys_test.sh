#!/usr/bin/env bash
# The floor chest of tower 0 floor 1 taken with the keys alone, in a headless run with seed 3 on a
# data folder prepared with save_fixture's mythic player (tests/scripts/data/chest_keys_input.txt):
# the player walks from the entry room through two rooms of monsters to the chest, the pick-up
# key (Z) opens the reward panel, Enter takes the reward ("Get All": the chest opens without being
# broken), and the pick-up key lifts what fell into the bag. Checked from the state digest (the
# panel open over the whole chest, then the chest open with its hit points left and nothing left
# lying beside it) and from the saved bag (the chest's two earrings and its bonus shoes, and no red key).
#
#   tests/scripts/chest_keys_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# One more run stops at frame 590 with the panel open at 1280 x 720; with SCREENSHOT_DIR it is kept
# as SCREENSHOT_DIR/chest-keys-panel.png.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" chest-keys
INPUT="$HERE/data/chest_keys_input.txt"
CHEST='TreasureChest00(Clone)'
RUN=(--headless --skip-intro --seed 3 --player-level 600 --width 1280 --height 720)

"$FIXTURE" write "$WORK/data" --mythic >"$WORK/fixture.log" 2>&1 || fail "the mythic folder was not written"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep '^bag ' >"$WORK/before.txt" || fail "the prepared bag could not be read"
"$GAME" "${RUN[@]}" --frames 1000 --data-dir "$WORK/data" --input-script "$INPUT" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
D="$WORK/run.digest"

# "alive|dead HP/MAX X Y" of the floor chest at FRAME.
chest() { awk -v f="$1" -v c="$CHEST" '$1 == f && $2 == "monster" && $3 == c { print $4, $5, $7, $8 }' "$D"; }
read -r state hp x y < <(chest 540) || fail "the digest has no line of the floor chest at 540"
[ "$state" = alive ] || fail "the chest is not shut when the player reaches it: $state $hp"
pos="$(awk '$1 == 540 && $2 == "position" { print $3, $4 }' "$D")"
awk -v p="$pos" -v x="$x" -v y="$y" 'BEGIN { split(p, q, " "); dx = q[1] - x; dy = q[2] - y; exit !(dx * dx + dy * dy < 4) }' ||
  fail "the player stands at $pos at 540, not beside the chest at $x $y"
# The pick-up key opened the panel over the shut chest.
grep -qx "600 active Canvas/TreasureChestPanel 1" "$D" || fail "the reward panel is not open at 600"
[ "$(chest 600 | cut -d' ' -f1)" = alive ] || fail "the chest opened before Enter"
# Enter took the reward: the chest is open, not broken (its hit points are left).
read -r state hp _ < <(chest 660)
[ "$state" = dead ] && [ "${hp%/*}" -gt 0 ] || fail "Enter did not open the chest: $state $hp"
grep -q "^660 active Canvas/TreasureChestPanel " "$D" && fail "the reward panel is still open after Enter"
# Nothing of it is left on the floor beside the chest.
left="$(awk -v x="$x" -v y="$y" '$1 == 1000 && $2 == "drop" { dx = $5 - x; dy = $6 - y; if (dx * dx + dy * dy < 9) print $3 }' "$D")"
[ -z "$left" ] || fail "items are left beside the open chest: $left"

# The saved bag holds the chest's pieces, which the prepared bag had not: its two earrings
# (320000, 321000) and the bonus shoes (221000).
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep '^bag ' >"$WORK/after.txt" || fail "the bag could not be read after the run"
for item in 320000 321000 221000; do
  had="$(awk -v i="$item" '$3 == i' "$WORK/before.txt" | wc -l)"
  has="$(awk -v i="$item" '$3 == i' "$WORK/after.txt" | wc -l)"
  [ "$has" -gt "$had" ] || fail "the bag did not gain the chest's item $item (before $had, after $has)"
done
# Opened from the panel, the chest gives no red key (12101); its evil stones are not checked, since
# the slimes on the way drop the same stone.
for item in 12101; do
  had="$(awk -v i="$item" '$3 == i { n += $4 } END { print n + 0 }' "$WORK/before.txt")"
  has="$(awk -v i="$item" '$3 == i { n += $4 } END { print n + 0 }' "$WORK/after.txt")"
  [ "$has" -le "$had" ] || fail "the chest opened from its panel gave item $item (before $had, after $has)"
done

# The panel at 1280 x 720, with the cursor on its Get button.
"$FIXTURE" write "$WORK/shot" --mythic >"$WORK/fixture-shot.log" 2>&1 || fail "the mythic folder was not written"
"$GAME" "${RUN[@]}" --frames 590 --data-dir "$WORK/shot" --input-script "$INPUT" \
  --screenshot "$WORK/panel.png" >"$WORK/shot.log" 2>&1 || fail "the screenshot run ended with an error"
[ -s "$WORK/panel.png" ] || fail "no screenshot of the panel"
if [ $# -ge 3 ]; then
  mkdir -p "$3"
  cp "$WORK/panel.png" "$3/chest-keys-panel.png"
  echo "The screenshot is $3/chest-keys-panel.png"
fi
echo "floor chest: reached at $pos, opened with Z and Enter, its earrings and shoes in the bag"
