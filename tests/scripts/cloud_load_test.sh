#!/usr/bin/env bash
# The cloud load with the real game and its own cloud service.
#
# A data folder is filled as a player with a bag (save_fixture write), signed in to the desktop's
# local account, and the account's cloud copy is made one level ahead of the device, on tower 1
# floor 2 (save_fixture cloud-ahead). tests/scripts/data/cloud_load_input.txt (the demo's start
# touch without its sign-in tap, as the account is already signed in) then starts the game: the
# start loads the cloud copy, the stored
# position and level are the cloud's, the HUD shows the cloud's level, and the floor the load
# rebuilt makes no cloud save. Then every copy of the bag's file is
# damaged: the next start recovers from the cloud and plays the cloud's bag.
#
#   tests/scripts/cloud_load_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cloud-load.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
DATA="$WORK/data"
mkdir -p "$DATA"

fail() {
  echo "FAIL: $1" >&2
  exit 1
}

"$FIXTURE" write "$DATA" >/dev/null
BAG_BEFORE="$("$FIXTURE" dump "$DATA" | grep '^bag ' || true)"
[ -n "$BAG_BEFORE" ] || fail "the fixture filled no bag"
AHEAD="$("$FIXTURE" cloud-ahead "$DATA" | grep '^cloud-ahead level ')" || fail "the cloud copy was not stored"
LEVEL="${AHEAD##* }"
[ "$("$FIXTURE" ints "$DATA" PlayerLevel)" != "PlayerLevel $LEVEL" ] || fail "the device is already at the cloud's level"

play() {
  "$GAME" --headless --skip-intro --seed 7 --frames 700 --data-dir "$DATA" \
    --input-script "$ROOT/tests/scripts/data/cloud_load_input.txt" --screenshot "$WORK/$1.png" >"$WORK/$1.log" 2>&1
}

# --- The start loads the cloud copy ---
play first
grep -q 'INFO \[CloudSave\] Cloud copy loaded' "$WORK/first.log" || fail "no cloud load: $(grep CloudSave "$WORK/first.log")"
! grep -q '\[CloudSave\] Load failed' "$WORK/first.log" || fail "the load failed"
[ "$("$FIXTURE" ints "$DATA" PlayerLevel TowerType TowerFloor)" = "PlayerLevel $LEVEL
TowerType 1
TowerFloor 2" ] || fail "the stored position and level are not the cloud's: $("$FIXTURE" ints "$DATA" PlayerLevel TowerType TowerFloor)"
! grep -q 'Saving to the cloud' "$WORK/first.log" || fail "the floor the load rebuilt saved to the cloud"
[ -s "$DATA/CloudLoadPrevious" ] || fail "the device's progress was not kept before the load"
[ ! -e "$DATA/cloud-load.pending" ] || fail "the load marker was left behind"
[ -s "$WORK/first.png" ] || fail "no screenshot"

# The HUD shows the cloud's level on a start from the same state (a second folder, one level ahead
# again, read by the fixture's show at the screenshot's frame).
HUD="$WORK/hud"
mkdir -p "$HUD"
"$FIXTURE" write "$HUD" >/dev/null
HUD_LEVEL="$("$FIXTURE" cloud-ahead "$HUD" | grep '^cloud-ahead level ')" || fail "the second cloud copy was not stored"
SHOWN="$("$FIXTURE" show "$HUD" "$ROOT/tests/scripts/data/cloud_load_input.txt" 700 2>/dev/null | grep '^hud-level ' || true)"
[ "$SHOWN" = "hud-level ${HUD_LEVEL##* }" ] || fail "the HUD shows '$SHOWN', not the cloud's level ${HUD_LEVEL##* }"

# --- A damaged bag is recovered from the cloud ---
for f in "$DATA"/InventoryData*; do printf 'damaged' >"$f"; done
play second
grep -q 'Progress kept before a recovering cloud load' "$WORK/second.log" || fail "no recovering load: $(grep CloudSave "$WORK/second.log")"
grep -q 'INFO \[CloudSave\] Cloud copy loaded' "$WORK/second.log" || fail "the recovering load did not finish"
[ "$("$FIXTURE" dump "$DATA" | grep '^bag ')" = "$BAG_BEFORE" ] || fail "the bag is not the cloud's"
echo "cloud load: level $LEVEL loaded, the damaged bag recovered"
