#!/usr/bin/env bash
# Talking to the quest giver and accepting a quest by taps (docs/demo-blocks/questtalk.txt):
# tests/scripts/data/quest_talk_input.txt walks a new save's player into the quest giver's talk
# area, taps the talk button (the panel's screenshot at frame 215 is kept when KEEP_SCREENSHOT
# names a file), accepts the easy offer, closes the panel and taps the row-count button once
# (the HUD row's screenshot at frame 420 is kept when KEEP_ROW_SCREENSHOT names a file).
# The saved folder then holds an easy quest ("QuestType00" set) and "QuickQuestViewCnt" 2.
#
#   tests/scripts/quest_talk_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_stored_fail.sh" quest_talk

# 1. The panel opened by the talk button, before anything is accepted.
"$GAME" --headless --skip-intro --seed 7 --frames 215 --width 1280 --height 720 --data-dir "$WORK/shot" \
  --input-script "$HERE/data/quest_talk_input.txt" --screenshot "$WORK/panel.png" >"$WORK/run.log" 2>&1 ||
  fail "the run to the quest panel ended with an error"
[ -s "$WORK/panel.png" ] || fail "no screenshot of the quest panel"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/panel.png" "$KEEP_SCREENSHOT"
"$FIXTURE" ints "$WORK/shot" QuestType00 >"$WORK/ints.txt" 2>/dev/null || fail "the data folder could not be read"
grep -q "^QuestType00 [1-9]" "$WORK/ints.txt" && fail "a quest was stored before the accept"

# 2. The whole run: the accepted quest and the row count are stored.
"$GAME" --headless --skip-intro --seed 7 --frames 420 --width 1280 --height 720 --data-dir "$WORK/quest" \
  --input-script "$HERE/data/quest_talk_input.txt" --screenshot "$WORK/row.png" >"$WORK/run.log" 2>&1 ||
  fail "the quest run ended with an error"
[ -s "$WORK/row.png" ] || fail "no screenshot of the HUD row"
[ -n "${KEEP_ROW_SCREENSHOT:-}" ] && cp "$WORK/row.png" "$KEEP_ROW_SCREENSHOT"
"$FIXTURE" ints "$WORK/quest" QuestType00 QuestLevel00 QuestCurNum00 QuickQuestViewCnt >"$WORK/ints.txt" 2>/dev/null ||
  fail "the data folder could not be read"
grep -Eq "^QuestType00 [1-9]" "$WORK/ints.txt" || fail "no easy quest was accepted"
grep -qx "QuestCurNum00 0" "$WORK/ints.txt" || fail "the accepted quest does not start at 0"
grep -qx "QuickQuestViewCnt 2" "$WORK/ints.txt" || fail "the row count was not stored as 2"
echo "The talk button opened the quest panel, the easy quest was accepted and the row count stored"
