#!/usr/bin/env bash
# An accepted easy kill quest of tower 0 on a prepared data folder, with the player 14 experience
# points short of level 2 (docs/demo-blocks/quests.txt): tests/scripts/data/quest_kills_input.txt
# fights the monsters of cell (1, 2) at the entry room's passage. The saved folder then counts
# the kills under "QuestCurNum00", the player is level 2, the level-up lesson is open on the last
# frame (kept when KEEP_SCREENSHOT names a file) and its "Tut_Done_520" stays unset, since that
# lesson may come again. A fresh data folder's first start puts three first-tier HP and MP
# potions in the bag.
#
#   tests/scripts/quest_kills_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_stored_fail.sh" quest_kills

"$FIXTURE" write "$WORK/data" --int QuestType00:1 --int QuestLevel00:0 --int QuestTower00:0 --int QuestCurNum00:0 \
  --int QuestMaxNum00:400 --int QuestReward00:10000 --int QuestTowerDifficult00:0 --string CurExpsStr:220 \
  >"$WORK/fixture.log" 2>&1 || { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
"$GAME" --headless --skip-intro --seed 7 --frames 600 --data-dir "$WORK/data" --input-script "$HERE/data/quest_kills_input.txt" \
  --state-digest "$WORK/run.digest" --screenshot "$WORK/lesson.png" >"$WORK/run.log" 2>&1 ||
  fail "the scripted run ended with an error"
[ -s "$WORK/lesson.png" ] || fail "no screenshot of the lesson"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/lesson.png" "$KEEP_SCREENSHOT"
"$FIXTURE" ints "$WORK/data" QuestCurNum00 QuestType00 PlayerLevel Tut_Booted Tut_Done_520 >"$WORK/ints.txt" 2>/dev/null ||
  fail "the data folder could not be read"
value() { awk -v k="$1" '$1 == k { print $2 }' "$WORK/ints.txt"; }

[ "$(value QuestType00)" = "1" ] || fail "the kill quest is gone"
[ "${VALUE:=$(value QuestCurNum00)}" -gt 0 ] 2>/dev/null || fail "no kill was counted into QuestCurNum00"
[ "$(value PlayerLevel)" = "2" ] || fail "the player did not reach level 2"
[ "$(value Tut_Booted)" = "1" ] || fail "the tutorial did not boot"
[ "$(value Tut_Done_520)" != "1" ] || fail "the level-up lesson was marked completed"
grep -q "^600 active TutorialLessonModal 1$" "$WORK/run.digest" || fail "the level-up lesson is not open on the last frame"

# A fresh data folder (the fixture's is a device that has played before): the start of play
# gives the first-tier potions.
"$GAME" --headless --skip-intro --seed 7 --frames 200 --data-dir "$WORK/fresh" --input-script "$HERE/data/quest_kills_input.txt" \
  >"$WORK/run.log" 2>&1 || fail "the fresh run ended with an error"
"$FIXTURE" dump "$WORK/fresh" 2>/dev/null >"$WORK/fresh.txt" || fail "the fresh data folder could not be read"
grep -qE '^bag [0-9]+ 20000 3( |$)' "$WORK/fresh.txt" || { cat "$WORK/fresh.txt" >&2; fail "no three starter HP potions"; }
grep -qE '^bag [0-9]+ 20100 3( |$)' "$WORK/fresh.txt" || { cat "$WORK/fresh.txt" >&2; fail "no three starter MP potions"; }
echo "ok: $VALUE kills counted, level 2, the lesson open"
