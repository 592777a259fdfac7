#!/usr/bin/env bash
# The quest and goddess panels driven by keys alone (docs/demo-blocks/navchest.txt).
# tests/scripts/data/nav_quest_keys_input.txt walks a new save's player to the quest giver,
# talks and accepts the easy offer with Enter: the saved folder then holds an easy quest
# ("QuestType00" set); its screenshot at frame 215 shows the cursor's frame around the easy
# offer's Accept button (kept when KEEP_SCREENSHOT names a file).
# tests/scripts/data/nav_goddess_keys_input.txt (tower 12 beaten, "HighLevel" 136) chooses the
# stone dungeon, raises its difficulty and travels there with the keys: "MoveStoneBtDif" 1 and
# "LatestOtherWorldType" 6 are stored.
#
#   tests/scripts/nav_panel_keys_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_stored_fail.sh" nav_panel_keys

# 1. The quest panel: the cursor on the easy offer, then the accept.
"$GAME" --headless --skip-intro --seed 7 --frames 215 --width 1280 --height 720 --data-dir "$WORK/shot" \
  --input-script "$HERE/data/nav_quest_keys_input.txt" --screenshot "$WORK/quest.png" >"$WORK/run.log" 2>&1 ||
  fail "the run to the quest panel ended with an error"
[ -s "$WORK/quest.png" ] || fail "no screenshot of the quest panel"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/quest.png" "$KEEP_SCREENSHOT"
"$GAME" --headless --skip-intro --seed 7 --frames 320 --data-dir "$WORK/quest" \
  --input-script "$HERE/data/nav_quest_keys_input.txt" >"$WORK/run.log" 2>&1 || fail "the quest run ended with an error"
"$FIXTURE" ints "$WORK/quest" QuestType00 >"$WORK/ints.txt" 2>/dev/null || fail "the data folder could not be read"
grep -Eq "^QuestType00 [1-9]" "$WORK/ints.txt" || fail "no easy quest was accepted"

# 2. The goddess panel: the stone dungeon at its higher difficulty.
"$FIXTURE" write "$WORK/goddess" --int LastClearTowerBoss:12 --int HighLevel:136 >"$WORK/fixture.log" 2>&1 ||
  { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
"$GAME" --headless --skip-intro --seed 11 --frames 560 --data-dir "$WORK/goddess" \
  --input-script "$HERE/data/nav_goddess_keys_input.txt" >"$WORK/run.log" 2>&1 || fail "the goddess run ended with an error"
"$FIXTURE" ints "$WORK/goddess" MoveStoneBtDif LatestOtherWorldType >"$WORK/ints.txt" 2>/dev/null ||
  fail "the data folder could not be read"
grep -qx "MoveStoneBtDif 1" "$WORK/ints.txt" || fail "the difficulty was not raised"
grep -qx "LatestOtherWorldType 6" "$WORK/ints.txt" || fail "the player did not travel to the stone dungeon"
echo "Keys alone accepted the easy quest and sent the player to the stone dungeon at the higher difficulty"
