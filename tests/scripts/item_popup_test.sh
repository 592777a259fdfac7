#!/usr/bin/env bash
# The item detail popup played from the menu's inventory tab, on a prepared data folder (a worn
# unique sword and a plain second one; a legendary sword, potions and stones in the bag): the
# first run stops with the legendary's popup open beside the worn sword and takes its screenshot;
# the second plays tests/scripts/data/item_popup_input.txt to its end (equip, unequip, use, drop,
# lock), and the saved bag and equipment are read back.
#
#   tests/scripts/item_popup_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" item-popup
INPUT="$HERE/data/item_popup_input.txt"

# fail shows the tail of every log: the fixture's, the runs' and the folder read back after the
# run (state.log).
"$FIXTURE" write "$WORK/data" >"$WORK/fixture.log" 2>&1 || fail "the data folder could not be prepared"
cp -r "$WORK/data" "$WORK/shot-data"

# The popup open on the legendary sword, the worn unique sword beside it.
"$GAME" --headless --skip-intro --seed 5 --frames 290 --data-dir "$WORK/shot-data" --input-script "$INPUT" \
  --screenshot "$WORK/popup.png" >"$WORK/shot.log" 2>&1 || fail "the screenshot run ended with an error"
[ -s "$WORK/popup.png" ] || fail "no screenshot of the open popup"

"$GAME" --headless --skip-intro --seed 5 --frames 640 --data-dir "$WORK/data" --input-script "$INPUT" \
  >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^(bag|worn|gold) ' >"$WORK/state.log" || fail "the data folder could not be read"

has() { grep -qx "$1" "$WORK/state.log" || fail "$2"; }
lacks() { ! grep -qE "$1" "$WORK/state.log" || fail "$2"; }
has "worn 1 103000 25 0" "the legendary sword is not worn in Weapon0"
lacks '^worn 2 ' "Weapon1 still holds a sword after its unequip"
has "bag 0 102000 1 30 1" "the unique sword is not back in the bag, locked, in the legendary's place"
has "bag 1 20000 2 0 0" "the potions do not read 2 after one was drunk"
has "bag 2 100000 1 0 0" "the unequipped plain sword is not in the bag"
lacks '^bag [0-9]+ 12000 ' "the reinforce stones are still in the bag after the drop"
echo "The popup run equipped, unequipped, drank, dropped and locked; the saved bag and equipment agree"
