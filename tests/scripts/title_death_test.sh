#!/usr/bin/env bash
# The tenth death and the title it earns, in headless runs on data folders that
# tests/tools/save_fixture.cpp prepares.
#
# The death: a folder holding "Tt_DeathCount" 9 and no star of Risen from Defeat (title 41). The
# game plays tests/scripts/data/title_death_input.txt on it (seed 7): the level-1 player walks into
# the monsters of the first floor's second room and falls between frames 840 and 900. Its
# screenshot at frame 960 is taken while the banner "Title earned!" of Risen from Defeat shows
# (the check below keeps the shot 0.15 s to 2.15 s after the death, inside the banner's 3.85 s;
# the digest's health lines bound the death's frame). Checked: the banner in the log, once; the
# HUD's maximum HP higher after the death than before (the title's HP bonus); "Tt_DeathCount" 10
# and "Tt_Star_41" 1 in the store. A second run on that folder opens the information tab and the
# title list and equips Risen from Defeat: "Tt_Equip" 41 in the store.
#
# The bonus: three folders alike but for the title, one plain, one holding Risen from Defeat at
# three stars (+6% maximum HP) and one with it also the equipped title (one and a half times:
# +9%). The fixture's show plays tests/scripts/data/title_info_input.txt (seed 5), which opens the
# menu's information tab, and reads the maximum HP that the HUD and the tab show.
#
# The runs use a local time zone where it is midday (computed from the UTC hour), so the dawn
# title (04:00-04:59 local) never appears.
#
#   tests/scripts/title_death_test.sh TOWER_RPG SAVE_FIXTURE
#
# With KEEP_SCREENSHOT naming a file, the death run's screenshot is copied there; with
# KEEP_LIST_SCREENSHOT, the title list run's.
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
DEATH_INPUT="$HERE/data/title_death_input.txt"
INFO_INPUT="$HERE/data/title_info_input.txt"
LIST_INPUT="$HERE/data/title_list_after_death_input.txt"
LIST_FRAMES=320
SHOT_FRAME=960
WORK="$(mktemp -d "${TMPDIR:-/tmp}/title-death.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A POSIX zone "MID<-offset>" puts local time at UTC + offset; the offset makes the hour 12.
utc_hour="$(date -u +%H)"
offset=$((12 - 10#$utc_hour))
export TZ="MID$((-offset))"
BANNER='[Title] Title earned! [Risen from Defeat ★]'

fail() {
  echo "FAIL: $1" >&2
  for f in "$WORK"/*.shown "$WORK"/*.ints; do [ -f "$f" ] && { echo "--- $(basename "$f"):" >&2; cat "$f" >&2; }; done
  [ -f "$WORK/death.digest" ] && { echo "--- the death run's health lines:" >&2; awk '$2 == "health"' "$WORK/death.digest" >&2; }
  [ -f "$WORK/death.log" ] && { echo "--- the death run's log:" >&2; tail -20 "$WORK/death.log" >&2; }
  exit 1
}

# prepare NAME [fixture options...]: a data folder.
prepare() {
  local name="$1"
  shift
  "$FIXTURE" write "$WORK/$name" "$@" >"$WORK/$name.fixture.log" 2>&1 ||
    { cat "$WORK/$name.fixture.log" >&2; fail "the data folder '$name' could not be prepared"; }
}

# stored NAME KEY: the whole number stored under KEY in the folder NAME, empty when absent.
stored() {
  "$FIXTURE" ints "$WORK/$1" "$2" >"$WORK/$1.ints" 2>/dev/null || fail "the store of '$1' could not be read"
  awk -v k="$2" '$1 == k { print $2 }' "$WORK/$1.ints"
}

# --- The tenth death ---
prepare death --int Tt_DeathCount:9
[ "$(stored death Tt_DeathCount)" = 9 ] || fail "the prepared folder does not hold \"Tt_DeathCount\" 9"
[ -z "$(stored death Tt_Star_41)" ] || fail "the prepared folder already holds a star of Risen from Defeat"

"$GAME" --headless --skip-intro --seed 7 --frames "$SHOT_FRAME" --data-dir "$WORK/death" --input-script "$DEATH_INPUT" \
  --state-digest "$WORK/death.digest" --screenshot "$WORK/death.png" >"$WORK/death.log" 2>&1 ||
  fail "the death run ended with an error"
[ -s "$WORK/death.png" ] || fail "the death run wrote no screenshot"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/death.png" "$KEEP_SCREENSHOT"

# "FRAME CUR MAX" of the player's health at each digest frame.
awk '$2 == "health" { split($3, h, "/"); print $1, h[1], h[2] }' "$WORK/death.digest" >"$WORK/health"
read -r alive_frame _ max_before < <(awk '$2 > 0' "$WORK/health" | tail -1) || true
read -r dead_frame _ max_after < <(awk '$2 == 0' "$WORK/health" | head -1) || true
[ -n "${alive_frame:-}" ] || fail "the digest has no health line of a living player"
[ -n "${dead_frame:-}" ] || fail "the player did not fall by frame $SHOT_FRAME"
# The death lies after alive_frame and by dead_frame; the shot falls 9 to 129 frames after it.
[ "$alive_frame" -lt "$dead_frame" ] || fail "the player stood up again after frame $dead_frame"
[ $((SHOT_FRAME - alive_frame)) -le 129 ] && [ $((SHOT_FRAME - dead_frame)) -ge 9 ] ||
  fail "the player fell between frames $alive_frame and $dead_frame: the banner may not show at frame $SHOT_FRAME"

banners="$(grep -cF "$BANNER" "$WORK/death.log" || true)"
[ "$banners" = 1 ] || fail "the banner of Risen from Defeat was shown $banners times"
[ "$max_after" -gt "$max_before" ] || fail "the maximum HP stayed $max_before -> $max_after after the title"
[ "$(stored death Tt_DeathCount)" = 10 ] || fail "\"Tt_DeathCount\" is not 10 after the death"
[ "$(stored death Tt_Star_41)" = 1 ] || fail "\"Tt_Star_41\" is not 1 after the tenth death"

# --- The title list on the same folder ---
# A second run plays tests/scripts/data/title_list_after_death_input.txt (seed 7) on the death's folder: the
# information tab, the title list, its Hidden tab, Risen from Defeat's card and the equip button.
# Its screenshot shows the card with the equipped badge; the store then holds "Tt_Equip" 41.
[ "$(stored death Tt_Equip)" != 41 ] || fail "Risen from Defeat is equipped before the title list run"
"$GAME" --headless --skip-intro --seed 7 --frames "$LIST_FRAMES" --data-dir "$WORK/death" --input-script "$LIST_INPUT" \
  --screenshot "$WORK/list.png" >"$WORK/list.log" 2>&1 || { tail -20 "$WORK/list.log" >&2; fail "the title list run ended with an error"; }
[ -s "$WORK/list.png" ] || fail "the title list run wrote no screenshot"
[ -n "${KEEP_LIST_SCREENSHOT:-}" ] && cp "$WORK/list.png" "$KEEP_LIST_SCREENSHOT"
[ "$(stored death Tt_Equip)" = 41 ] || fail "\"Tt_Equip\" is '$(stored death Tt_Equip)', not 41, after the equip button"
[ "$(stored death Tt_Star_41)" = 1 ] || fail "\"Tt_Star_41\" changed in the title list run"

# --- The bonus in the information tab ---
# show NAME: the figures shown after the information tab's steps on the folder NAME.
show() {
  "$FIXTURE" show "$WORK/$1" "$INFO_INPUT" 240 2>/dev/null | grep -E '^(hud-hp|info-hp) ' >"$WORK/$1.shown" ||
    fail "the figures on '$1' could not be read"
}
# max_hp NAME hud|info: the maximum HP shown (the number after "/" on the tab, digits only).
max_hp() {
  case "$2" in
    hud) awk '$1 == "hud-hp" { print $2 }' "$WORK/$1.shown" ;;
    info) awk '$1 == "info-hp" { sub(/^[^\/]*\/ */, ""); gsub(/[^0-9]/, ""); print }' "$WORK/$1.shown" ;;
  esac
}

