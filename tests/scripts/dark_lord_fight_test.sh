#!/usr/bin/env bash
# The dark lord fought and beaten in a headless run with seed 17: a data folder past the dark
# world's level (HighLevel 204, its stored difficulty 2) with a level-300 other-world sword and
# level-300 legendary armour, helmet and shoes, a player of level 600 who walks to the goddess,
# moves to the dark world and strikes the dark lord (tests/scripts/data/dark_lord_fight_input.txt).
# Checked from the state digest: the boss starts at full health, falls below half (its last
# phase), places dark runes and throws its balls and arrows while it lives, and dies; the player
# lives; the saved kill counter "KilledDarkLord" and the defeat counter are 1.
#
#   tests/scripts/dark_lord_fight_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 2100, in the last phase, and writes
# SCREENSHOT_DIR/dark-lord.png (the boss bar, the boss beside the player and its runes).
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" dark-lord
INPUT="$HERE/data/dark_lord_fight_input.txt"
SAVE=(--int LastClearTowerBoss:12 --int HighLevel:204 --int MoveDarkBtDif:2 --wear 103500:300
      --gear 203012:300 --gear 213012:300 --gear 223012:300)
BOSS='OtherBoss0700(Clone)'

"$FIXTURE" write "$WORK/data" "${SAVE[@]}" >"$WORK/fixture.log" 2>&1
"$GAME" --headless --skip-intro --seed 17 --frames 3500 --width 320 --height 180 --player-level 600 \
  --data-dir "$WORK/data" --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

# "FRAME alive|dead HEALTH/MAX" of the boss at each digest frame.
awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4, $5 }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of the dark lord"
read -r first state health < <(head -1 "$WORK/boss")
[ "$state" = alive ] && [ "${health%/*}" = "${health#*/}" ] || fail "the dark lord does not start alive at full health: $state $health"
half="$(awk '$2 == "alive" { split($3, hp, "/"); if (hp[1] * 2 < hp[2] + 0) { print $1; exit } }' "$WORK/boss")"
[ -n "$half" ] || fail "the dark lord never fell below half its health (its last phase)"

# Runes and projectiles while the boss lives.
alive_active() {
  awk -v pat="$1" 'NR == FNR { if ($2 == "alive") alive[$1] = 1; next }
    $2 == "active" && $3 ~ pat && ($1 in alive) { print $1; exit }' "$WORK/boss" "$WORK/run.digest"
}
[ -n "$(alive_active '^DarkRune[012]\\(Clone\\)$')" ] || fail "no dark rune stood while the dark lord lived"
# The digest is taken every 60 frames: of the dark balls, spears and arrows at least two kinds
# are caught in flight.
kinds=0
for shot in Bullet Spear Arrow; do
  if [ -n "$(alive_active "^DarkLord${shot}\\\\(Clone\\\\)\$")" ]; then kinds=$((kinds + 1)); fi
done
[ "$kinds" -ge 2 ] || fail "only $kinds kinds of the dark lord's projectiles were seen in flight"

read -r last state health < <(tail -1 "$WORK/boss")
[ "$state" = dead ] || fail "the dark lord is $state ($health) at frame $last"
read -r _ _ player < <(awk '$2 == "health"' "$WORK/run.digest" | tail -1)
[ "${player%/*}" -gt 0 ] || fail "the player fell ($player)"
kills="$("$FIXTURE" ints "$WORK/data" KilledDarkLord BossDialogue_Other07_Defeat 2>/dev/null | grep -E '^(KilledDarkLord|BossDialogue_Other07_Defeat) ' | tr '\n' ' ')"
[ "$kills" = "KilledDarkLord 1 BossDialogue_Other07_Defeat 1 " ] || fail "the saved counters are: $kills"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  "$FIXTURE" write "$WORK/shot" "${SAVE[@]}" >"$WORK/fixture-shot.log" 2>&1
  "$GAME" --headless --skip-intro --seed 17 --frames 2100 --player-level 600 --data-dir "$WORK/shot" \
    --input-script "$INPUT" --screenshot "$3/dark-lord.png" >"$WORK/shot.log" 2>&1
  echo "The screenshot is $3/dark-lord.png"
fi
down="$(awk '$2 == "dead" { print $1; exit }' "$WORK/boss")"
echo "The dark lord fell below half its health by frame $half and was down by frame $down; the kill is counted"
