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
# Two more runs stop at frame 2590, with the player in the opened room among the gold, at 1280 x 720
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

run 3000 "$WORK/run.digest"
D="$WORK/run.digest"

# "HEALTH" of the statue standing at X at FRAME ("alive 10/10" or "dead 0/10").
statue() { awk -v f="$1" -v x="$2" '$1 == f && $2 == "monster" && $3 == "StatueSwordMan(Clone)" && $7 == x { print $4, $5 }' "$D"; }
[ "$(statue 1500 7.9)" = "alive 10/10" ] && [ "$(statue 1500 14.1)" = "alive 10/10" ] ||
  fail "the two statues do not stand whole at the bottom wall of room (0, 0) at 1500: '$(statue 1500 7.9)' '$(statue 1500 14.1)'"
# Ordinary strikes take one point each: the right-hand statue is down by one after the first.
[ "$(statue 1560 14.1)" = "alive 9/10" ] || fail "the first strike did not take one point: $(statue 1560 14.1)"
# The first to fall keeps the door shut.
[ "$(statue 1980 7.9)" = "dead 0/10" ] || fail "the left-hand statue has not fallen by 1980: $(statue 1980 7.9)"
[ "$(statue 1980 14.1 | cut -d' ' -f1)" = alive ] || fail "both statues fell before 1980"
grep -qx "1980 active Objects/SecretDoorController 1" "$D" || fail "the door's controller is gone while one statue stands"
# The second opens the door: the toast once, the controller gone, the gold balls in the room.
[ "$(statue 2400 14.1)" = "dead 0/10" ] || fail "the right-hand statue has not fallen by 2400: $(statue 2400 14.1)"
toasts="$(grep -c '\[Toast\] (1) The statues crumbled and a secret door opened!' "$WORK/run.log" || true)"
[ "$toasts" = 1 ] || fail "the statues' toast was shown $toasts times"
grep -q "^2400 active Objects/SecretDoorController " "$D" && fail "the door's controller is still there after both statues fell"
balls() { awk -v f="$1" '$1 == f && $2 == "active" && $3 == "Effects/GoldBall(Clone)" { n = $4 } END { print n + 0 }' "$D"; }
[ "$(balls 2400)" -ge 40 ] || fail "the opened room holds $(balls 2400) gold balls, not 40 or more"
# The player walks in (below the wall at y 0) and takes the gold: 1,080 in 40 balls of 27.
pos_y() { awk -v f="$1" '$1 == f && $2 == "position" { print $4 }' "$D"; }
awk -v y="$(pos_y 2580)" 'BEGIN { exit !(y < -4) }' || fail "the player is not in the secret room at 2580 (y $(pos_y 2580))"
[ "$(balls 3000)" -le 5 ] || fail "$(balls 3000) gold balls are left in the room at 3000"
gold() { awk -v f="$1" '$1 == f && $2 == "gold" { print $3 }' "$D"; }
gain=$(($(gold 3000) - $(gold 2400)))
[ "$gain" -ge $((27 * 30)) ] || fail "the room's gold brought only $gain"

# Saved: the statue's death set the secret-room bonus back to 0.
"$FIXTURE" ints "$WORK/data" SecretRoomPer >"$WORK/ints.log" 2>&1 || fail "the saved values could not be read"
grep -qx "SecretRoomPer 0" "$WORK/ints.log" || fail "the stored SecretRoomPer is not 0: $(cat "$WORK/ints.log")"

# The opened room drawn at both window shapes, with the player among the gold balls (frame 2590):
# the balls' dark gold (the room is lit by its torches only) fills part of the view's middle,
# where the closed floor shows none.
for size in 1280x720 2400x1080; do
  run 2590 "$WORK/shot.digest" --width "${size%x*}" --height "${size#*x}" --screenshot "$WORK/room-$size.png"
  golden="$(python3 "$HERE/png_colour_share.py" "$WORK/room-$size.png" 8C6C10 0.3 0.3 0.75 0.7 30)"
  [ "$golden" -ge 100 ] || fail "the opened room at $size shows only $golden pixels of its gold"
  if [ -n "$SHOTS" ]; then
    mkdir -p "$SHOTS"
    cp "$WORK/room-$size.png" "$SHOTS/secret-room-${size%x*}.png"
  fi
done
echo "secret room: both statues fell, the door opened, $gain gold taken in the room"
