#!/usr/bin/env bash
# The special-portal chances and the option info box played headless: the pointer rests on the
# map title of a fresh game (its screenshot shows the chance panel's lines under the map box),
# and on a prepared data folder (a legendary sword with the special option Over Critical in the
# bag) a press held on that option's row of its popup shows the detail box with the option's
# name in orange (tests/scripts/data/effects_panels_input.txt). Each is checked at 1280x720 and
# 2400x1080 by the colours of the panel's text and the box's title in their places.
#
#   tests/scripts/effects_panels_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" effects-panels
INPUT="$HERE/data/effects_panels_input.txt"
SHARE="$HERE/png_colour_share.py"

"$FIXTURE" write "$WORK/data" >"$WORK/fixture.log" 2>&1 || fail "the data folder could not be prepared"

for size in "1280 720" "2400 1080"; do
  set -- $size
  tag="$1x$2"
  # The chances: the panel's off-white lines in the right fifth of the screen, below the map.
  rm -rf "$WORK/hover-data" && mkdir "$WORK/hover-data"
  "$GAME" --headless --skip-intro --seed 5 --frames 200 --width "$1" --height "$2" --data-dir "$WORK/hover-data" \
    --input-script "$INPUT" --screenshot "$WORK/hover-$tag.png" >"$WORK/hover-$tag.log" 2>&1 \
    || fail "the hover run at $tag ended with an error"
  lines=$(python3 "$SHARE" "$WORK/hover-$tag.png" F0ECDD 0.75 0.3 1.0 0.6)
  [ "$lines" -gt 200 ] || fail "no chance panel under the map box at $tag ($lines pixels of its text)"
  # Moved off: the panel is gone (the frame after the move away).
  rm -rf "$WORK/away-data" && mkdir "$WORK/away-data"
  "$GAME" --headless --skip-intro --seed 5 --frames 240 --width "$1" --height "$2" --data-dir "$WORK/away-data" \
    --input-script "$INPUT" --screenshot "$WORK/away-$tag.png" >"$WORK/away-$tag.log" 2>&1 \
    || fail "the run moving away at $tag ended with an error"
  left=$(python3 "$SHARE" "$WORK/away-$tag.png" F0ECDD 0.75 0.3 1.0 0.6)
  [ "$left" -lt $((lines / 4)) ] || fail "the chance panel stays after the pointer left at $tag"
done

# The option box: the popup's scale follows the screen, so the 1280x720 tap on the bag's first
# cell is played at that size.
cp -r "$WORK/data" "$WORK/press-data"
"$GAME" --headless --skip-intro --seed 5 --frames 430 --width 1280 --height 720 --data-dir "$WORK/press-data" \
  --input-script "$INPUT" --screenshot "$WORK/press.png" >"$WORK/press.log" 2>&1 \
  || fail "the press run ended with an error"
title=$(python3 "$SHARE" "$WORK/press.png" FFB347 0.54 0.42 0.66 0.47)
[ "$title" -gt 100 ] || fail "no option box title above the pressed row ($title orange pixels)"
echo "The chance panel showed on hovering the map title and hid after; the held row showed its option box"
