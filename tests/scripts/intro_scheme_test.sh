#!/usr/bin/env bash
# The first run's welcome window on a fresh data folder (tests/scripts/data/intro_input.txt, seed
# 7): the start opens it and holds the player in place; D picks WASD and Enter closes it; the
# scheme is stored in the plain preferences ("MovementScheme": 1) and the player then walks up
# with W and right with D, keys that move no one under the arrows scheme.
#
#   tests/scripts/intro_scheme_test.sh TOWER_RPG
set -euo pipefail
source "$(dirname "$0")/game_arg.sh"
source "$(dirname "$0")/scratch_dir_and_fail.sh" intro-scheme

"$GAME" --headless --seed 7 --frames 400 --data-dir "$WORK/data" --input-script "$HERE/data/intro_input.txt" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1 || fail "the game failed"

grep -q '"MovementScheme":1' "$WORK/data/prefs/player_prefs.json" || fail "the stored movement scheme is not WASD"
at() { awk -v f="$1" '$1 == f && $2 == "position" { print $3, $4 }' "$WORK/run.digest"; }
read -r x0 y0 <<<"$(at 180)"
read -r x1 y1 <<<"$(at 240)"
read -r x2 y2 <<<"$(at 300)"
read -r x3 y3 <<<"$(at 360)"
[ "$x0 $y0" = "$x1 $y1" ] || fail "the player moved while the window held the game ($x0 $y0 -> $x1 $y1)"
awk -v a="$y1" -v b="$y2" 'BEGIN { exit !(b > a + 3) }' || fail "W did not walk the player up ($y1 -> $y2)"
awk -v a="$x2" -v b="$x3" 'BEGIN { exit !(b > a + 3) }' || fail "D did not walk the player right ($x2 -> $x3)"
echo "WASD is stored and walks the player: up to $y2, right to $x3"
