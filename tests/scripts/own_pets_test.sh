#!/usr/bin/env bash
# Two owned pets in a headless run of the test room: --own-pets marks the tornado fairy and the
# little rudolph owned and sets them into slots 0 and 1 after the first frame; the state digest
# then lists both slots and the pets' move-speed bonus of 0.45 (0.25 + 0.2).
#
#   tests/scripts/own_pets_test.sh TOWER_RPG
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG" >&2
  exit 2
fi
GAME="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/own-pets.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$GAME" --headless --skip-intro --seed 7 --frames 130 --width 320 --height 180 --data-dir "$WORK/data" --own-pets TornadoFairy,LittleRudolph \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the digest's pet lines:" >&2; grep ' pet' "$WORK/run.digest" >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

at120() { awk -v w="$1" '$1 == 120 && $2 == w { $1 = ""; $2 = ""; sub(/^  /, ""); print }' "$WORK/run.digest"; }

slots="$(at120 pet)"
[ "$slots" = "$(printf '0 TornadoFairy\n1 LittleRudolph')" ] || fail "the slots at frame 120 read: $slots"
bonus="$(at120 pet-move-speed)"
[ "$bonus" = "0.45" ] || fail "the move-speed bonus at frame 120 reads '$bonus'"
grep -q '^120 buff PetMoveSpeedUp ' "$WORK/run.digest" || fail "the tornado fairy's timer does not run"
grep -q '^120 buff PetChristmasMoveSpeedUp ' "$WORK/run.digest" || fail "the little rudolph's timer does not run"
echo "Both pets are set and the move-speed bonus is $bonus"