prepare plain
prepare starred --int Tt_Star_41:3
prepare equipped --int Tt_Star_41:3 --int Tt_Equip:41
for name in plain starred equipped; do show "$name"; done

base="$(max_hp plain info)"
[ -n "$base" ] || fail "the information tab is not open after the script"
[ "$(max_hp plain hud)" = "$base" ] || fail "the HUD and the tab disagree without the title"
# check NAME PERCENT: the plain figure raised by PERCENT, rounded down (the plain player has no
# other percentage of HP), on the tab and on the HUD.
check() {
  local want
  want="$(awk -v b="$base" -v p="$2" 'BEGIN { print int(b * (100 + p) / 100) }')"
  [ "$(max_hp "$1" info)" = "$want" ] ||
    fail "'$1': the information tab shows a maximum HP of $(max_hp "$1" info), not $base + $2% = $want"
  [ "$(max_hp "$1" hud)" = "$want" ] || fail "'$1': the HUD shows a maximum HP of $(max_hp "$1" hud), not $want"
}
check starred 6
check equipped 9

echo "The player fell between frames $alive_frame and $dead_frame (local time $(date +%H:%M)): the banner shows," \
  "\"Tt_DeathCount\" 10, \"Tt_Star_41\" 1, maximum HP $max_before -> $max_after; equipped from the list, \"Tt_Equip\" 41;" \
  "the tab's maximum HP $base, three stars $(max_hp starred info), equipped $(max_hp equipped info)"
