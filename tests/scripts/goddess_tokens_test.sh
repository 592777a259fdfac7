#!/usr/bin/env bash
# The goddess's token exchange on a prepared data folder (tower 12 beaten, five unknown tokens of
# difficulty 0): tests/scripts/data/goddess_tokens_input.txt talks to the goddess, opens the token
# list and the difficulty-0 select panel, holds the first ticket row for 80 frames (three tokens:
# at once, 0.7 s and 1.26 s later), gives one to the third row and confirms. The bag then holds
# three tickets of ticket world 0 (22500), one of world 2 (22520) and the one token left (12900),
# and the exchange was told as a success (the first run, to frame 700). The second run goes on:
# a world-0 ticket is used and its portal taken; in ticket world 0 the shielded boss stands
# behind its four shield sources, which call in monsters once the player walks up to them.
#
#   tests/scripts/goddess_tokens_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" goddess_tokens

"$FIXTURE" write "$WORK/data" --int LastClearTowerBoss:12 --int HighLevel:68 --bag 12900:5 >"$WORK/fixture.log" 2>&1 ||
  { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
"$GAME" --headless --skip-intro --seed 11 --frames 700 --width 1280 --height 720 --data-dir "$WORK/data" \
  --input-script "$HERE/data/goddess_tokens_input.txt" >"$WORK/run.log" 2>&1 || fail "the run ended with an error"
grep -q "\[Toast\] (1) Exchanged!" "$WORK/run.log" || fail "the exchange was not told as a success"
"$FIXTURE" dump "$WORK/data" >"$WORK/dump.txt" 2>&1 || fail "the data folder could not be read"
has() { awk -v id="$1" -v n="$2" '$1 == "bag" && $3 == id && $4 == n { found = 1 } END { exit !found }' "$WORK/dump.txt"; }
has 22500 3 || fail "no three tickets of ticket world 0 in the bag"
has 22520 1 || fail "no ticket of ticket world 2 in the bag"
has 12900 1 || fail "the token left over is not in the bag"

rm -rf "$WORK/data"
"$FIXTURE" write "$WORK/data" --int LastClearTowerBoss:12 --int HighLevel:68 --bag 12900:5 >"$WORK/fixture.log" 2>&1 ||
  fail "the data folder could not be prepared again"
"$GAME" --headless --skip-intro --seed 11 --frames 1400 --width 1280 --height 720 --player-level 400 --data-dir "$WORK/data" \
  --input-script "$HERE/data/goddess_tokens_input.txt" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1 ||
  fail "the run into the ticket world ended with an error"
at() { awk -v f=1380 -v m="$1" '$1 == f && $2 == "monster" && $3 == m && $4 == "alive"' "$WORK/run.digest" | wc -l; }
[ "$(at 'OtherBoss0000(Clone)')" -eq 1 ] || fail "no boss of ticket world 0 at frame 1380"
[ "$(at 'OtherMon0004(Clone)')" -eq 4 ] || fail "not four shield sources at frame 1380"
called=$(( $(at 'OtherMon0000(Clone)') + $(at 'OtherMon0001(Clone)') + $(at 'OtherMon0002(Clone)') + $(at 'OtherMon0003(Clone)') ))
[ "$called" -ge 4 ] || fail "the sources called in $called monsters, not at least four"
awk '$1 == 1380 && $2 == "bag" && $4 == "OtherWorldItem00" && $5 == 2 { found = 1 } END { exit !found }' "$WORK/run.digest" ||
  fail "the used ticket was not taken from the bag"
echo "Four tokens became three world-0 tickets and one world-2 ticket; a used ticket led to a world whose four sources called in $called monsters"
