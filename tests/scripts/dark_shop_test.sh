#!/usr/bin/env bash
# The dark shop after the first floor's clear, on a prepared data folder (see the head of
# tests/scripts/data/dark_shop_input.txt): the clear places the dark merchant with his speech
# mark, the talk opens his shop and hides the mark, a stock sword is compared and bought at its
# discounted dark price, the bag's HP potions are sold, both reloads are used and the ticket is
# gone, and the shop closes. Checked from the state digest, the saved files and two
# screenshots (the red "Discount" badges and the ticket's crystal on the stock side); the
# screenshot of the open shop (frame 2340) is kept when KEEP_SCREENSHOT names a file.
#
#   tests/scripts/dark_shop_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
# At local midday whatever the hour, so no hour-bound title (the dawn one) joins the list read.
UTC_HOUR=$((10#$(date -u +%H)))
export TZ="MID$((UTC_HOUR - 12))"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/dark_shop.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  [ -f "$WORK/digest.txt" ] && { echo "--- the digest's shop lines:" >&2; grep -E ' (gold|active DarkShopNPC|active Canvas/DarkShopPanel )' "$WORK/digest.txt" | tail -40 >&2; }
  exit 1
}
run() {  # frames digest screenshot
  rm -rf "$WORK/data"
  "$FIXTURE" write "$WORK/data" --int HighLevel:0 --int SlimeDungeonPer:-1 --int OtherWayPer:-1 --int DarkShopPer:20 \
    --int Tt_DarkShopBuy:100 >"$WORK/fixture.log" 2>&1 || { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
  "$GAME" --headless --skip-intro --seed 7 --frames "$1" --data-dir "$WORK/data" --player-level 60 --start-buff 0 \
    --own-pets TornadoFairy,LittleRudolph --input-script "$HERE/data/dark_shop_input.txt" \
    --state-digest "$2" --screenshot "$3" >"$WORK/run.log" 2>&1 ||
    { grep -aE 'ERROR|tower_rpg:' "$WORK/run.log" | tail -n 12 >&2; fail "the scripted run ended with an error"; }
}
shows() { python3 "$HERE/png_dark_shop.py" "$1"; }

# The open shop before any trade: every stock cell wears its badge, the ticket is there.
run 2340 "$WORK/open.txt" "$WORK/open.png"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/open.png" "$KEEP_SCREENSHOT"
read -r _ badges _ ticket < <(shows "$WORK/open.png")
[ "$badges" -ge 20 ] || fail "only $badges stock cells show the discount badge"
[ "$ticket" -gt 100 ] || fail "the open shop shows no reload ticket"
# After both reloads: badges still, no ticket.
run 2580 "$WORK/reloaded.txt" "$WORK/reloaded.png"
read -r _ badges _ ticket < <(shows "$WORK/reloaded.png")
[ "$badges" -ge 20 ] || fail "after the reloads only $badges stock cells show the discount badge"
[ "$ticket" -eq 0 ] || fail "a reload ticket is still in the stock after both reloads"
# The whole run.
run 2640 "$WORK/digest.txt" "$WORK/end.png"
d() { grep -qx "$1" "$WORK/digest.txt"; }

# The wizard falls near 2090 and the floor clears about a second later (near 2140).
grep -q "^2100 monster TowerBoss0000(Clone) dead " "$WORK/digest.txt" || fail "the fire wizard is not down at frame 2100"
grep -q "^2100 active DarkShopNPC(Clone) 1" "$WORK/digest.txt" && fail "the merchant stands before the floor is cleared"
d "2160 active DarkShopNPC(Clone) 1" || fail "no dark merchant after the floor clear"
# The speech mark shows over him, hidden while his greeting's bubble is up.
d "2220 active DarkShopNPC(Clone)/Speech 1" || d "2220 active CanvasWorld/NpcChatterBubblePooled_0 1" ||
  fail "neither a speech mark nor a greeting over the dark merchant"
d "2340 active Canvas/DarkShopPanel 1" || fail "the dark shop did not open"
grep -q "^2340 active DarkShopNPC(Clone)/Speech" "$WORK/digest.txt" && fail "the speech mark stays after the shop opened"
d "2340 titles Tycoon 1 DestinedChallenger 1 FirstStep 1 Adept 1 DarkShopRegular 1 Unwavering 1 Novice 1 equipped None" ||
  fail "the DarkShopRegular title has no star"

# The sword costs twice its 1,294 gold, 3 % off (2,510); the 33 potions sell for 20 each.
gold() { awk -v f="$1" '$1 == f && $2 == "gold" { print $3 }' "$WORK/digest.txt"; }
[ "$(gold 2340)" = 2000308 ] || fail "the gold at the opening is $(gold 2340), not 2,000,308"
[ "$(gold 2460)" = 1997798 ] || fail "the sword did not cost 2,510: gold $(gold 2460)"
[ "$(gold 2520)" = 1998458 ] || fail "the potions did not sell for 660: gold $(gold 2520)"
grep -q "^2340 bag .* Sword0001 " "$WORK/digest.txt" && fail "the bag holds the stock's sword before the trade"
[ "$(grep -c '^2460 bag .* Sword0001 1$' "$WORK/digest.txt")" = 1 ] || fail "the bought sword is not in the bag"
d "2340 bag 1 HpPotion0 33" || fail "the bag's second cell does not hold the 33 potions at the opening"
grep -q "^2520 bag .* HpPotion0 " "$WORK/digest.txt" && fail "the sold potions are still in the bag"
grep -q "^2640 active Canvas/DarkShopPanel " "$WORK/digest.txt" && fail "the shop did not close"
"$FIXTURE" dump "$WORK/data" 2>/dev/null >"$WORK/state.txt" || fail "the data folder could not be read"
grep -qx "gold 1998458 zirl 1006" "$WORK/state.txt" || fail "the saved gold and Zirl are not 1,998,458 and 1,006: $(grep '^gold' "$WORK/state.txt")"
grep -q "^bag [0-9]* 20000 " "$WORK/state.txt" && fail "the saved bag still holds the sold potions"
echo "The dark merchant came after the clear; a discounted sword was bought, the potions sold and both reloads used"
