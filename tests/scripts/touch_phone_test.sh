#!/usr/bin/env bash
# A phone's frame in pixels: a data folder holds a touch layout (written by `save_fixture write`:
# the fixed stick mode, the stick's spot (400, 330), a saved layout with the attack button at
# (-170, 300)); the game starts on it with --platform mobile at 1280 x 720 and plays
# tests/scripts/data/touch_phone_input.txt (into play by a tap, the stick held up, attack held by
# a second finger). In the screenshot the stick's knob stands one base radius above the saved
# spot, the attack button's red stands at its saved place, faded to the default 80 %, and a
# second folder with the opacity at 100 draws the same button fuller. A desktop run of the same folder and script shows no stick there. The
# screenshots are kept when KEEP_SCREENSHOTS names a folder.
#
#   tests/scripts/touch_phone_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" touch-phone

# A folder with the touch layout; OPACITY empty keeps the default.
prepare() {
  local dir="$1" opacity="$2"
  mkdir "$dir"
  "$FIXTURE" write "$dir" --int FixedJoystick:1 --vec2 JoyStickPos:400,330 --bool SettingControllerPositions:1 \
    --vec2 NowAttackBtReal:-170,300 >"$dir.fixture.log" 2>&1 || fail "the layout could not be written"
  if [ -n "$opacity" ]; then
    "$FIXTURE" write-setting "$dir" settings.control.layout.opacity "$opacity" >>"$dir.fixture.log" 2>&1 ||
      fail "the opacity could not be written"
  fi
}

play() {
  local dir="$1" shot="$2" script="$3"
  shift 3
  "$GAME" --headless --skip-intro --seed 1 --frames 220 --width 1280 --height 720 --data-dir "$dir" \
    --input-script "$script" --screenshot "$shot" "$@" >"$shot.log" 2>&1 ||
    fail "the run for $shot ended with an error"
  [ -s "$shot" ] || fail "no screenshot $shot"
  [ -n "${KEEP_SCREENSHOTS:-}" ] && cp "$shot" "$KEEP_SCREENSHOTS/"
  return 0
}

prepare "$WORK/phone" ""
prepare "$WORK/full" 100
prepare "$WORK/desk" ""
play "$WORK/phone" "$WORK/phone.png" "$HERE/data/touch_phone_input.txt" --platform mobile
play "$WORK/full" "$WORK/full.png" "$HERE/data/touch_phone_input.txt" --platform mobile
# The desktop has no touch buttons to hold: the same script without that finger.
grep -v "@Canvas/NormalPanel/RightBottom/Mob/" "$HERE/data/touch_phone_input.txt" >"$WORK/desk_input.txt"
play "$WORK/desk" "$WORK/desk.png" "$WORK/desk_input.txt"

python3 - "$HERE" "$WORK/phone.png" "$WORK/full.png" "$WORK/desk.png" <<'PY' || fail "the phone frame is not as laid out"
import sys
sys.path.insert(0, sys.argv[1])
from png_player_box import mean_rgb, read_png

def mean(shot, cx, cy, half=4):
    return mean_rgb(shot, cx, cy, half)

phone, full, desk = (read_png(p) for p in sys.argv[2:5])
ok = True
# 1280 x 720 shows the 1920 x 1080 canvas at two thirds: the saved spot (400, 330) from the lower
# left is (267, 500) from the top left, and the knob pushed fully up one radius (120) higher.
knob = mean(phone, 267, 420)
print("knob", [round(v) for v in knob])
if min(knob) < 190:
    print("no knob one radius above the saved spot"); ok = False
desk_knob = mean(desk, 267, 420)
if min(desk_knob) >= 190:
    print("a desktop shows a stick"); ok = False
# The attack button's plate at its saved place (-170, 300) from the lower right: (1167, 520).
plate, fuller = mean(phone, 1190, 560, 3), mean(full, 1190, 560, 3)
print("attack plate at 80 %", [round(v) for v in plate], "at 100 %", [round(v) for v in fuller])
if not (plate[0] > plate[1] + 60 and plate[0] > plate[2] + 60):
    print("no red attack button at its saved place"); ok = False
if not (fuller[0] - fuller[1] > plate[0] - plate[1] + 8):
    print("the 80 % button is not fainter than the full one"); ok = False
sys.exit(0 if ok else 1)
PY
echo "PASS"
