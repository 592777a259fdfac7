#!/usr/bin/env bash
# The settings screen changed through its rows on fresh data folders, once by keyboard
# (tests/golden/prepared/settingsscreen-input.txt) and once by the pad's d-pad and south button
# (tests/scripts/data/settings_pad_input.txt): the menu's settings tab, the drop alert's
# unique-items chip switched on, the display tab's frame rate set to 30, Escape and the
# question's yes. The store then holds "settings.gameplay.drop_alert" 7 and
# "settings.display.frame_rate" 30; before, it holds neither. A screenshot shows the question
# over the display tab (frame 800 of the keyboard run, 780 of the pad run).
#
#   tests/scripts/settings_screen_test.sh TOWER_RPG SAVE_FIXTURE
#
# With KEEP_SCREENSHOTS naming a folder, the screenshots are copied there.
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" settings-screen

# play NAME INPUT SHOT: the two runs of INPUT on a fresh folder (the first one ends with a
# screenshot at frame SHOT) and the checks of its store.
play() {
  local name="$1" input="$2" shot="$3"
  "$FIXTURE" write "$WORK/$name" >"$WORK/$name-fixture.log" 2>&1 || fail "$name: the data folder could not be prepared"
  "$FIXTURE" settings "$WORK/$name" >"$WORK/$name-before.log" 2>&1 || fail "$name: the settings could not be read before the run"
  ! grep -qx "settings.gameplay.drop_alert 7" "$WORK/$name-before.log" || fail "$name: the fresh folder already holds drop alert 7"
  ! grep -qx "settings.display.frame_rate 30" "$WORK/$name-before.log" || fail "$name: the fresh folder already holds frame rate 30"
  cp -r "$WORK/$name" "$WORK/$name-shot"

  # The question over the display tab, before its answer.
  "$GAME" --headless --skip-intro --seed 7 --frames "$shot" --data-dir "$WORK/$name-shot" --input-script "$input" \
    --width 1280 --height 720 --screenshot "$WORK/$name.png" >"$WORK/$name-shot.log" 2>&1 ||
    fail "$name: the screenshot run ended with an error"
  [ -s "$WORK/$name.png" ] || fail "$name: no screenshot of the question"
  if [ -n "${KEEP_SCREENSHOTS:-}" ]; then cp "$WORK/$name.png" "$KEEP_SCREENSHOTS/"; fi

  "$GAME" --headless --skip-intro --seed 7 --frames 900 --data-dir "$WORK/$name" --input-script "$input" \
    >"$WORK/$name-run.log" 2>&1 || fail "$name: the scripted run ended with an error"
  ! grep -q "found no UI object" "$WORK/$name-run.log" || fail "$name: a scripted tap found no UI object"
  "$FIXTURE" settings "$WORK/$name" >"$WORK/$name-after.log" 2>&1 || fail "$name: the settings could not be read after the run"
  grep -qx "settings.gameplay.drop_alert 7" "$WORK/$name-after.log" ||
    fail "$name: the drop alert is stored as '$(grep '^settings.gameplay.drop_alert ' "$WORK/$name-after.log" || echo none)', not 7"
  grep -qx "settings.display.frame_rate 30" "$WORK/$name-after.log" ||
    fail "$name: the frame rate is stored as '$(grep '^settings.display.frame_rate ' "$WORK/$name-after.log" || echo none)', not 30"
}

play keys "$HERE/../golden/prepared/settingsscreen-input.txt" 800
play pad "$HERE/data/settings_pad_input.txt" 780
echo "By keyboard and by pad the settings screen kept the drop alert 7 and the frame rate 30 after its question's yes"
