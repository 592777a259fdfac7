#!/usr/bin/env bash
# The sound effects and the global light of tower 0 floor 1, headless with seed 7, read from the
# state digest; and the floor's brightness on two screenshots.
#
# The boss walk and fight of tests/scripts/data/boss_music_input.txt (a level-60 player with
# --start-buff 0 and two pets, the effects level at its default 5): every digest carries the
# light line of tower 0 (0.38, white); the swings at the fire wizard play "AttackNormal1" on the
# general sources at 0.5 x 0.5, its first hit "MonsterHit1" on "HitObject0" and the second
# "MonsterHit0" on "HitObject1" at 0.45 x 0.5; the menu hub opens at 2950 with "PopupOnSound"
# (0.55 x 0.5) and its Escape at 3100 closes it with "ButtonSound" (0.75 x 0.5).
#
# Then the first 200 frames of the same input on two data folders prepared with the brightness
# 1 and 5: the light lines say 0.26 and 0.50, and the screenshot at 5 is brighter on average.
#
#   tests/scripts/sound_and_light_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
. "$(dirname "$0")/scratch_dir_and_fail.sh" sound-light
INPUT="$HERE/data/boss_music_input.txt"
PREPARE=(--player-level 60 --start-buff 0 --own-pets TornadoFairy,LittleRudolph)

"$GAME" --headless --skip-intro --seed 7 --frames 3210 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1 || fail "the run failed"

lights=$(awk '$2 == "light"' "$WORK/run.digest" | wc -l)
digests=$(awk '$2 == "position"' "$WORK/run.digest" | wc -l)
[ "$lights" -gt 0 ] && [ "$lights" -eq "$digests" ] || fail "not one light line per digest ($lights / $digests)"
other=$(awk '$2 == "light" && $0 !~ / light 0\.38 1\.00 1\.00 1\.00$/' "$WORK/run.digest" | head -1)
[ -z "$other" ] || fail "tower 0's light is 0.38 and white, not: $other"

# "FRAME SOURCE CLIP VOLUME" of every sound played.
awk '$2 == "sound" { print $1, $3, $4, $5 }' "$WORK/run.digest" >"$WORK/sounds"
[ -s "$WORK/sounds" ] || fail "no sound was played"
grep -Eq '^[0-9]+ FxObject[0-5] AttackNormal1 0\.25$' "$WORK/sounds" || fail "no swing sound at 0.25"
hits=$(awk '$3 ~ /^MonsterHit/ { print $2, $3, $4 }' "$WORK/sounds" | head -2 | tr '\n' ';')
[ "$hits" = "HitObject0 MonsterHit1 0.22;HitObject1 MonsterHit0 0.22;" ] || fail "the first two hits: $hits"
popup=$(awk '$3 == "PopupOnSound" && $1 > 2900 && $1 <= 3060 { print $4 }' "$WORK/sounds")
[ "$popup" = "0.28" ] || fail "the menu's opening sound: \"$popup\""
button=$(awk '$3 == "ButtonSound" && $1 > 3060 { print $2, $4 }' "$WORK/sounds")
[[ "$button" =~ ^FxObject[0-5]\ 0\.38$ ]] || fail "the menu's closing button sound: \"$button\""
bad=$(awk '$2 !~ /^(FxObject[0-5]|HitObject[0-2]|GoldObject[01]|ZirlObject[01])$/' "$WORK/sounds" | head -1)
[ -z "$bad" ] || fail "a sound off the four pools: $bad"

for level in 1 5; do
  "$FIXTURE" write "$WORK/b$level" --int settings.display.brightness:$level >"$WORK/fixture$level.log" 2>&1 ||
    fail "the fixture could not prepare brightness $level"
  "$GAME" --headless --skip-intro --seed 7 --frames 200 --width 320 --height 180 --data-dir "$WORK/b$level" "${PREPARE[@]}" \
    --input-script "$INPUT" --state-digest "$WORK/b$level.digest" --screenshot "$WORK/b$level.png" \
    >"$WORK/b$level.log" 2>&1 || fail "the run at brightness $level failed"
done
light1=$(awk '$1 == 180 && $2 == "light" { print $3 }' "$WORK/b1.digest")
light5=$(awk '$1 == 180 && $2 == "light" { print $3 }' "$WORK/b5.digest")
[ "$light1" = "0.26" ] && [ "$light5" = "0.50" ] || fail "the light at brightness 1 and 5: $light1 $light5"
python3 - "$HERE" "$WORK/b1.png" "$WORK/b5.png" <<'PY' || fail "brightness 5 is not brighter than 1"
import sys
sys.path.insert(0, sys.argv[1])
from png_player_box import read_png

def mean_luminance(path):
    w, h, ch, rows = read_png(path)
    total = 0.0
    for row in rows:
        for x in range(w):
            r, g, b = row[x * ch], row[x * ch + 1], row[x * ch + 2]
            total += 0.2126 * r + 0.7152 * g + 0.0722 * b
    return total / (w * h)

dim, bright = mean_luminance(sys.argv[2]), mean_luminance(sys.argv[3])
print(f"mean luminance at brightness 1: {dim:.1f}, at 5: {bright:.1f}")
sys.exit(0 if bright > dim * 1.2 else 1)
PY
echo "ok: sounds on their pools at the effects level, tower 0's light, brightness 1 darker than 5"
