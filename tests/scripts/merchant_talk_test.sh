#!/usr/bin/env bash
# The stage merchant on the first floor, on a prepared data folder:
# tests/scripts/data/merchant_input.txt walks from the start to the merchant and presses the talk
# key. The run's state digest shows the merchant, its speech mark once the floor's stock is
# rolled, and the player standing in its talk circle (the screenshot is kept when KEEP_SCREENSHOT
# names a file). The open shop screen ("Canvas/ShopPanel" active at the end) is checked here once
# the screen is built.
#
#   tests/scripts/merchant_talk_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: $0 TOWER_RPG SAVE_FIXTURE" >&2
  exit 2
fi
GAME="$1"
FIXTURE="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/merchant.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  [ -f "$WORK/digest.txt" ] && { echo "--- the last frame's digest:" >&2; grep -E '^300 (position|active ShopNPC)' "$WORK/digest.txt" >&2; }
  exit 1
}

"$FIXTURE" write "$WORK/data" >"$WORK/fixture.log" 2>&1 || { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
"$GAME" --headless --seed 5 --frames 300 --data-dir "$WORK/data" --input-script "$HERE/data/merchant_input.txt" \
  --state-digest "$WORK/digest.txt" --screenshot "$WORK/shop.png" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
[ -s "$WORK/shop.png" ] || fail "no screenshot"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/shop.png" "$KEEP_SCREENSHOT"

grep -qx "120 active ShopNPC(Clone) 1" "$WORK/digest.txt" || fail "no merchant in the first floor's town"
grep -q "^120 active ShopNPC(Clone)/Speech" "$WORK/digest.txt" && fail "the speech mark shows before the floor's stock"
grep -qx "300 active ShopNPC(Clone)/Speech 1" "$WORK/digest.txt" || fail "no speech mark after the floor's stock"
# The merchant stands at (3 + 0.67 x 16, 47); its talk circle of 1.6 sits 0.6 above its feet.
awk '$1 == 300 && $2 == "position" { dx = $3 - 13.72; dy = $4 - 47.6; exit !(dx * dx + dy * dy < 1.6 * 1.6) }' \
  "$WORK/digest.txt" || fail "the player does not stand in the merchant's talk circle"
echo "The player walked to the merchant and talked to it"
