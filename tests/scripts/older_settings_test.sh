#!/usr/bin/env bash
# The settings of an older install: tests/scripts/data/older_settings holds only the older keys
# (plain "LocalizationIndex" "ja", protected "FxLv" 3, "BgmLv" 7, "Shake" 0, "ResolutionLv" 1,
# "SmallButtons" off, "ItemEtcNotify" 0), written by `save_fixture write-older-settings`. The
# game starts on a copy of it in Japanese (its screenshot is kept when KEEP_SCREENSHOT names a
# file), and afterwards the folder holds schema 8 and the migrated settings. A fresh folder with
# --language en, and one on an English system, start in English (KEEP_SCREENSHOT_EN).
#
#   tests/scripts/older_settings_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/older-settings.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  for f in "$WORK"/settings*.txt; do [ -f "$f" ] && { echo "--- $f:" >&2; cat "$f" >&2; }; done
  exit 1
}

# Runs the game on DIR (further flags after it) and writes its stored settings to OUT.
run() {
  local dir="$1" out="$2" shot="$3"
  shift 3
  env "${GAME_ENV[@]}" "$GAME" --headless --skip-intro --seed 3 --frames 90 --data-dir "$dir" --screenshot "$shot" "$@" >"$out.log" 2>&1 ||
    fail "the run on $(basename "$dir") ended with an error"
  [ -s "$shot" ] || fail "no screenshot of the run on $(basename "$dir")"
  "$FIXTURE" settings "$dir" >"$out" 2>/dev/null || fail "the settings of $(basename "$dir") could not be read"
}
GAME_ENV=()
has() { grep -qx "$2" "$1" || fail "$(basename "$1"): \"$2\" is not stored"; }

cp -r "$HERE/data/older_settings" "$WORK/older"
run "$WORK/older" "$WORK/settings-older.txt" "$WORK/older.png"
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$WORK/older.png" "$KEEP_SCREENSHOT"
for line in "settings.schema_version 8" "settings.migrated_v2 8" "settings.account.language ja" \
            "settings.sound.sfx 3" "settings.sound.bgm 7" "settings.gameplay.screen_shake 0" \
            "settings.display.resolution 1920x1080" "settings.control.large_button 1" \
            "settings.gameplay.drop_alert 6"; do
  has "$WORK/settings-older.txt" "$line"
done

mkdir "$WORK/fresh-flag"
GAME_ENV=(LANG=ko_KR.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=)
run "$WORK/fresh-flag" "$WORK/settings-flag.txt" "$WORK/fresh-flag.png" --language en
[ -n "${KEEP_SCREENSHOT_EN:-}" ] && cp "$WORK/fresh-flag.png" "$KEEP_SCREENSHOT_EN"
has "$WORK/settings-flag.txt" "settings.account.language en"
has "$WORK/settings-flag.txt" "settings.schema_version 8"

mkdir "$WORK/fresh-system"
GAME_ENV=(LANG=en_US.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=)
run "$WORK/fresh-system" "$WORK/settings-system.txt" "$WORK/fresh-system.png"
has "$WORK/settings-system.txt" "settings.account.language en"
echo "The older install started in Japanese with its levels migrated; fresh folders started in English"
