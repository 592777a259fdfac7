#!/usr/bin/env bash
# A potion buff started in one run of the game comes back at the next start on the same data
# folder: the first run starts the move-speed potion's buff after its first frame (the game's
# --start-buff hook, as drinking item 22000 would) and ends; the second run, started on the same
# --data-dir without the hook, shows the buff again with about its remaining time, restored from
# the stored start. Both runs write their state digests, whose "buff" lines are compared.
#
#   tests/scripts/buff_restart_test.sh TOWER_RPG
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG" >&2
  exit 2
fi
GAME="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/buff-restart.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$GAME" --headless --skip-intro --seed 7 --frames 130 --width 320 --height 180 --data-dir "$WORK/data" --start-buff 0 \
  --state-digest "$WORK/first.digest" >"$WORK/first.log" 2>&1
"$GAME" --headless --skip-intro --seed 7 --frames 60 --width 320 --height 180 --data-dir "$WORK/data" \
  --state-digest "$WORK/second.digest" >"$WORK/second.log" 2>&1

# The seconds of the move-speed buff in a digest's line of that frame, empty when none.
seconds_at() { awk -v f="$2" '$1 == f && $2 == "buff" && $3 == "MoveSpeedPotion" { print $4 }' "$1"; }

fail() {
  echo "FAIL: $1" >&2
  echo "--- first run's buff lines:" >&2; grep ' buff ' "$WORK/first.digest" >&2 || true
  echo "--- second run's buff lines:" >&2; grep ' buff ' "$WORK/second.digest" >&2 || true
  exit 1
}

first="$(seconds_at "$WORK/first.digest" 120)"
[ -n "$first" ] || fail "the first run shows no move-speed buff at frame 120"
# Two seconds of the run's real time have passed since the start: up to two ticks, none when a
# loaded machine spaced them more than 3 s apart (the checker then drops them).
{ [ "$first" -ge 1798 ] && [ "$first" -le 1800 ]; } || fail "the first run's buff reads $first s at frame 120"

second="$(seconds_at "$WORK/second.digest" 60)"
[ -n "$second" ] || fail "the buff did not come back after the restart"
# Restored from the uptime stamp: 1800 s less the device's seconds since the start, a few at most.
{ [ "$second" -ge 1500 ] && [ "$second" -le 1800 ]; } || fail "the restored buff reads $second s"
echo "The buff came back after the restart: $first s at frame 120 of the first run, $second s in the second run"
