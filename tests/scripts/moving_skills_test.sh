#!/usr/bin/env bash
# The moving weapon skills at the training dummy in a headless run with seed 7: a data folder from
# `save_fixture write` wears the fire dash, rapid flame and the lightning dance in its three weapon
# slots (--int UsedSwordEmblem:1 opens the third), and tests/scripts/data/moving_skills_input.txt
# casts them with the skill keys Q, W and E once their first cooldowns have run out. Checked from
# the state digest (every 60 frames): the dummy's damage meter shows from the dash on and not
# before, the dash leaves burning spots, rapid flame carries the player more than 4 units at once,
# and the dance's copy runs and then frees itself.
#
#   tests/scripts/moving_skills_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, three more runs stop in the dash (frame 662), the flame's fade (852) and
# the dance (1096) and write dash.png, flame.png and dance.png there.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" moving-skills
INPUT="$HERE/data/moving_skills_input.txt"

"$FIXTURE" write "$WORK/base" --int UsedSwordEmblem:1 --wear 103007:1 --wear1 103902:1 --wear2 103005:1 \
  >"$WORK/fixture.log" 2>&1

run() {  # run FRAMES DIGEST [SCREENSHOT]
  rm -rf "$WORK/data"
  cp -r "$WORK/base" "$WORK/data"
  local shot=()
  [ $# -ge 3 ] && shot=(--screenshot "$3")
  "$GAME" --headless --skip-intro --seed 7 --frames "$1" --width 320 --height 180 --player-level 60 --data-dir "$WORK/data" \
    --input-script "$INPUT" --state-digest "$2" "${shot[@]}" >"$WORK/run.log" 2>&1
}
run 1320 "$WORK/run.digest"
D="$WORK/run.digest"

fail() {
  echo "FAIL: $1" >&2
  echo "--- the digest's position and skill lines:" >&2
  grep -E ' position |DummyDamageMeter|DashFire|SubFireDotSpot|RapidFlame|LightningDance' "$D" | head -80 >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

grep -q "worn 9 103005" <("$FIXTURE" dump "$WORK/base" 2>/dev/null) || fail "the fixture did not wear the dance in the third slot"

active_at() { awk -v f="$1" -v o="$2" '$1 == f && $2 == "active" && $3 == o { print $4 }' "$D"; }
meter() { active_at "$1" CanvasWorld/DummyDamageMeter; }
[ -z "$(meter 600)" ] || fail "the dummy's meter shows before any skill was cast"
[ "$(meter 660)" = 1 ] || fail "the dash through the dummy did not strike it"
spots="$(active_at 720 'Effects/SubFireDotSpot(Clone)')"
[ -n "$spots" ] && [ "$spots" -ge 2 ] || fail "the fire dash left ${spots:-no} burning spots"

pos() { awk -v f="$1" '$1 == f && $2 == "position" { print $3, $4 }' "$D"; }
read -r x0 y0 <<<"$(pos 840)"
read -r x1 y1 <<<"$(pos 900)"
moved="$(python3 -c "import math,sys; print(math.hypot($x1 - $x0, $y1 - $y0))")"
python3 -c "import sys; sys.exit(0 if $moved > 4.0 else 1)" || fail "rapid flame moved the player only $moved units"

[ "$(active_at 1080 'Effects/LightningDance(Clone)')" = 1 ] || fail "the lightning dance did not start"
[ -z "$(active_at 1320 'Effects/LightningDance(Clone)')" ] || fail "the lightning dance never ended"
read -r x2 y2 <<<"$(pos 1080)"
read -r x3 y3 <<<"$(pos 1320)"
[ "$x2 $y2" != "$x3 $y3" ] || fail "the dance did not move the player"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  run 662 "$WORK/s.digest" "$3/dash.png"
  run 852 "$WORK/s.digest" "$3/flame.png"
  run 1096 "$WORK/s.digest" "$3/dance.png"
fi
echo "moving skills: dash, rapid flame and dance strike the dummy"
