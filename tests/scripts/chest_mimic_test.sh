#!/usr/bin/env bash
# A secret door's mimic pair woken and fought on tower 0 floor 1, in a headless run with seed 51 on
# a data folder prepared with save_fixture's mythic player and "SecretRoomPer" 100
# (tests/scripts/data/chest_mimic_input.txt): one strike wakes both mimics, they fight and fall,
# the door opens with the mimics' toast. Checked from the log, the state digest and the saved
# values: the door guarded by mimics, both statues dormant and in place before the strike, both
# awake together with more than a plain statue's 10 points, untouched through the wake, walking
# off their posts after the player, then fallen; the toast once, the door's controller gone,
# broken stones dropped, "SecretRoomPer" stored 0 and the player alive.
#
#   tests/scripts/chest_mimic_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# Two more runs stop at frame 480, with the woken mimics beside the player, at 1280 x 720 and
# 2400 x 1080; with SCREENSHOT_DIR they are kept as SCREENSHOT_DIR/chest-mimic-1280.png and
# chest-mimic-2400.png.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" chest-mimic
INPUT="$HERE/data/chest_mimic_input.txt"
STATUE='StatueSwordMan(Clone)'
FRAMES=1920
RUN=(--headless --skip-intro --seed 51 --player-level 600)

prepare() { "$FIXTURE" write "$1" --mythic --int SecretRoomPer:100 >"$WORK/fixture.log" 2>&1 || fail "the data folder could not be prepared"; }
prepare "$WORK/data"
"$GAME" "${RUN[@]}" --frames "$FRAMES" --data-dir "$WORK/data" --input-script "$INPUT" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
D="$WORK/run.digest"

grep -q '\[SecretRoom\] the hidden door of room (2, 2) stands at (66.0, 53.0), guarded by mimics$' "$WORK/run.log" ||
  fail "the floor's hidden door is not the mimics' door of room (2, 2): $(grep -o '\[SecretRoom\].*' "$WORK/run.log")"

# "STATE HP/MAX X Y" of both statues at FRAME, one line each, in digest order.
statues() { awk -v f="$1" -v s="$STATUE" '$1 == f && $2 == "monster" && $3 == s { print $4, $5, $7, $8 }' "$D"; }
[ "$(statues 300 | tr '\n' ';')" = "alive 10/10 66.0 55.5;alive 10/10 66.0 50.0;" ] ||
  fail "the two statues do not stand dormant at their posts at 300: $(statues 300 | tr '\n' ';')"
# The first digest frame with an awake statue (a maximum other than a plain statue's 10).
woke="$(awk -v s="$STATUE" '$2 == "monster" && $3 == s { split($5, h, "/"); if (h[2] != 10) { print $1; exit } }' "$D")"
[ -n "$woke" ] || fail "no statue woke"
# Both woke together, whole, and the strikes of the next second did nothing to them.
for f in "$woke" $((woke + 60)); do
  awake="$(statues "$f" | awk '{ split($2, h, "/"); if ($1 == "alive" && h[2] > 10 && h[1] == h[2]) n++ } END { print n + 0 }')"
  [ "$awake" = 2 ] || fail "not both mimics stand awake and whole at $f: $(statues "$f" | tr '\n' ';')"
done
# Awake, they walk after the player: neither is still at its post some seconds later.
moved="$(statues $((woke + 180)) | awk '{ if (!(($3 == "66.0") && ($4 == "55.5" || $4 == "50.0"))) n++ } END { print n + 0 }')"
[ "$moved" = 2 ] || fail "the woken mimics did not leave their posts: $(statues $((woke + 180)) | tr '\n' ';')"
# Then both fall.
fell="$(awk -v s="$STATUE" '$2 == "monster" && $3 == s { n[$1] += ($4 == "dead") } END { for (f in n) if (n[f] == 2 && (best == "" || f + 0 < best + 0)) best = f; print best }' "$D")"
[ -n "$fell" ] || fail "the mimics did not both fall: $(statues "$FRAMES" | tr '\n' ';')"
toasts="$(grep -c "\[Toast\] (1) Mimics defeated! The secret room's rewards have grown!" "$WORK/run.log" || true)"
[ "$toasts" = 1 ] || fail "the mimics' toast was shown $toasts times"
grep -q "^$fell active Objects/SecretDoorController " "$D" && fail "the door's controller is still there after both mimics fell"
stones="$(awk -v f="$fell" '$1 == f && $2 == "drop" && $3 == "BrokenStone"' "$D" | wc -l)"
[ "$stones" -ge 1 ] || fail "no broken stone lies on the floor when the mimics have fallen"
health="$(awk -v f="$FRAMES" '$1 == f && $2 == "health" { print $3 }' "$D")"
[ "${health%/*}" -gt 0 ] || fail "the player did not survive the fight: $health"

"$FIXTURE" ints "$WORK/data" SecretRoomPer >"$WORK/ints.log" 2>&1 || fail "the saved values could not be read"
grep -qx "SecretRoomPer 0" "$WORK/ints.log" || fail "the stored SecretRoomPer is not 0: $(cat "$WORK/ints.log")"

# The woken mimics beside the player, at both window shapes.
for size in 1280x720 2400x1080; do
  prepare "$WORK/shot-$size"
  "$GAME" "${RUN[@]}" --width "${size%x*}" --height "${size#*x}" --frames 480 --data-dir "$WORK/shot-$size" \
    --input-script "$INPUT" --screenshot "$WORK/mimic-$size.png" >"$WORK/shot.log" 2>&1 ||
    fail "the screenshot run at $size ended with an error"
  [ -s "$WORK/mimic-$size.png" ] || fail "no screenshot of the mimics at $size"
  if [ $# -ge 3 ]; then
    mkdir -p "$3"
    cp "$WORK/mimic-$size.png" "$3/chest-mimic-${size%x*}.png"
  fi
done
echo "mimics: woke at $woke, fell by $fell, $stones broken stones, the door open"
