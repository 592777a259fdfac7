#!/usr/bin/env bash
# The language panel walked by keyboard, on a data folder started in Korean:
# tests/scripts/data/language_keys_input.txt opens the menu's settings tab, opens the language
# panel with its button, walks it with the arrows onto English, picks it with Enter, opens it
# again and closes it with Escape. A screenshot is taken with the frame on English; the stored
# language is read back.
#
#   tests/scripts/language_keys_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" language-keys
INPUT="$HERE/data/language_keys_input.txt"

"$FIXTURE" write "$WORK/data" >"$WORK/fixture.log" 2>&1 || fail "the data folder could not be prepared"
cp -r "$WORK/data" "$WORK/shot-data"

# The frame on English, before Enter.
"$GAME" --headless --skip-intro --seed 7 --frames 460 --language ko --data-dir "$WORK/shot-data" --input-script "$INPUT" \
  --width 1280 --height 720 --screenshot "$WORK/panel.png" >"$WORK/shot.log" 2>&1 || fail "the screenshot run ended with an error"
[ -s "$WORK/panel.png" ] || fail "no screenshot of the panel"

"$GAME" --headless --skip-intro --seed 7 --frames 600 --language ko --data-dir "$WORK/data" --input-script "$INPUT" \
  >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
"$FIXTURE" settings "$WORK/data" >"$WORK/state.log" 2>&1 || fail "the settings could not be read"

grep -qx "settings.account.language en" "$WORK/state.log" || fail "English is not the stored language after Enter on it"
echo "The keyboard walked the language panel and picked English; the store agrees"
