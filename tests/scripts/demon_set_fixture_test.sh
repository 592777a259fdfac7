#!/usr/bin/env bash
# The save fixture's demon-set player: --mythic --demon-set B wears demon boss B's set in its nine
# places (the boss's demon weapon in the first weapon slot, its armour, head, shoes, its ring in
# both ring slots, necklace and earring) and makes its relic (artifact 98 + B) the main artifact
# of preset 0, by the game's own item and equipment rules. Checked from the fixture's dump of the
# folder, from the maximum HP the HUD shows (the black-moon set's seventh piece adds a tenth of
# it over the mythic player's), and the fixture refuses a boss outside 0..2 and a set without
# --mythic.
#
#   tests/scripts/demon_set_fixture_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" demon-set-fixture
AGAIN="$HERE/data/artifact_info_again_input.txt"

# worn SLOT ID... of each boss's set as the dump prints them ("worn <slot> <id> <level> <lock>").
expect_worn() {
  local b="$1" dump="$2"
  local want=("1 $((103900 + b))" "3 $((203940 + b))" "4 $((213940 + b))" "5 $((223940 + b))" "6 $((303940 + b))"
    "7 $((303940 + b))" "8 $((313940 + b))" "10 $((323940 + b))")
  for w in "${want[@]}"; do
    grep -q "^worn $w 750 " "$dump" || fail "set $b: no 'worn $w' at item level 750 in the dump"
  done
  grep -q "^MainArtifact0 $((98 + b))\$" "$dump" || fail "set $b: the relic $((98 + b)) is not preset 0's main artifact"
  grep -q "^Artifact$((98 + b))Lv [1-9]" "$dump" || fail "set $b: the relic $((98 + b)) has no level"
}

for b in 0 1 2; do
  "$FIXTURE" write "$WORK/set$b" --mythic --demon-set "$b" >"$WORK/set$b.log" 2>&1 || fail "the set-$b folder was not written"
  "$FIXTURE" dump "$WORK/set$b" >"$WORK/set$b.dump" 2>/dev/null || fail "the set-$b folder could not be read"
  expect_worn "$b" "$WORK/set$b.dump"
done

"$FIXTURE" write "$WORK/mythic" --mythic >"$WORK/mythic.log" 2>&1 || fail "the mythic folder was not written"
hp() { "$FIXTURE" show "$1" "$AGAIN" 240 2>/dev/null | awk '$1 == "hud-hp" { print $2 }'; }
plain="$(hp "$WORK/mythic")"
moon="$(hp "$WORK/set0")"
[ -n "$plain" ] && [ -n "$moon" ] || fail "the HUD's maximum HP could not be read ($plain, $moon)"
[ "$moon" -gt "$plain" ] || fail "the black-moon set adds no maximum HP: $moon against $plain"

if "$FIXTURE" write "$WORK/bad" --mythic --demon-set 3 >"$WORK/bad.out" 2>&1; then fail "a fourth set was accepted"; fi
if "$FIXTURE" write "$WORK/bare" --demon-set 0 >"$WORK/bare.out" 2>&1; then fail "a set without --mythic was accepted"; fi
echo "The three demon sets are worn in their nine places; the black-moon player has $moon maximum HP against $plain"
