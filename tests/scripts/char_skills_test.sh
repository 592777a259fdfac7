#!/usr/bin/env bash
# The character-skill tab and the support orb in a headless run with seed 7: a fresh data folder
# prepared with --player-level 60 (59 free points a preset) plays
# tests/scripts/data/char_skills_input.txt: it buys Vitality on the skill tab (the health bar's
# maximum grows by 50), the road to the support orb and the orb itself, switches to the second
# preset (the orb goes, the maximum falls back), buys and refunds there (the reset toast), comes
# back to the first preset (the orb again) and walks to the training dummy, at which the orb fires
# its missiles; a restart on the same folder keeps the tree. Checked from the state digest (the player's health line, the orb's and the
# missiles' active lines) and the log (the toast).
#
#   tests/scripts/char_skills_test.sh TOWER_RPG [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, two more runs stop at frame 460, with the tab open on the bought orb, and
# at frame 1000, with the orb's missile at the dummy, and write SCREENSHOT_DIR/skill-tab.png and
# SCREENSHOT_DIR/orb-fight.png.
set -euo pipefail
USAGE_MORE='[SCREENSHOT_DIR]'
. "$(dirname "$0")/game_arg.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" char-skills
INPUT="$HERE/data/char_skills_input.txt"
PREPARE=(--player-level 60)

"$GAME" --headless --skip-intro --seed 7 --frames 1000 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the digest's health, orb and missile lines:" >&2
  grep -E ' health |ManaOrb' "$WORK/run.digest" | head -60 >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

# The maximum health at a digest frame.
max_at() { awk -v f="$1" '$1 == f && $2 == "health" { split($3, hp, "/"); print hp[2] }' "$WORK/run.digest"; }
base="$(max_at 60)"
[ -n "$base" ] || fail "the digest has no health line at frame 60"
[ "$(max_at 240)" = "$((base + 50))" ] || fail "Vitality did not raise the maximum health from $base by 50: $(max_at 240)"
[ "$(max_at 540)" = "$base" ] || fail "the second preset kept the first one's health: $(max_at 540)"
[ "$(max_at 600)" = "$base" ] || fail "the refund kept the second preset's Vitality: $(max_at 600)"
[ "$(max_at 660)" = "$((base + 50))" ] || fail "back on the first preset the health is $(max_at 660)"

orb_at() { awk -v f="$1" '$1 == f && $2 == "active" && $3 == "ManaOrb(Clone)" { print $4 }' "$WORK/run.digest"; }
[ -z "$(orb_at 420)" ] || fail "an orb stands before Support Orb is bought"
[ "$(orb_at 480)" = 1 ] || fail "no orb after Support Orb was bought"
[ -z "$(orb_at 540)$(orb_at 600)" ] || fail "the orb stayed on the second preset"
[ "$(orb_at 660)" = 1 ] && [ "$(orb_at 960)" = 1 ] || fail "no orb back on the first preset"

shot="$(awk '$2 == "active" && $3 == "Effects/ManaOrbMissile(Clone)" { print $1; exit }' "$WORK/run.digest")"
[ -n "$shot" ] || fail "the orb never fired a missile"
[ "$shot" -gt 700 ] || fail "a missile flew at frame $shot, before the walk to the dummy"

notice="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["ResetSuccess"]["en"])' \
  "$HERE/../../assets/text/MagicPassiveContents.json")"
grep -qF "[Toast] (0) $notice" "$WORK/run.log" || fail "no toast told of the refund (\"$notice\")"

# A restart on the same data folder keeps the first preset's tree: the health bar's maximum and
# the orb are there from the first digest on (the guest account is signed in already, so Escape
# alone enters play).
printf '100 key escape down\n102 key escape up\n' >"$WORK/restart.txt"
"$GAME" --headless --skip-intro --seed 7 --frames 180 --width 320 --height 180 --data-dir "$WORK/data" \
  --input-script "$WORK/restart.txt" --state-digest "$WORK/restart.digest" >"$WORK/restart.log" 2>&1
after="$(awk '$1 == 120 && $2 == "health" { split($3, hp, "/"); print hp[2] }' "$WORK/restart.digest")"
[ "$after" = "$((base + 50))" ] || fail "after a restart the maximum health is $after"
awk '$1 == 120 && $2 == "active" && $3 == "ManaOrb(Clone)" { found = 1 } END { exit !found }' "$WORK/restart.digest" ||
  fail "after a restart the orb is gone"

if [ $# -ge 2 ]; then
  mkdir -p "$2"
  "$GAME" --headless --skip-intro --seed 7 --frames 460 --data-dir "$WORK/tab" "${PREPARE[@]}" --input-script "$INPUT" \
    --screenshot "$2/skill-tab.png" >"$WORK/tab.log" 2>&1
  "$GAME" --headless --skip-intro --seed 7 --frames 1000 --data-dir "$WORK/fight" "${PREPARE[@]}" --input-script "$INPUT" \
    --screenshot "$2/orb-fight.png" >"$WORK/fight.log" 2>&1
  echo "The screenshots are $2/skill-tab.png and $2/orb-fight.png"
fi
echo "Vitality raised the maximum health from $base to $((base + 50)), the orb stood on the first preset only," \
  "its first missile flew by frame $shot, the toast said \"$notice\", and a restart kept the tree"
