#!/usr/bin/env bash
# The older saved game's import with the real game and its own cloud service.
#
# A fresh data folder holds the older versions' saved game "SaveData" of the platform game
# services (save_fixture legacy-save: level 23, 5000 s played, 12345 gold). The player signs in
# with Google Play Games, opens the cloud panel from the menu's settings screen, its Google Play
# Games button and the import (tests/scripts/data/legacy_import_input.txt): the import ends with
# its success toast, the owners re-read their data in order, the HUD shows the imported level, the imported values are stored, and the
# cloud-load marker is gone.
#
#   tests/scripts/legacy_import_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/legacy-import.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  exit 1
}

"$FIXTURE" legacy-save "$WORK/data" 23 5000 || fail "save_fixture legacy-save exited with code $?"
[ -s "$WORK/data/saved-games/SaveData" ] || fail "no saved game was written"
"$GAME" --headless --skip-intro --seed 7 --language en --frames 700 --data-dir "$WORK/data" \
  --input-script "$ROOT/tests/scripts/data/legacy_import_input.txt" --screenshot "$WORK/import.png" >"$WORK/import.log" 2>&1 ||
  fail "the game exited with code $?"
grep -q '\[CloudSave\] Legacy import: success' "$WORK/import.log" ||
  fail "the import did not end: $(grep -E 'Toast|CloudSave|Input' "$WORK/import.log" | tail -5)"
grep -q 'The saved data has been imported.' "$WORK/import.log" || fail "no success toast"
order='PlayerInfo, CharController, EquipmentManager, EnvironmentSet, InventoryUI, CharSkillManager, QuestManager, ArtifactManager, PetManager, StageManager'
grep -qF "Legacy import: success (re-read: $order)" "$WORK/import.log" ||
  fail "the owners did not re-read in order: $(grep 'Legacy import' "$WORK/import.log")"
[ -s "$WORK/import.png" ] || fail "no screenshot"
[ ! -e "$WORK/data/cloud-load.pending" ] || fail "the cloud-load marker was left behind"
ints="$("$FIXTURE" ints "$WORK/data" PlayerLevel PlayTime Artifact42Lv)"
grep -qx 'PlayerLevel 23' <<<"$ints" || fail "the level was not stored: $ints"
grep -qx 'Artifact42Lv 3' <<<"$ints" || fail "the dated record was not stored: $ints"
shown="$("$FIXTURE" show "$WORK/data" "$ROOT/tests/scripts/data/legacy_import_input.txt" 60)"
grep -qx 'hud-level 23' <<<"$shown" || fail "the HUD does not show the imported level: $shown"
echo "legacy import: the saved game was imported, level 23 on the HUD and in the store"
