#!/usr/bin/env bash
# The inventory walked by keyboard alone, on a prepared data folder (a worn unique sword; a
# legendary sword, potions and stones in the bag): tests/scripts/data/inventory_keys_input.txt
# opens the menu, steps to the inventory, moves the cursor with the arrows onto the legendary
# sword, opens its popup and equips it with Enter, and presses E. A screenshot is taken with the
# cursor on the grid (tests/navigation/inventory_cursor_frame_test.cpp checks the frame's
# pixels); the saved equipment is read back.
#
#   tests/scripts/inventory_keys_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" inventory-keys
INPUT="$HERE/data/inventory_keys_input.txt"

# fail shows the tail of every log: the fixture's, the runs' and the folder read back after the
# run (state.log).
"$FIXTURE" write "$WORK/data" >"$WORK/fixture.log" 2>&1 || fail "the data folder could not be prepared"
cp -r "$WORK/data" "$WORK/shot-data"

# The cursor on the grid after the arrows, before Enter.
"$GAME" --headless --skip-intro --seed 5 --frames 360 --data-dir "$WORK/shot-data" --input-script "$INPUT" \
  --width 1280 --height 720 --screenshot "$WORK/cursor.png" >"$WORK/shot.log" 2>&1 || fail "the screenshot run ended with an error"
[ -s "$WORK/cursor.png" ] || fail "no screenshot of the cursor"

"$GAME" --headless --skip-intro --seed 5 --frames 540 --data-dir "$WORK/data" --input-script "$INPUT" \
  >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^(bag|worn) ' >"$WORK/state.log" || fail "the data folder could not be read"

grep -qx "worn 1 103000 25 0" "$WORK/state.log" || fail "the legendary sword is not worn in Weapon0 after Enter on its popup"
grep -qE '^bag [0-9]+ 102000 1 30 ' "$WORK/state.log" || fail "the unique sword did not go back to the bag"
echo "The keyboard walked the grid and equipped the legendary sword; the save agrees"
