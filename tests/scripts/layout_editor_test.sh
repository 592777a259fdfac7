#!/usr/bin/env bash
# The controls' editors in pixels and in the stores:
# - a phone (--platform mobile, 1280 x 720) opens the layout editor from the menu's settings
#   tab, drags the attack button, makes the buttons large, picks the third preset and confirms
#   (tests/scripts/data/layout_editor_input.txt): the last frame shows the HUD's red attack
#   button at that preset's place (-174, 149) from the lower right, where the first layout has
#   none; a second start on the same folder
#   (tests/scripts/data/layout_kept_input.txt) shows it there again;
# - a desktop walks the key popup with the arrows to weapon skill 1, rebinds it with Enter and K
#   and confirms with Ok (tests/scripts/data/key_popup_keys_input.txt): the plain preferences
#   hold K for "KeyQV2";
# - a folder with an item in the second equipment preset switches to it with C: the top bar's
#   quick preset button reads "Preset 2".
# The screenshots are kept when KEEP_SCREENSHOTS names a folder.
#
#   tests/scripts/layout_editor_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" layout-editor

play() {
  local dir="$1" shot="$2" script="$3" frames="$4"
  shift 4
  "$GAME" --headless --skip-intro --seed 1 --frames "$frames" --width 1280 --height 720 --data-dir "$dir" \
    --input-script "$script" --screenshot "$shot" "$@" >"$shot.log" 2>&1 ||
    fail "the run for $shot ended with an error"
  [ -s "$shot" ] || fail "no screenshot $shot"
  [ -n "${KEEP_SCREENSHOTS:-}" ] && cp "$shot" "$KEEP_SCREENSHOTS/"
  return 0
}

mkdir "$WORK/phone" "$WORK/fresh" "$WORK/desk"
play "$WORK/phone" "$WORK/edited.png" "$HERE/data/layout_editor_input.txt" 420 --platform mobile
play "$WORK/phone" "$WORK/kept.png" "$HERE/data/layout_kept_input.txt" 140 --platform mobile
# A fresh phone signs in first.
head -n 9 "$HERE/data/layout_editor_input.txt" >"$WORK/fresh_input.txt"
play "$WORK/fresh" "$WORK/fresh.png" "$WORK/fresh_input.txt" 140 --platform mobile

python3 - "$HERE" "$WORK/edited.png" "$WORK/kept.png" "$WORK/fresh.png" <<'PY' || fail "the edited layout is not on the screen"
import sys
sys.path.insert(0, sys.argv[1])
from png_player_box import mean_rgb, read_png

def mean(shot, cx, cy, half=3):
    return mean_rgb(shot, cx, cy, half)

def red(c):
    return c[0] > c[1] + 60 and c[0] > c[2] + 60

# The 1920 x 1080 canvas at two thirds: (-174, 149) from the lower right is (1164, 621) from the
# top left; the red plate is sampled up and left of the centre, clear of the sword drawn across it
# and of the buttons of the first layout.
edited, kept, fresh = (mean(read_png(p), 1125, 585) for p in sys.argv[2:5])
print("edited", [round(v) for v in edited], "kept", [round(v) for v in kept], "fresh", [round(v) for v in fresh])
ok = True
if not red(edited):
    print("no attack button at the third preset's place after confirming"); ok = False
if not red(kept):
    print("the second start lost the stored layout"); ok = False
if red(fresh):
    print("a fresh phone already has the attack button there"); ok = False
sys.exit(0 if ok else 1)
PY

play "$WORK/desk" "$WORK/keys.png" "$HERE/data/key_popup_keys_input.txt" 320
grep -q '"KeyQV2":25' "$WORK/desk/prefs/player_prefs.json" || fail "the preferences do not hold K for weapon skill 1"

mkdir "$WORK/preset"
"$FIXTURE" write "$WORK/preset" --preset1 103005:1 >"$WORK/fixture.log" 2>&1 || fail "the preset could not be written"
printf '%s\n' "70 mouse left down @Canvas2/StartPanel/LoginBt" "72 mouse left up @Canvas2/StartPanel/LoginBt" \
  "100 key escape down" "102 key escape up" "140 key c down" "142 key c up" >"$WORK/preset_input.txt"
play "$WORK/preset" "$WORK/preset.png" "$WORK/preset_input.txt" 160 --state-digest "$WORK/preset.digest"
"$FIXTURE" dump "$WORK/preset" >"$WORK/dump.log" 2>&1 || fail "the folder could not be read back"
grep -q "^worn 1 103005 " "$WORK/dump.log" || fail "the second preset is not the worn one after C"
echo "PASS"
