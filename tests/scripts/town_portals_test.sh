#!/usr/bin/env bash
# The town, the torches and the portals of tower 0 floor 1 in a headless run with seed 7 (the
# boss fight's input, tests/scripts/data/boss_fight_input.txt, with its part after the boss): the
# floor starts among the town (the merchant, the quest giver, the blacksmith, the puppet, the
# storage box, two knights and the yellow circle) and its torches, lights the torches of each
# room the player walks into, takes the boss room's quick portal home and back once the boss has
# fallen, opens the portal panel at the boss door, picks floor 2 with a digit key and arrives:
# the store then reads "TowerFloor" 2.
#
#   tests/scripts/town_portals_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, two more runs write SCREENSHOT_DIR/town.png (frame 2495, the player back
# in the entry room through the quick portal) and SCREENSHOT_DIR/portal-panel.png (frame 2615,
# the panel open over the boss room), at 2400 x 1080.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" town-portals
INPUT="$HERE/data/boss_fight_input.txt"
PREPARE=(--player-level 60 --start-buff 0 --own-pets TornadoFairy,LittleRudolph)

"$GAME" --headless --skip-intro --seed 7 --frames 2795 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the run's log:" >&2; grep -aE '\[(Torch|QuickPortal|Portal)\]' "$WORK/run.log" | tail -20 >&2 || true
  exit 1
}

# "active PATH COUNT" of the digest at frame F.
active() { awk -v f="$1" -v p="$2" '$1 == f && $2 == "active" && $3 == p { print $4 }' "$WORK/run.digest"; }

# The town stands in the entry room from the start.
for npc in ShopNPC QuestNPC BlacksmithNPC PuppetNPC StorageBoxNPC YellowMagicCircle; do
  [ "$(active 60 "$npc(Clone)")" = 1 ] || fail "$npc is not out at frame 60"
done
[ "$(active 60 "KnightNPC(Clone)")" = 2 ] || fail "the two knights are not at their posts"
torches="$(active 60 "TorchObj0(Clone)")"
[ -n "$torches" ] && [ "$torches" -gt 0 ] || fail "the floor has no torches"

# The torches light room by room: the entry room's first, then the rooms walked into.
grep -aq '\[Torch\] room (0, 2): [0-9]* torches lit' "$WORK/run.log" || fail "the entry room's torches were not lit"
rooms="$(grep -ac '\[Torch\] room ([0-9], [0-9]): [0-9]* torches lit' "$WORK/run.log" || true)"
[ "$rooms" -ge 4 ] || fail "only $rooms rooms lit their torches on the walk"

# The boss falls, the portal opens, and the boss room's quick portal goes home and back.
grep -aq '\[Portal\] .*: the floor is clear, its portal is open' "$WORK/run.log" || fail "the floor's portal did not open"
grep -aq '\[QuickPortal\] quick portal 4 takes the player to ' "$WORK/run.log" || fail "the quick portal did not take the player home"
grep -aq '\[QuickPortal\] quick portal 104 takes the player to ' "$WORK/run.log" || fail "the quick portal did not take the player back"

# The panel opens at the boss door and the digit's floor is where the player arrives.
panel="$(awk '$2 == "active" && $3 == "Canvas/PortalPanel" { print $1; exit }' "$WORK/run.digest")"
[ -n "$panel" ] || fail "the portal panel never opened"
"$FIXTURE" ints "$WORK/data" TowerType TowerFloor TowerDifficult >"$WORK/ints" 2>/dev/null || fail "the store could not be read"
floor="$(awk '$1 == "TowerFloor" { print $2 }' "$WORK/ints")"
type="$(awk '$1 == "TowerType" { print $2 }' "$WORK/ints")"
[ "$floor" = 2 ] && [ "$type" = 0 ] || fail "the store reads tower $type floor $floor, not tower 0 floor 2"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  "$GAME" --headless --skip-intro --seed 7 --frames 2495 --width 2400 --height 1080 --data-dir "$WORK/shot" "${PREPARE[@]}" \
    --input-script "$INPUT" --screenshot "$3/town.png" >"$WORK/shot.log" 2>&1
  "$GAME" --headless --skip-intro --seed 7 --frames 2615 --width 2400 --height 1080 --data-dir "$WORK/panel" "${PREPARE[@]}" \
    --input-script "$INPUT" --screenshot "$3/portal-panel.png" >"$WORK/panel.log" 2>&1
  echo "The screenshots are $3/town.png and $3/portal-panel.png"
fi
echo "The town and $torches torches stood, $rooms rooms lit their torches, the quick portal went home and back," \
  "the panel opened at frame $panel and the store reads tower 0 floor 2"
