#!/usr/bin/env bash
# The grade reroll and the option jewels on a prepared data folder (the fixture's worn unique
# sword, 2,000,000 gold and 1,000 Zirl, plus 51 Jewels of Potential and one Jewel of Chaos):
# tests/scripts/data/jewels_input.txt locks one option of the sword and rerolls the others, adds a
# plus option with a Potential jewel, exchanges 50 Potential jewels for one Jewel of Evolution
# and rerolls the plus option with the Chaos jewel. The saved folder then holds the sword's new
# grades with the locked one kept, one plus option, the jewels' new counts and the gold and Zirl
# paid; the last frame shows the jewel popup's two columns (kept when KEEP_SCREENSHOT names a
# file).
#
#   tests/scripts/jewels_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/jewels.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  for f in before.txt state.txt; do
    [ -f "$WORK/$f" ] && { echo "--- $f:" >&2; cat "$WORK/$f" >&2; }
  done
  [ -f "$WORK/run.log" ] && { echo "--- the run's log (last lines):" >&2; tail -20 "$WORK/run.log" >&2; }
  exit 1
}

"$FIXTURE" write "$WORK/data" --bag 13500:51 --bag 13501:1 >"$WORK/fixture.log" 2>&1 ||
  { cat "$WORK/fixture.log" >&2; fail "the data folder could not be prepared"; }
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^(bag|worn|gold|options) ' >"$WORK/before.txt" ||
  fail "the prepared folder could not be read"
"$GAME" --headless --skip-intro --seed 43 --frames 700 --data-dir "$WORK/data" --input-script "$HERE/data/jewels_input.txt" \
  --screenshot "$WORK/jewels.png" >"$WORK/run.log" 2>&1 || fail "the scripted run ended with an error"
[ -s "$WORK/jewels.png" ] || fail "no screenshot of the jewel popup"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/jewels.png" "$KEEP_SCREENSHOT"
"$FIXTURE" dump "$WORK/data" 2>/dev/null | grep -E '^(bag|worn|gold|options) ' >"$WORK/state.txt" ||
  fail "the data folder could not be read"

# The worn sword (slot 1): the locked attack option (the second grade) kept its grade, the
# sword has one plus option now.
before_grades="$(awk '$1 == "options" && $2 == 1 { print }' "$WORK/before.txt")"
after_grades="$(awk '$1 == "options" && $2 == 1 { print }' "$WORK/state.txt")"
[ -n "$after_grades" ] || fail "the worn sword is gone"
[ "$(echo "$before_grades" | awk '{ print $5 }')" = "$(echo "$after_grades" | awk '{ print $5 }')" ] ||
  fail "the locked option's grade changed"
[ "$(echo "$before_grades" | awk '{ print $6, $7 }')" != "$(echo "$after_grades" | awk '{ print $6, $7 }')" ] ||
  fail "the reroll changed none of the unlocked grades"
echo "$after_grades" | grep -q " plus 1$" || fail "the sword has no plus option"
# The jewels: no Potential and no Chaos left, one Jewel of Evolution made from fifty.
grep -qE '^bag [0-9]+ 1350[01] ' "$WORK/state.txt" && fail "jewels of Potential or Chaos are left"
grep -qE '^bag [0-9]+ 13503 1 ' "$WORK/state.txt" || fail "no Jewel of Evolution was made"
# The reroll was paid.
gold="$(awk '$1 == "gold" { print $2 }' "$WORK/state.txt")"
zirl="$(awk '$1 == "gold" { print $4 }' "$WORK/state.txt")"
[ "$gold" -lt 2000000 ] && [ "$zirl" -lt 1000 ] || fail "the reroll was not paid in gold and Zirl"
python3 "$HERE/png_jewel_columns.py" "$WORK/jewels.png" || fail "the screenshot does not show the jewel popup's two columns"
echo "Rerolled with one lock, jewels used and exchanged: $after_grades; gold $gold, Zirl $zirl"
