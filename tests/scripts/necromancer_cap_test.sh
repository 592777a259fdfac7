#!/usr/bin/env bash
# The necromancer's summons up to the room's cap, tower 7 floor 2 with seed 7: save_fixture's
# mythic player (--mythic --int TowerType:7 --int TowerFloor:2, level 600) walks to the boss room
# (0, 1) and then strikes nothing (tests/scripts/data/necromancer_cap_input.txt) for 12600 frames.
# The necromancer and the necromancers it raises summon again and again. Checked from the log and
# the state digest:
# - each summon below the cap brings twelve monsters and the room's count read by the next one
#   has grown by those twelve (the summons belong to the room); no full summon reads above 99;
# - a summon once the room lists 100 or more brings nobody;
# - per summon one more living tower boss and twelve more living monsters; after the last full
#   summon neither grows again; the player is alive.
#
#   tests/scripts/necromancer_cap_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" necromancer_cap
INPUT="$HERE/data/necromancer_cap_input.txt"

"$FIXTURE" write "$WORK/data" --mythic --int TowerType:7 --int TowerFloor:2 >"$WORK/fixture.log" 2>&1
"$GAME" --headless --skip-intro --seed 7 --frames 12600 --player-level 600 --data-dir "$WORK/data" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1
D="$WORK/run.digest"

# "BROUGHT LISTED" of each summon, in order.
sed -n 's/.*\[Necromancer\] TowerBoss0701(Clone) summons \([0-9]*\) monsters into room (0, 1), which listed \([0-9]*\)$/\1 \2/p' \
  "$WORK/run.log" >"$WORK/summons"
other="$(grep '\[Necromancer\]' "$WORK/run.log" | grep -cv 'summons [0-9]* monsters into room (0, 1), which listed' || true)"
[ "$other" = 0 ] || fail "$other summons went elsewhere than the boss room"
full="$(awk '$1 == 12' "$WORK/summons" | wc -l)"
[ "$full" -ge 2 ] || fail "only $full full summons came"
awk 'BEGIN { want = -1 }
  $1 == 12 && $2 > 99 { print "a full summon read " $2 " listed monsters, above the cap"; exit 1 }
  $1 == 0 && $2 < 100 { print "an empty summon read " $2 " listed monsters, below the cap"; exit 1 }
  $1 != 0 && $1 != 12 { print "a summon brought " $1 " monsters"; exit 1 }
  want >= 0 && $2 != want { print "a summon read " $2 " listed monsters, the one before left " want; exit 1 }
  { want = $2 + $1 }' "$WORK/summons" >"$WORK/why" || fail "$(cat "$WORK/why")"
capped="$(awk '$1 == 0' "$WORK/summons" | wc -l)"
[ "$capped" -ge 1 ] || fail "no summon came after the room reached the cap ($(tail -1 "$WORK/summons"))"
last_full="$(awk '$1 == 12' "$WORK/summons" | tail -1 | cut -d' ' -f2)"
[ "$last_full" -ge 88 ] || fail "the last full summon read $last_full listed monsters: the room never neared the cap"

# "FRAME LIVING-MONSTERS LIVING-BOSSES" at each digest frame.
awk '$2 == "monster" && $4 == "alive" { a[$1]++; if ($3 ~ /^TowerBoss/) b[$1]++ }
  $2 == "position" { f[++n] = $1 }
  END { for (i = 1; i <= n; i++) print f[i], a[f[i]] + 0, b[f[i]] + 0 }' "$D" >"$WORK/frames"
read -r _ all0 boss0 < <(awk '$1 == 2400' "$WORK/frames")
read -r _ all1 boss1 < <(tail -1 "$WORK/frames")
[ "$boss0" = 1 ] || fail "$boss0 living tower bosses before the first summon"
[ $((boss1 - boss0)) = "$full" ] || fail "$((boss1 - boss0)) tower bosses came with $full full summons"
[ $((all1 - all0)) = $((12 * full)) ] || fail "$((all1 - all0)) monsters came with $full full summons"
# Once the last full summon stood, the counts never grew again (nobody is struck in this run).
reached="$(awk -v a="$all1" '$2 == a { print $1; exit }' "$WORK/frames")"
awk -v r="$reached" -v a="$all1" -v b="$boss1" '$1 >= r && ($2 != a || $3 != b) { exit 1 }' "$WORK/frames" ||
  fail "the room's monsters changed after the cap was reached at frame $reached"
read -r hp < <(awk '$2 == "health" { h = $3 } END { print h }' "$D")
[ "${hp%%/*}" -gt 0 ] || fail "the player died ($hp)"
echo "$full full summons (the room listed $(head -1 "$WORK/summons" | cut -d' ' -f2) to $last_full), $boss1 living" \
  "tower bosses and $all1 monsters by frame $reached; then $capped summons above the cap raised nobody"
