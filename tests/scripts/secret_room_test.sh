#!/usr/bin/env bash
# The secret room of tower 0 floor 1, found in a headless run with seed 7 on a data folder
# prepared with "SecretRoomPer" 100 (tests/scripts/data/secret_room_input.txt): the two plain
# statues at the bottom wall of room (0, 0) lose one point a strike, the first to fall leaves the
# door shut, the second opens it with the statues' toast, the room below fills with gold balls,
# and the player walks in and takes the gold. Any statue's death sets the stored
# "SecretRoomPer" back to 0. Checked from the state digest, the log, the saved files and the
# screenshots.
#
#   tests/scripts/secret_room_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# Two more runs stop at frame 3960, with the player in the opened room among the gold, at 1280 x 720
# and at 2400 x 1080, and check the gold in the pictures; with SCREENSHOT_DIR they are kept as
# SCREENSHOT_DIR/secret-room-1280.png and SCREENSHOT_DIR/secret-room-2400.png.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" secret-room
# At local midday whatever the hour, so no hour-bound title joins the player's titles.
UTC_HOUR=$((10#$(date -u +%H)))
export TZ="MID$((UTC_HOUR - 12))"
INPUT="$HERE/data/secret_room_input.txt"
SHOTS="${3:-}"

run() {  # FRAMES DIGEST [GAME FLAGS...]
  local frames="$1" digest="$2"
  shift 2
  rm -rf "$WORK/data"
  "$FIXTURE" write "$WORK/data" --int SecretRoomPer:100 >"$WORK/fixture.log" 2>&1 ||
    fail "the data folder could not be prepared"
  "$GAME" --headless --skip-intro --seed 7 --frames "$frames" --player-level 60 --start-buff 0 \
    --own-pets TornadoFairy,LittleRudolph --data-dir "$WORK/data" --input-script "$INPUT" \
    --state-digest "$digest" "$@" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
}

run 5100 "$WORK/run.digest"
D="$WORK/run.digest"

# "HEALTH" of the statue standing at X at FRAME ("alive 10/10" or "dead 0/10").
statue() { awk -v f="$1" -v x="$2" '$1 == f && $2 == "monster" && $3 == "StatueSwordMan(Clone)" && $7 == x { print $4, $5 }' "$D"; }
[ "$(statue 2400 7.9)" = "alive 10/10" ] && [ "$(statue 2400 14.1)" = "alive 10/10" ] ||
  fail "the two statues do not stand whole at the bottom wall of room (0, 0) at 2400: '$(statue 2400 7.9)' '$(statue 2400 14.1)'"
# Ordinary strikes take one point each: the right-hand statue is down by one after the first.
[ "$(statue 2460 14.1)" = "alive 9/10" ] || fail "the first strike did not take one point: $(statue 2460 14.1)"
# The first to fall keeps the door shut.
[ "$(statue 3120 7.9)" = "dead 0/10" ] || fail "the left-hand statue has not fallen by 3120: $(statue 3120 7.9)"
[ "$(statue 3120 14.1 | cut -d' ' -f1)" = alive ] || fail "both statues fell before 3120"
grep -qx "3120 active Objects/SecretDoorController 1" "$D" || fail "the door's controller is gone while one statue stands"
# The second opens the door: the toast once, the controller gone, the gold balls in the room.
[ "$(statue 3720 14.1)" = "dead 0/10" ] || fail "the right-hand statue has not fallen by 3720: $(statue 3720 14.1)"
toasts="$(grep -c '\[Toast\] (1) The statues crumbled and a secret door opened!' "$WORK/run.log" || true)"
[ "$toasts" = 1 ] || fail "the statues' toast was shown $toasts times"
grep -q "^3720 active Objects/SecretDoorController " "$D" && fail "the door's controller is still there after both statues fell"
# The room's gold is 40 balls of 27; above 16 balls out each further ball has an even chance of
# being paid at once, so more than 16 lie in the room and the gold brings all 40 once taken.
balls() { awk -v f="$1" '$1 == f && $2 == "active" && $3 == "Effects/GoldBall(Clone)" { n = $4 } END { print n + 0 }' "$D"; }
[ "$(balls 3720)" -gt 16 ] || fail "the opened room holds only $(balls 3720) gold balls"
# The player walks in (below the wall at y 0) and takes the gold.
pos_y() { awk -v f="$1" '$1 == f && $2 == "position" { print $4 }' "$D"; }
awk -v y="$(pos_y 3960)" 'BEGIN { exit !(y < -4) }' || fail "the player is not in the secret room at 3960 (y $(pos_y 3960))"
[ "$(balls 5100)" -le 2 ] || fail "$(balls 5100) gold balls are left in the room at 5100"
gold() { awk -v f="$1" '$1 == f && $2 == "gold" { print $3 }' "$D"; }
gain=$(($(gold 5100) - $(gold 3660)))
[ "$gain" -ge $((27 * 40)) ] || fail "the room's gold brought only $gain"

# Saved: the statue's death set the secret-room bonus back to 0.
"$FIXTURE" ints "$WORK/data" SecretRoomPer >"$WORK/ints.log" 2>&1 || fail "the saved values could not be read"
grep -qx "SecretRoomPer 0" "$WORK/ints.log" || fail "the stored SecretRoomPer is not 0: $(cat "$WORK/ints.log")"

# The opened room drawn at both window shapes, with the player among the gold balls (frame 3960):
# the balls' dark gold (the room is lit by its torches only) fills part of the view's middle,
# where the closed floor at the door shows under a hundred such pixels.
for size in 1280x720 2400x1080; do
  run 3960 "$WORK/shot.digest" --width "${size%x*}" --height "${size#*x}" --screenshot "$WORK/room-$size.png"
  golden="$(python3 "$HERE/png_colour_share.py" "$WORK/room-$size.png" 614F13 0.3 0.3 0.75 0.7 20)"
  [ "$golden" -ge 800 ] || fail "the opened room at $size shows only $golden pixels of its gold"
  if [ -n "$SHOTS" ]; then
    mkdir -p "$SHOTS"
    cp "$WORK/room-$size.png" "$SHOTS/secret-room-${size%x*}.png"
  fi
done
echo "secret room: both statues fell, the door opened, $gain gold taken in the room"
