#!/usr/bin/env bash
# The music of tower 0 floor 1 in a headless run with seed 7: a fresh data folder prepared with
# --player-level 60, --start-buff 0 and two pets walks to the boss room and fells the boss (the
# walk of the boss fight test with a stop at the foot of the boss room's passage, and its fight),
# then opens the menu hub with its button and closes it with Escape (tests/scripts/data/boss_music_input.txt). Checked from the state digest's "music"
# line (clip, playing/paused, position, volume, the remembered stage position) every 60 frames:
#
#   - no track before the start panel is touched, the floor's track 0 one second of play later;
#   - the boss track 0 while the boss is alive in its room, the stage position remembered;
#   - after the boss falls, the floor clear brings track 0 back from the remembered position;
#   - paused, on track 0 at a position that stands still, while the menu is open;
#   - playing again at the music level's volume (0.52 x 0.5) once it is closed.
#
#   tests/scripts/boss_music_test.sh TOWER_RPG
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG" >&2
  exit 2
fi
GAME="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
INPUT="$HERE/data/boss_music_input.txt"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/boss-music.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
PREPARE=(--player-level 60 --start-buff 0 --own-pets TornadoFairy,LittleRudolph)
BOSS='TowerBoss0000(Clone)'
STAGE=Sounds/BGMs/BGM0
BOSS_TRACK=Sounds/BGMs/BGMBoss0
MENU_OPEN=2952
MENU_CLOSED=3100

# The input's taps name their buttons, so the digest is the same at any window size of the
# phone's shape: the run draws a small window.
"$GAME" --headless --skip-intro --seed 7 --frames 3210 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the digest's music and boss lines:" >&2
  awk '$2 == "music" || /TowerBoss/' "$WORK/run.digest" >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

# "FRAME CLIP STATE POSITION VOLUME PTIME" at each digest frame.
awk '$2 == "music" { print $1, $3, $4, $6, $8, $10 }' "$WORK/run.digest" >"$WORK/music"
[ -s "$WORK/music" ] || fail "the digest has no music line"
at() { awk -v f="$1" '$1 == f' "$WORK/music"; }
alive_at() { awk -v f="$1" -v b="$BOSS" '$1 == f && $2 == "monster" && $3 == b && $4 == "alive" { found = 1 } END { exit !found }' "$WORK/run.digest"; }

# The first track waits for the start panel's touch (70 to 102) and one second of play.
read -r _ clip state _ _ _ < <(at 120)
[ "$clip" = none ] || fail "a track plays at frame 120, before a second of play: $clip $state"
read -r _ clip state _ volume _ < <(at 180)
[ "$clip $state $volume" = "$STAGE playing 0.26" ] || fail "frame 180 plays \"$clip $state $volume\", not the floor's track"

# The boss track while the boss is alive in its room.
boss=""
while read -r frame clip state pos volume ptime; do
  [ "$clip $state" = "$BOSS_TRACK playing" ] || continue
  if [ -z "$boss" ]; then
    boss=$frame
    stagePos=$ptime
  fi
  alive_at "$frame" && bossAlive=$frame
done <"$WORK/music"
[ -n "$boss" ] || fail "the boss track never played"
[ -n "${bossAlive:-}" ] || fail "the boss track never played while the boss was alive"
[ "$stagePos" != 0.0 ] || fail "the floor's track position was not remembered when the boss track came in"

# The floor clear brings the floor's track back where the boss track came in.
read -r back _ _ pos _ _ < <(awk -v b="$boss" -v s="$STAGE" '$1 > b && $1 < 2950 && $2 == s && $3 == "playing"' "$WORK/music" | head -1)
[ -n "$back" ] || fail "the floor's track did not come back after the boss"
awk -v p="$pos" -v s="$stagePos" 'BEGIN { d = p - s; exit !(d >= 0 && d <= 1.1) }' ||
  fail "the floor's track came back at $pos, not near $stagePos where the boss track came in"
! alive_at "$back" || fail "the floor's track came back at frame $back while the boss lives"

# Paused on the floor's track while the menu is open, at a position that stands still.
paused="$(awk -v a="$MENU_OPEN" -v b="$MENU_CLOSED" '$1 > a && $1 < b' "$WORK/music")"
[ -n "$paused" ] || fail "no digest frame while the menu is open"
echo "$paused" | awk -v s="$STAGE" '$2 != s || $3 != "paused" { bad = 1 } END { exit bad }' ||
  fail "the music is not paused on the floor's track while the menu is open: $(echo "$paused" | tr '\n' ';')"
[ "$(echo "$paused" | awk '{ print $4 }' | sort -u | wc -l)" = 1 ] || fail "the paused music moved on"

# Playing again once the menu is closed.
read -r _ clip state _ volume _ < <(at 3180)
[ "$clip $state $volume" = "$STAGE playing 0.26" ] || fail "frame 3180 plays \"$clip $state $volume\" after the menu closed"

echo "The floor's track from frame 180, the boss track from frame $boss (the floor's at $stagePos remembered), back at $pos by frame $back, paused in the menu, playing after it"
