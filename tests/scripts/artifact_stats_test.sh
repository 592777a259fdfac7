#!/usr/bin/env bash
# The artifacts' bonuses on a prepared data folder: three folders that tests/tools/save_fixture.cpp
# prepares alike, one without artifacts, one holding the life necklace (artifact 20) at level 10
# (+2,000 maximum HP) and one with it also the main artifact of equipment preset 0 (one and a half
# times: +3,000). The game plays tests/scripts/data/artifact_info_input.txt on each (seed 5): it
# enters play and opens the menu's information tab; its screenshot is kept when KEEP_SCREENSHOT
# names a file (the last folder's). A second run on each folder (the fixture's show, the same
# steps without the first run's guest sign-in) reads the maximum HP that the HUD and the
# information tab show; both are compared with the folder without artifacts.
#
#   tests/scripts/artifact_stats_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
SCRIPT="$HERE/data/artifact_info_input.txt"
# The same steps for the later run, without the first run's guest sign-in.
AGAIN="$HERE/data/artifact_info_again_input.txt"
FRAMES=240
WORK="$(mktemp -d "${TMPDIR:-/tmp}/artifact-stats.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  for f in "$WORK"/*.shown; do [ -f "$f" ] && { echo "--- $(basename "$f"):" >&2; cat "$f" >&2; }; done
  exit 1
}

# prepare NAME [fixture options...]: the data folder, then one run of the game binary on it with
# the script and its screenshot, then the figures shown after the same steps.
prepare() {
  local name="$1"
  shift
  "$FIXTURE" write "$WORK/$name" "$@" >"$WORK/$name.fixture.log" 2>&1 ||
    { cat "$WORK/$name.fixture.log" >&2; fail "the data folder '$name' could not be prepared"; }
  "$GAME" --headless --skip-intro --seed 5 --frames "$FRAMES" --data-dir "$WORK/$name" --input-script "$SCRIPT" \
    --screenshot "$WORK/$name.png" >"$WORK/$name.run.log" 2>&1 || fail "the scripted run on '$name' ended with an error"
  [ -s "$WORK/$name.png" ] || fail "no screenshot of the information tab on '$name'"
  "$FIXTURE" show "$WORK/$name" "$AGAIN" "$FRAMES" 2>/dev/null | grep -E '^(hud-hp|info-hp) ' >"$WORK/$name.shown" ||
    fail "the figures on '$name' could not be read"
}

# max NAME hud|info: the maximum HP shown (the number after "/" on the tab, digits only).
max_hp() {
  case "$2" in
    hud) awk '$1 == "hud-hp" { print $2 }' "$WORK/$1.shown" ;;
    info) awk '$1 == "info-hp" { sub(/^[^\/]*\/ */, ""); gsub(/[^0-9]/, ""); print }' "$WORK/$1.shown" ;;
  esac
}

prepare plain
prepare necklace --artifact 20:10
prepare necklace-main --artifact 20:10 --main-artifact 0:20
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/necklace-main.png" "$KEEP_SCREENSHOT"

base_hud="$(max_hp plain hud)"
base_info="$(max_hp plain info)"
[ -n "$base_hud" ] && [ -n "$base_info" ] || fail "the information tab is not open after the script"
[ "$base_hud" = "$base_info" ] || fail "the HUD ($base_hud) and the tab ($base_info) disagree without artifacts"
check() {
  local name="$1" plus="$2" hud info
  hud="$(max_hp "$name" hud)"
  info="$(max_hp "$name" info)"
  [ "$hud" = "$((base_hud + plus))" ] || fail "'$name': the HUD shows a maximum HP of $hud, not $base_hud + $plus"
  [ "$info" = "$((base_info + plus))" ] || fail "'$name': the information tab shows a maximum HP of $info, not $base_info + $plus"
}
check necklace 2000
check necklace-main 3000
echo "Maximum HP without artifacts $base_hud; with the life necklace at level 10 +2000; as the main artifact +3000"
