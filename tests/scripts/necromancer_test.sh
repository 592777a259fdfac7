#!/usr/bin/env bash
# The necromancer, the second boss of tower 7, in a headless run with seed 7: save_fixture's
# mythic player (--mythic --int TowerType:7 --int TowerFloor:2, level 600) walks the floor to the
# boss room (0, 1) (tests/scripts/data/necromancer_input.txt), keeps beside the boss without a
# strike for 25 seconds, then strikes it down. Checked from the state digest and the log: the
# player reaches the boss room, the boss moves there while alive, it dies, the kill is counted
# once and the floor's portal opens.
#
#   tests/scripts/necromancer_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" necromancer
INPUT="$HERE/data/necromancer_input.txt"
BOSS='TowerBoss0701(Clone)'

"$FIXTURE" write "$WORK/data" --mythic --int TowerType:7 --int TowerFloor:2 >"$WORK/fixture.log" 2>&1
"$GAME" --headless --skip-intro --seed 7 --frames 2700 --player-level 600 --data-dir "$WORK/data" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

# The boss room (0, 1) spans x 3 to 21 and y 25.5 to 43.5 (rooms of 26 x 24 units).
room="$(awk '$2 == "position" && $3 > 3 && $3 < 21 && $4 > 25.5 && $4 < 43.5 { print $1; exit }' "$WORK/run.digest")"
[ -n "$room" ] || fail "the player never reached the boss room"

# "FRAME alive|dead X Y" of the boss at each digest frame.
awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4, $(NF - 1), $NF }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of the necromancer"
read -r _ state x0 y0 < <(head -1 "$WORK/boss")
[ "$state" = alive ] || fail "the necromancer does not start alive"
moved="$(awk -v x="$x0" -v y="$y0" '$2 == "alive" && ($3 - x) ^ 2 + ($4 - y) ^ 2 > 1 { print $1; exit }' "$WORK/boss")"
[ -n "$moved" ] || fail "the necromancer never moved while alive"
read -r last state _ < <(tail -1 "$WORK/boss")
[ "$state" = dead ] || fail "the necromancer is $state at frame $last"
kills="$(grep -c "\[Boss\] $BOSS is down: \"KilledMonster\" is " "$WORK/run.log" || true)"
[ "$kills" = 1 ] || fail "the necromancer's kill was counted $kills times"
grep -q '\[Portal\] .*: the floor is clear, its portal is open' "$WORK/run.log" || fail "the floor's portal did not open"
down="$(awk '$2 == "dead" { print $1; exit }' "$WORK/boss")"
echo "The player reached the boss room by frame $room; the necromancer moved by frame $moved and was down by frame $down; the portal is open"
