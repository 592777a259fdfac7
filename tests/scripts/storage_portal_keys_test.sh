#!/usr/bin/env bash
# The storage panel and the portal panel walked by keyboard alone, on a prepared data folder (the
# new player's legendary sword first in the bag, two golden twigs, the highest level 5):
# tests/scripts/data/storage_portal_keys_input.txt talks to the storage box, stores the sword on
# page 1 with Enter from the cursor's first place
# and crosses to the page, closes the panel, opens the portal panel, steps the difficulty with E,
# Q and E and travels to tower 1 floor 3 with Enter. The bag, the page's file and the stored
# tower position are read back.
#
#   tests/scripts/storage_portal_keys_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" storage-portal-keys
INPUT="$HERE/data/storage_portal_keys_input.txt"

"$FIXTURE" write "$WORK/data" --bag 12100:2 --int HighLevel:5 >"$WORK/fixture.log" 2>&1 || fail "the data folder could not be prepared"
[ ! -e "$WORK/data/VRK-StorageData" ] || before="$(cksum <"$WORK/data/VRK-StorageData")"

"$GAME" --headless --skip-intro --seed 53 --frames 700 --data-dir "$WORK/data" --input-script "$INPUT" \
  >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^bag ' >"$WORK/state.log" || true
"$FIXTURE" ints "$WORK/data" TowerType TowerFloor TowerDifficult >>"$WORK/state.log" 2>/dev/null || fail "the store could not be read"

grep -qE '^bag [0-9]+ 12100 2 ' "$WORK/state.log" || fail "the twigs left the bag"
! grep -qE '^bag [0-9]+ 103000 ' "$WORK/state.log" || fail "the sword is still in the bag"
[ -s "$WORK/data/VRK-StorageData" ] || fail "page 1's file was not written"
[ "${before:-none}" != "$(cksum <"$WORK/data/VRK-StorageData")" ] || fail "page 1's file did not change"
grep -qx "TowerType 1" "$WORK/state.log" || fail "the player did not travel to tower 1"
grep -qx "TowerFloor 3" "$WORK/state.log" || fail "the player did not travel to floor 3"
echo "The keys stored the sword on page 1 and the portal panel's keys took the player to tower 1 floor 3"
