#!/usr/bin/env bash
# The goddess's panel on a prepared data folder (tower 12 beaten, "HighLevel" 68):
# tests/scripts/data/goddess_input.txt walks to the goddess in the town, talks, opens the stone
# dungeon's detail (the first run ends there: its screenshot shows the world's name, its
# difficulty and Move; kept when KEEP_SCREENSHOT names a file), moves there at difficulty 0 and
# strikes its boss down (the second run, a level-400 player): the world is stored as the latest
# one and the statue's defeat counter is 1; the player walks back to the world's exit portal,
# whose panel offers Exit and Re-enter, and leaves by Exit to tower 0 floor 1.
#
#   tests/scripts/goddess_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" goddess

prepare() {
  rm -rf "$WORK/data"
  "$FIXTURE" write "$WORK/data" --int LastClearTowerBoss:12 --int HighLevel:68 >"$WORK/fixture.log" 2>&1 ||
    { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
}

# 1. The detail, paused over the floor.
prepare
"$GAME" --headless --skip-intro --seed 11 --frames 320 --data-dir "$WORK/data" --input-script "$HERE/data/goddess_input.txt" \
  --screenshot "$WORK/detail.png" >"$WORK/run.log" 2>&1 || fail "the run to the detail ended with an error"
[ -s "$WORK/detail.png" ] || fail "no screenshot of the detail"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/detail.png" "$KEEP_SCREENSHOT"
python3 "$HERE/png_goddess_detail.py" "$WORK/detail.png" || fail "the detail does not show the name, difficulty and Move"
[ -z "$("$FIXTURE" ints "$WORK/data" LatestOtherWorldType)" ] || fail "a world was stored before the move"

# 2. The move and the fight.
prepare
"$GAME" --headless --skip-intro --seed 11 --frames 1600 --player-level 400 --data-dir "$WORK/data" \
  --input-script "$HERE/data/goddess_input.txt" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1 ||
  fail "the run to the fight and back ended with an error"
"$FIXTURE" ints "$WORK/data" LatestOtherWorldType BossDialogue_Other06_Defeat >"$WORK/ints.txt" 2>&1 ||
  fail "the data folder could not be read"
grep -qx "LatestOtherWorldType 6" "$WORK/ints.txt" || fail "the stone dungeon is not stored as the latest world"
grep -qx "BossDialogue_Other06_Defeat 1" "$WORK/ints.txt" || fail "the stone dungeon's boss was not defeated once"
grep -q "OtherBoss0600(Clone) is down" "$WORK/run.log" || fail "the log does not tell of the boss's fall"
awk '$1 > 1400 && $2 == "active" && $3 == "Canvas/GoddessPanel" && $4 == 1 { found = 1 } END { exit !found }' \
  "$WORK/run.digest" || fail "the exit portal opened no panel"
last="$(awk '{ print $1 }' "$WORK/run.digest" | sort -n | tail -n 1)"
awk -v f="$last" '$1 == f && $2 == "monster" && $3 == "TowerBoss0000(Clone)" { found = 1 } END { exit !found }' \
  "$WORK/run.digest" || fail "the player is not back on tower 0 floor 1 (no floor-1 boss at frame $last)"
echo "The goddess sent the player to the stone dungeon at Normal, whose boss fell, and Exit led back to the tower"
