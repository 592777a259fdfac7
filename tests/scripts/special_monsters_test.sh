#!/usr/bin/env bash
# The special monsters of tower 0 floor 1 in a headless run with seed 7: a fresh data folder
# prepared with --player-level 60 and --start-buff 0 walks into room (1, 2)
# (tests/scripts/data/special_monsters_input.txt). Its special monsters wake and come to the
# player, fire homing missiles and bounce balls while they live, and fall to the player's
# strikes; "KilledMonster" counts them. Checked from the state digest (the special monsters'
# lines, the projectiles' active lines, the player's health) and the saved "KilledMonster".
#
#   tests/scripts/special_monsters_test.sh TOWER_RPG SAVE_FIXTURE [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 960, during a volley, and writes
# SCREENSHOT_DIR/special-volley.png.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/game_and_fixture_args.sh"
INPUT="$HERE/data/special_monsters_input.txt"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/special-monsters.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
PREPARE=(--player-level 60 --start-buff 0)

"$GAME" --headless --skip-intro --seed 7 --frames 1920 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the digest's special monster, projectile and player lines from frame 600:" >&2
  awk '$1 >= 600 && (/TowerMon000[23]/ || /EnemyMagicMissile/ || /BounceBall/ || / position / || / health /)' \
    "$WORK/run.digest" | head -80 >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

# "FRAME NAME alive|dead X Y" of the special monsters of room (1, 2) (x 26..44, y 46..62 at the
# start) at each digest frame.
awk '$2 == "monster" && $3 ~ /^TowerMon000[23]\(Clone\)$/ { print $1, $3, $4, $7, $8 }' "$WORK/run.digest" >"$WORK/specials"
awk '$1 == 60 && $4 >= 26 && $4 <= 44 && $5 >= 46 && $5 <= 62 { n++ } END { exit !(n >= 2) }' "$WORK/specials" ||
  fail "room (1, 2) does not hold two special monsters at the start"

# They wake: one of them stands, alive, more than 2 units from every place a special monster
# held at the start.
awk '$1 == 60 { hx[n] = $4; hy[n] = $5; n++; next }
  $3 == "alive" { near = 0; for (i = 0; i < n; i++) if (($4 - hx[i]) ^ 2 + ($5 - hy[i]) ^ 2 <= 4) near = 1; if (!near) moved = 1 }
  END { exit !moved }' "$WORK/specials" || fail "no special monster left its place"

# Missiles and balls fly while a special monster of the floor lives.
for shot in EnemyMagicMissile BounceBall; do
  first="$(awk -v s="Effects/$shot(Clone)" '$2 == "active" && $3 == s { print $1; exit }' "$WORK/run.digest")"
  [ -n "$first" ] || fail "no $shot ever flew"
  awk -v f="$first" '$1 == f && $3 == "alive" { found = 1 } END { exit !found }' "$WORK/specials" ||
    fail "no special monster was alive when the first $shot flew (frame $first)"
  eval "first_$shot=$first"
done

# The player fells them: a special monster's line turns dead, and the player is up at the end.
dead="$(awk '$3 == "dead" { print $1; exit }' "$WORK/specials")"
[ -n "$dead" ] || fail "no special monster fell"
player="$(awk '$2 == "health" { h = $3 } END { print h }' "$WORK/run.digest")"
[ -n "$player" ] && [ "${player%%/*}" -gt 0 ] || fail "the player is down at the end: $player"

# The deaths are counted.
kills="$("$FIXTURE" ints "$WORK/data" KilledMonster | awk '{ print $2 }')"
[ "${kills:-0}" -ge 3 ] || fail "\"KilledMonster\" reads ${kills:-nothing} after the fight"

if [ $# -ge 3 ]; then
  mkdir -p "$3"
  "$GAME" --headless --skip-intro --seed 7 --frames 960 --data-dir "$WORK/shot" "${PREPARE[@]}" --input-script "$INPUT" \
    --screenshot "$3/special-volley.png" >"$WORK/shot.log" 2>&1
  echo "The screenshot is $3/special-volley.png"
fi
echo "Missiles flew from frame $first_EnemyMagicMissile, balls from $first_BounceBall; a special monster was" \
  "down by frame $dead; \"KilledMonster\" reads $kills; the player ends at $player"
