#!/usr/bin/env bash
# The wide-view setting on the screen: two data folders hold "settings.display.wide_view" 1 and
# 3 (written by `save_fixture write-setting`); the game starts on each with the same seed and
# input script (tests/scripts/data/wide_view_input.txt: into play, standing on the start carpet)
# and saves a screenshot. At wide view 1 (camera size 5) the player and the carpet are drawn
# larger than at wide view 3 (camera size 7) by 7 / 5, measured in the pictures by
# tests/scripts/png_player_box.py; the setting is still stored after the runs. The screenshots
# are kept when KEEP_SCREENSHOTS names a folder.
#
#   tests/scripts/wide_view_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" wide-view

# Runs the game on a folder with wide view LEVEL and prints the measured boxes.
measure() {
  local level="$1" dir="$WORK/view$1"
  mkdir "$dir"
  "$FIXTURE" write-setting "$dir" settings.display.wide_view "$level" || fail "wide view $level could not be written"
  "$GAME" --headless --skip-intro --seed 5 --frames 200 --data-dir "$dir" --input-script "$HERE/data/wide_view_input.txt" \
    --screenshot "$WORK/view$level.png" >"$WORK/view$level.log" 2>&1 || fail "the run at wide view $level ended with an error"
  [ -s "$WORK/view$level.png" ] || fail "no screenshot at wide view $level"
  [ -n "${KEEP_SCREENSHOTS:-}" ] && cp "$WORK/view$level.png" "$KEEP_SCREENSHOTS/"
  "$FIXTURE" settings "$dir" | grep -qx "settings.display.wide_view $level" || fail "wide view $level is no longer stored"
  python3 "$HERE/png_player_box.py" "$WORK/view$level.png" || fail "nothing measured at wide view $level"
}

close="$(measure 1)"
wide="$(measure 3)"
echo "wide view 1: $close; wide view 3: $wide"
cmp -s "$WORK/view1.png" "$WORK/view3.png" && fail "the two screenshots are the same"
# "player W H carpet W H": the heights and widths at view 1 over those at view 3, 1.4 +- 0.12.
python3 - "$close" "$wide" <<'PY' || fail "the sizes do not scale by 7 / 5"
import sys
a = sys.argv[1].split()
b = sys.argv[2].split()
ok = True
for name, i in (("player width", 1), ("player height", 2), ("carpet width", 4), ("carpet height", 5)):
    ratio = int(a[i]) / int(b[i])
    print("%s: %s / %s = %.3f" % (name, a[i], b[i], ratio))
    ok &= abs(ratio - 1.4) <= 0.12
sys.exit(0 if ok else 1)
PY
echo "PASS"
