#!/usr/bin/env bash
# The stage shop on the first floor, on a prepared data folder: tests/scripts/data/stage_shop_input.txt
# walks from the start to the merchant, talks to it, buys the stack of 20 mana potions, sells the
# Novice Sword, buys it back from the buy-back tab, rolls the stock again with the reload ticket
# and closes the shop. The state digest and the saved files are checked afterwards; the
# screenshot of the open shop (frame 540) is kept when KEEP_SCREENSHOT names a file.
#
#   tests/scripts/stage_shop_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/stage_shop.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  [ -f "$WORK/digest.txt" ] && { echo "--- the digest's shop lines:" >&2; grep -E ' (gold|bag |active ShopNPC|active Canvas/ShopPanel )' "$WORK/digest.txt" >&2; }
  exit 1
}
run() {  # frames digest screenshot
  rm -rf "$WORK/data"
  "$FIXTURE" write "$WORK/data" >"$WORK/fixture.log" 2>&1 || { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
  "$GAME" --headless --skip-intro --seed 5 --frames "$1" --data-dir "$WORK/data" --input-script "$HERE/data/stage_shop_input.txt" \
    --state-digest "$2" --screenshot "$3" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
}

# The open shop after the trades, for the screenshot.
run 540 "$WORK/open.txt" "$WORK/shop.png"
[ -s "$WORK/shop.png" ] || fail "no screenshot of the open shop"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/shop.png" "$KEEP_SCREENSHOT"
# The whole run.
run 660 "$WORK/digest.txt" "$WORK/end.png"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^(bag|worn|gold) ' >"$WORK/state.txt" || fail "the data folder could not be read"
d() { grep -qx "$1" "$WORK/digest.txt"; }

d "120 active ShopNPC(Clone) 1" || fail "no merchant in the first floor's town"
grep -q "^120 active ShopNPC(Clone)/Speech" "$WORK/digest.txt" && fail "the speech mark shows before the floor's stock"
d "240 active ShopNPC(Clone)/Speech 1" || fail "no speech mark after the floor's stock"
# The merchant stands at (3 + 0.67 x 16, 47); its talk circle of 1.6 sits 0.6 above its feet.
awk '$1 == 240 && $2 == "position" { dx = $3 - 13.72; dy = $4 - 47.6; exit !(dx * dx + dy * dy < 1.6 * 1.6) }' \
  "$WORK/digest.txt" || fail "the player does not stand in the merchant's talk circle"
for f in 300 360 420 480 540; do d "$f active Canvas/ShopPanel 1" || fail "the shop is not open at frame $f"; done
grep -q "^300 active ShopNPC(Clone)/Speech" "$WORK/digest.txt" && fail "the speech mark stays after the shop opened"
grep -q "^660 active Canvas/ShopPanel " "$WORK/digest.txt" && fail "the shop did not close"

# Gold: 2,000,000 less 20 mana potions at 200, the sword's sale (56) and its buy-back (56).
d "360 gold 1996000" || fail "the mana potions were not paid for"
d "360 bag 6 MpPotion0 20" || fail "the mana potions did not reach the bag"
d "420 gold 1996056" || fail "the Novice Sword's sale did not pay 56"
grep -q "^420 bag .* Sword0000 " "$WORK/digest.txt" && fail "the sold sword is still in the bag"
d "600 gold 1996000" || fail "the buy-back did not cost what the sale paid"
grep -q "^600 bag .* Sword0000 1" "$WORK/digest.txt" || fail "the sword did not come back"
grep -qx "gold 1996000 zirl 1000" <("$FIXTURE" dump "$WORK/data" 2>/dev/null) || fail "the saved gold is not 1,996,000"
grep -qx "bag 5 20100 20 0 0" "$WORK/state.txt" || fail "the saved bag has no 20 mana potions"
grep -q "^bag [0-9]* 100000 1 " "$WORK/state.txt" || fail "the saved bag has no Novice Sword"
echo "The player bought 20 mana potions, sold the Novice Sword, bought it back and reloaded the stock"
