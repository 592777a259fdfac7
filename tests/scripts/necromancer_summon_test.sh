#!/usr/bin/env bash
# The necromancer's summons, tower 7 floor 2 with seed 7: save_fixture's mythic player (--mythic
# --int TowerType:7 --int TowerFloor:2, level 600) walks the floor to the boss room (0, 1), keeps
# beside the boss without a strike until its counted seconds open the summon, then strikes the
# summoner down, waits in the crowd it raised and strikes the summoned boss down too
# (tests/scripts/data/necromancer_summon_input.txt). Checked from the state digest and the log:
# - the summon comes only after 20 counted seconds and the wind-up, into a room below the cap,
#   once: twelve monsters (a second tower boss and eleven special monsters) stand inside the
#   room's area with twelve summon effects;
# - the summoner dies while the summoned boss lives; what it raised stays: the summoned boss and
#   the special monsters stay alive (nobody strikes for five seconds), the summoned boss keeps
#   moving, and the floor is not clear;
# - the summoned boss counts towards the clear: the boss room's quick portals come on only after
#   it dies too, with special monsters still alive; two kills counted, the player alive.
#
#   tests/scripts/necromancer_summon_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" necromancer_summon
INPUT="$HERE/data/necromancer_summon_input.txt"
BOSS='TowerBoss0701(Clone)'

"$FIXTURE" write "$WORK/data" --mythic --int TowerType:7 --int TowerFloor:2 >"$WORK/fixture.log" 2>&1
"$GAME" --headless --skip-intro --seed 7 --frames 4200 --player-level 600 --data-dir "$WORK/data" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1
D="$WORK/run.digest"

# The boss room's area (0, 1), where the summons are placed: x 3 to 21, y 25.5 to 43.5.
inroom='$(NF - 1) >= 3 && $(NF - 1) <= 21 && $NF >= 25.5 && $NF <= 43.5'
room="$(awk '$2 == "position" && $3 > 3 && $3 < 21 && $4 > 25.5 && $4 < 43.5 { print $1; exit }' "$D")"
[ -n "$room" ] || fail "the player never reached the boss room"

# The summon in the log: one, into the boss room, below the tower room's cap of 99.
summons="$(grep -c "\[Necromancer\] $BOSS summons " "$WORK/run.log" || true)"
[ "$summons" = 1 ] || fail "the necromancer summoned $summons times"
line="$(grep "\[Necromancer\] $BOSS summons " "$WORK/run.log")"
[[ "$line" =~ summons\ 12\ monsters\ into\ room\ \(0,\ 1\),\ which\ listed\ ([0-9]+)$ ]] ||
  fail "the summon is not twelve monsters into the boss room: $line"
listed="${BASH_REMATCH[1]}"
[ "$listed" -le 99 ] || fail "the room listed $listed monsters, above the cap"

# Per digest frame: living bosses (in order), the floor's living special monsters, living monsters in the room's
# area, all living monsters, the summon effects and the boss room's quick portals.
awk -v b="$BOSS" '
  $2 == "monster" && $3 == b { boss[$1] = boss[$1] " " $4 ":" $(NF - 1) "," $NF }
  $2 == "monster" && $4 == "alive" { all[$1]++ }
  $2 == "monster" && $4 == "alive" && $3 ~ /^TowerMon070[23]\(Clone\)$/ { special[$1]++ }
  $2 == "monster" && $4 == "alive" && '"$inroom"' { room[$1]++ }
  $2 == "active" && $3 == "Effects/SummonMonsterEffect(Clone)" { fx[$1] = $4 }
  $2 == "active" && $3 ~ /^QuickHomePortal[0-9]+\(Clone\)$/ { portal[$1] = 1 }
  $2 == "position" { frames[++n] = $1 }
  END { for (i = 1; i <= n; i++) { f = frames[i]
    printf "%d %d %d %d %d %d%s\n", f, special[f], room[f], all[f], fx[f], portal[f], boss[f] } }' "$D" >"$WORK/frames"

