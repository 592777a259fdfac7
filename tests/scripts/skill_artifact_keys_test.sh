#!/usr/bin/env bash
# The character-skill tab and the artifact tab by keyboard alone, on a prepared data folder (two
# golden twigs in the bag) and a level-10 player (nine skill points):
# tests/scripts/data/skill_artifact_keys_input.txt opens the menu, steps to the skill tab with Q,
# raises Vitality and the next skill with Enter, switches to the second preset and back on the
# preset buttons, steps to the artifact tab with E and creates the golden twig from its create
# popup with Enter. Screenshots are taken with the cursor on a skill and on the twig's cost slot
# with its name box; the store is read back: "HpUpCharLv0" and "HpRecoveryCharLv0" 1, preset 0 in
# use, "Artifact8Lv" 1 and one twig left in the bag.
#
#   tests/scripts/skill_artifact_keys_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" skill-artifact-keys
INPUT="$HERE/data/skill_artifact_keys_input.txt"
FLAGS=(--headless --skip-intro --seed 5 --player-level 10 --input-script "$INPUT")

"$FIXTURE" write "$WORK/data" --bag 12100:2 >"$WORK/fixture.log" 2>&1 || fail "the data folder could not be prepared"
cp -r "$WORK/data" "$WORK/skill-shot"
cp -r "$WORK/data" "$WORK/slot-shot"

# The cursor on the second skill with its box, before Enter raises it.
"$GAME" "${FLAGS[@]}" --frames 380 --data-dir "$WORK/skill-shot" --width 1280 --height 720 \
  --screenshot "$WORK/skill.png" >"$WORK/skill-shot.log" 2>&1 || fail "the skill screenshot run ended with an error"
[ -s "$WORK/skill.png" ] || fail "no screenshot of the skill cursor"
# The cursor on the twig's cost slot, its name above it.
"$GAME" "${FLAGS[@]}" --frames 810 --data-dir "$WORK/slot-shot" --width 1280 --height 720 \
  --screenshot "$WORK/slot.png" >"$WORK/slot-shot.log" 2>&1 || fail "the cost slot screenshot run ended with an error"
[ -s "$WORK/slot.png" ] || fail "no screenshot of the cost slot"

"$GAME" "${FLAGS[@]}" --frames 1040 --data-dir "$WORK/data" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
"$FIXTURE" dump "$WORK/data" >"$WORK/state.log" 2>/dev/null || fail "the data folder could not be read"
value() { awk -v k="$1" '$1 == k { print $2 }' "$WORK/state.log"; }
[ "$(value HpUpCharLv0)" = "1" ] || fail "HpUpCharLv0 is '$(value HpUpCharLv0)', not 1 (Vitality raised with Enter)"
[ "$(value HpRecoveryCharLv0)" = "1" ] || fail "HpRecoveryCharLv0 is '$(value HpRecoveryCharLv0)', not 1 (the next skill raised)"
[ "$(value NowCharSkillPreset)" = "0" ] || fail "NowCharSkillPreset is '$(value NowCharSkillPreset)', not 0 (switched to the second preset and back)"
[ "$(value Artifact8Lv)" = "1" ] || fail "Artifact8Lv is '$(value Artifact8Lv)', not 1 (the golden twig created from its popup)"
grep -Eq '^bag [0-9]+ 12100 1 ' "$WORK/state.log" || fail "the bag does not hold the one golden twig the creation left"
echo "The keyboard raised two skills, switched the preset there and back, and created the golden twig"
