#!/usr/bin/env bash
# The cloud panel with the real game and its own cloud service.
#
# A fresh data folder signs in with "Sign in with Nimbus", opens the cloud panel from the menu's
# settings screen and presses "Save to Cloud" (tests/golden/prepared/cloudpanel-input.txt): the
# save runs, and a second press during the save cooldown is refused with the seconds left. A
# second folder opens the account deletion from the panel and confirms it
# (tests/scripts/data/cloud_panel_delete_input.txt): the deletion reloads the scene, whose start
# shows the "delete_done" notice.
#
#   tests/scripts/cloud_panel_test.sh TOWER_RPG
set -euo pipefail
. "$(dirname "$0")/game_arg.sh"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cloud-panel.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  exit 1
}

# --- Save button ---
"$GAME" --headless --skip-intro --seed 7 --language en --frames 2100 --data-dir "$WORK/save" \
  --input-script "$ROOT/tests/golden/prepared/cloudpanel-input.txt" --screenshot "$WORK/save.png" >"$WORK/save.log" 2>&1 ||
  fail "the game exited with code $?"
grep -q 'Toast\] (0) Starting the cloud save' "$WORK/save.log" || fail "the save button started no save: $(grep -E 'Toast|CloudSave' "$WORK/save.log" | tail -5)"
grep -q 'Toast\] (0) Saved to the cloud' "$WORK/save.log" || fail "the save did not end: $(grep -E 'Toast|CloudSave' "$WORK/save.log" | tail -5)"
grep -qE 'Toast\] \(2\) Cloud save is not possible right now\. \(Try again in [0-9]+ s\)' "$WORK/save.log" ||
  fail "the second press was not refused with the seconds left: $(grep Toast "$WORK/save.log" | tail -3)"
[ -s "$WORK/save.png" ] || fail "no screenshot"

# --- Account deletion ---
"$GAME" --headless --skip-intro --seed 7 --language en --frames 2500 --data-dir "$WORK/delete" \
  --input-script "$ROOT/tests/scripts/data/cloud_panel_delete_input.txt" >"$WORK/delete.log" 2>&1 ||
  fail "the game exited with code $?"
grep -q 'Account delete done: the device was reset' "$WORK/delete.log" || fail "the deletion did not finish: $(grep -E 'CloudSave|Account' "$WORK/delete.log" | tail -5)"
grep -q '\[Account\] Notice: delete_done' "$WORK/delete.log" || fail "the reloaded start did not show delete_done"
echo "cloud panel: the save button saved and then told the cooldown; the account deletion ended with delete_done"
