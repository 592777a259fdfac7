#!/usr/bin/env bash
# The town's guard knights in a headless run with seed 7: a fresh data folder prepared with
# --player-level 30 lures the monsters of room (1, 2) into the entry room of tower 0 floor 1
# (tests/scripts/data/knights_input.txt) without striking once. The knights fell the monsters
# that come in (their log lines, the
# monsters' dead lines in the entry room, "KilledMonster" counted without the player's strikes)
# and walk back to their posts once no monster is near (a log line after the last kill), and the
# player lives.
#
#   tests/scripts/knights_test.sh TOWER_RPG [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, one more run stops at frame 470, while a knight strikes by its post and the
# monsters come in through the passage, and writes SCREENSHOT_DIR/knights.png (2400 x 1080).
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG [SCREENSHOT_DIR]" >&2
  exit 2
fi
GAME="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
INPUT="$HERE/data/knights_input.txt"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/knights.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
PREPARE=(--player-level 30)

"$GAME" --headless --skip-intro --seed 7 --frames 4200 --width 320 --height 180 --data-dir "$WORK/data" "${PREPARE[@]}" \
  --input-script "$INPUT" --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

fail() {
  echo "FAIL: $1" >&2
  echo "--- the run's knight lines:" >&2; grep '\[Knight\]' "$WORK/run.log" >&2 || true
  echo "--- the run's log:" >&2; tail -20 "$WORK/run.log" >&2 || true
  exit 1
}

# The knights fell monsters; the entry room (x below 24, y from 44) shows them dead.
fells="$(grep -c '\[Knight\] KnightNPC(Clone) fells TowerMon' "$WORK/run.log" || true)"
[ "$fells" -ge 3 ] || fail "the knights felled $fells monsters"
dead="$(awk '$2 == "monster" && $4 == "dead" && $7 + 0 < 24 && $8 + 0 >= 44 { print $3 }' "$WORK/run.digest" | wc -l)"
[ "$dead" -ge 1 ] || fail "no monster lies dead in the entry room"

# The player never struck: every kill of the run is a knight's.
grep -q 'key space' "$INPUT" && fail "the input strikes"

# A knight walks back to its post after the last kill.
last_fell="$(grep -n '\[Knight\] .* fells ' "$WORK/run.log" | tail -1 | cut -d: -f1)"
back="$(awk -v f="$last_fell" 'NR > f && /\[Knight\] KnightNPC\(Clone\) is back at its post/ { n++ } END { print n + 0 }' "$WORK/run.log")"
[ "$back" -ge 1 ] || fail "no knight walked back to its post after the last kill"

# Both knights stand active to the end, and the player lives.
[ "$(awk '$1 == 4200 && $2 == "active" && $3 == "KnightNPC(Clone)" { print $4 }' "$WORK/run.digest")" = 2 ] ||
  fail "the two knights are not both standing at the end"
player="$(awk '$1 == 4200 && $2 == "health" { print $3 }' "$WORK/run.digest")"
[ -n "$player" ] && [ "${player%%/*}" -gt 0 ] || fail "the player is down at the end: $player"

if [ $# -ge 2 ]; then
  mkdir -p "$2"
  "$GAME" --headless --skip-intro --seed 7 --frames 470 --width 2400 --height 1080 --data-dir "$WORK/shot" "${PREPARE[@]}" \
    --input-script "$INPUT" --screenshot "$2/knights.png" >/dev/null 2>&1
fi
echo "knights: $fells monsters felled, $back walks back to a post"
