#!/usr/bin/env bash
# A complete easy kill quest of tower 0 on a prepared data folder (docs/demo-blocks/quickrow.txt):
# tests/scripts/data/quick_quest_claim_input.txt sets the row count to 2, taps the quest's HUD row
# and claims its gold from the row's check popup. The saved folder then holds no quest at level 0
# ("QuestType00" 0), "QuickQuestViewCnt" 2 and more gold than before. A shorter run of the same
# script ends with the check popup open (kept when KEEP_SCREENSHOT names a file).
#
#   tests/scripts/quick_quest_claim_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_stored_fail.sh" quick_quest

prepare() {
  "$FIXTURE" write "$1" --int QuestType00:1 --int QuestLevel00:0 --int QuestTower00:0 --int QuestCurNum00:5 \
    --int QuestMaxNum00:5 --int QuestReward00:10000 --int QuestTowerDifficult00:0 \
    >"$WORK/fixture.log" 2>&1 || { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
}
gold() { "$FIXTURE" dump "$1" 2>/dev/null | awk '$1 == "gold" { print $2 }'; }

prepare "$WORK/data"
BEFORE="$(gold "$WORK/data")"
"$GAME" --headless --skip-intro --seed 7 --frames 400 --data-dir "$WORK/data" \
  --input-script "$HERE/data/quick_quest_claim_input.txt" >"$WORK/run.log" 2>&1 ||
  fail "the scripted run ended with an error"
"$FIXTURE" ints "$WORK/data" QuestType00 QuickQuestViewCnt >"$WORK/ints.txt" 2>/dev/null ||
  fail "the data folder could not be read"
value() { awk -v k="$1" '$1 == k { print $2 }' "$WORK/ints.txt"; }
[ "$(value QuestType00)" = "0" ] || fail "the complete quest was not claimed from its row"
[ "$(value QuickQuestViewCnt)" = "2" ] || fail "the row count was not stored as 2"
AFTER="$(gold "$WORK/data")"
[ "$AFTER" -gt "$BEFORE" ] 2>/dev/null ||
  fail "the gold did not grow ($BEFORE -> $AFTER)"

# The same start, ended while the check popup is open.
prepare "$WORK/open"
"$GAME" --headless --skip-intro --seed 7 --frames 240 --data-dir "$WORK/open" \
  --input-script "$HERE/data/quick_quest_claim_input.txt" --screenshot "$WORK/popup.png" >"$WORK/run.log" 2>&1 ||
  fail "the short run ended with an error"
[ -s "$WORK/popup.png" ] || fail "no screenshot of the check popup"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/popup.png" "$KEEP_SCREENSHOT"
"$FIXTURE" ints "$WORK/open" QuestType00 >"$WORK/ints.txt" 2>/dev/null || fail "the data folder could not be read"
[ "$(value QuestType00)" = "1" ] || fail "the quest went before its claim"
echo "ok: claimed from the row, $BEFORE -> $AFTER gold, row count 2"