# The first frame with two bosses: the summon's.
read -r s sp_s room_s all_s fx_s _ b1 b2 < <(awk 'NF >= 8 && $7 ~ /^alive/ && $8 ~ /^alive/ { print; exit }' "$WORK/frames")
[ -n "${s:-}" ] || fail "no second boss ever stood beside the necromancer"
read -r _ sp_p room_p all_p _ < <(awk -v s="$s" '$1 == s - 60' "$WORK/frames")
[ $((s - room)) -ge $(( (20 * 60 + 225) - 60 )) ] ||
  fail "the summon came at frame $s, sooner than 20 counted seconds after the player entered (frame $room)"
[ $((all_s - all_p)) = 12 ] || fail "the summon brought $((all_s - all_p)) monsters, not 12"
[ $((room_s - room_p)) = 12 ] || fail "$((room_s - room_p)) of the summoned monsters stand in the room's area, not 12"
[ $((sp_s - sp_p)) = 11 ] || fail "the summon brought $((sp_s - sp_p)) special monsters, not 11"
[ "$fx_s" = 12 ] || fail "$fx_s summon effects show, not 12"

# The summoner (listed first) dies while the summoned boss lives.
k1="$(awk -v s="$s" '$1 > s && $7 ~ /^dead/ && $8 ~ /^alive/ { print $1; exit }' "$WORK/frames")"
[ -n "$k1" ] || fail "the summoner never died before the summoned boss"
k2="$(awk -v s="$s" '$1 > s && $7 ~ /^dead/ && $8 ~ /^dead/ { print $1; exit }' "$WORK/frames")"
[ -n "$k2" ] || fail "the summoned boss never died"
# Nobody strikes from one second after the summoner's death until four seconds later: what it
# raised stays alive, the summoned boss walks on, and the floor is not clear.
read -r _ sp_a _ all_a _ _ _ m_a < <(awk -v f="$((k1 + 60))" '$1 == f' "$WORK/frames")
read -r _ sp_b _ all_b _ _ _ m_b < <(awk -v f="$((k1 + 300))" '$1 == f' "$WORK/frames")
[ $((k2 - k1)) -gt 300 ] || fail "the summoned boss died at frame $k2, too soon after the summoner (frame $k1)"
[ "$all_a" = "$all_b" ] && [ "$sp_a" = "$sp_b" ] ||
  fail "monsters died after the summoner's death with no strike ($all_a then $all_b alive)"
# The floor's special monsters beyond those alive before the summon: the summoned ones left.
[ $((sp_a - sp_p)) -ge 8 ] || fail "only $((sp_a - sp_p)) summoned special monsters are alive after the summoner's death"
[ "${m_a#alive:}" != "${m_b#alive:}" ] || fail "the summoned boss stood still after the summoner's death (${m_a#alive:})"
open_at="$(awk '$6 == 1 { print $1; exit }' "$WORK/frames")"
[ -n "$open_at" ] || fail "the boss room's quick portals never came on"
[ "$open_at" -gt "$k2" ] || fail "the floor was clear at frame $open_at, with the summoned boss alive until frame $k2"
sp_end="$(awk -v f="$open_at" '$1 == f { print $2 }' "$WORK/frames")"
[ "$sp_end" -gt "$sp_p" ] || fail "no summoned special monster is alive at the clear: the run shows nothing of the clear condition"

kills="$(grep -c "\[Boss\] $BOSS is down: \"KilledMonster\" is " "$WORK/run.log" || true)"
[ "$kills" = 2 ] || fail "$kills necromancer kills counted, not 2"
grep -q '\[Portal\] .*: the floor is clear, its portal is open' "$WORK/run.log" || fail "the floor's portal did not open"
read -r hp < <(awk '$2 == "health" { h = $3 } END { print h }' "$D")
[ "${hp%%/*}" -gt 0 ] || fail "the player died ($hp)"
echo "The player reached the boss room by frame $room; the necromancer summoned 12 monsters by frame $s" \
  "into a room of $listed; the summoner was down by frame $k1 with $((sp_a - sp_p)) of its special monsters" \
  "alive, the summoned boss by frame $k2; the floor was clear by frame $open_at with $((sp_end - sp_p)) alive"
