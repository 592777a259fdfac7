#!/usr/bin/env bash
# Leaving the account with the real game and its own cloud service.
#
# A fresh data folder signs in with "Sign in with Nimbus" (the desktop's local account) and takes
# the entry portal to floor 1, whose floor change saves the progress to the cloud
# (tests/scripts/data/account_exit_input.txt). save_fixture account-exit then logs the account
# out as the account dialog would: the cloud then holds the progress under a committed
# "SaveTransaction", the device is reset (the tower position is gone) and the next start shows
# the start panel's sign-in buttons. A second folder does the same and deletes the account: the
# account's cloud is empty afterwards.
#
#   tests/scripts/account_exit_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/account-exit.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
INPUT="$ROOT/tests/scripts/data/account_exit_input.txt"
EMPTY="$WORK/empty-input.txt"
: >"$EMPTY"

fail() {
  echo "FAIL: $1" >&2
  exit 1
}

# Plays the sign-in and the floor change on a new folder $1.
play_and_save() {
  mkdir -p "$1"
  "$GAME" --headless --skip-intro --seed 7 --frames 600 --data-dir "$1" --input-script "$INPUT" \
    --screenshot "$1.first.png" >"$1.first.log" 2>&1
  grep -q 'Status popup: Saved to the cloud' "$1.first.log" || fail "the floor change did not save: $(grep CloudSave "$1.first.log")"
  [ "$("$FIXTURE" ints "$1" TowerFloor)" = "TowerFloor 1" ] || fail "the floor change was not stored"
}

# --- Logout ---
OUT="$WORK/logout"
play_and_save "$OUT"
EXIT="$("$FIXTURE" account-exit "$OUT" logout)" || fail "account-exit failed: $EXIT"
grep -q '^account-exit logout done$' <<<"$EXIT" || fail "the logout did not finish: $(grep '^account-exit' <<<"$EXIT")"
grep -q '^cloud transaction committed$' <<<"$EXIT" || fail "the cloud holds no committed save: $(grep '^cloud' <<<"$EXIT")"
grep -q '^cloud revision 2$' <<<"$EXIT" || fail "the logout did not write the next revision: $(grep '^cloud' <<<"$EXIT")"
[ -z "$("$FIXTURE" ints "$OUT" TowerFloor)" ] || fail "the device was not reset"
[ ! -e "$OUT/account-reset.pending" ] && [ ! -e "$OUT/account-reset.pending.prepared" ] || fail "a journal was left"
SHOWN="$("$FIXTURE" show "$OUT" "$EMPTY" 200 2>/dev/null | grep '^start-sign-in' || true)"
[ "$SHOWN" = "start-sign-in" ] || fail "the next start does not offer the sign-in buttons"
"$GAME" --headless --skip-intro --seed 7 --frames 200 --data-dir "$OUT" --screenshot "$WORK/after-logout.png" >"$WORK/after.log" 2>&1
[ -s "$WORK/after-logout.png" ] || fail "no screenshot"

# --- Deletion ---
DEL="$WORK/delete"
play_and_save "$DEL"
EXIT="$("$FIXTURE" account-exit "$DEL" delete)" || fail "account-exit failed: $EXIT"
grep -q '^account-exit delete done$' <<<"$EXIT" || fail "the deletion did not finish: $(grep '^account-exit' <<<"$EXIT")"
grep -q '^cloud keys 0$' <<<"$EXIT" || fail "the account's cloud is not empty: $(grep '^cloud' <<<"$EXIT")"
[ -z "$("$FIXTURE" ints "$DEL" TowerFloor)" ] || fail "the device was not reset"
echo "account exit: logout saved revision 2 and reset the device; the deletion left the cloud empty"
