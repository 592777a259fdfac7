#!/usr/bin/env bash
# The example scripts of assets/demo/ (listed in assets/demo/README.md) played headless, each in a fresh data folder with
# the command line its first comment lines name, and checked at their end:
#
#   info-tab.txt     the menu is open (the last digest lists "Canvas/OptionPanel") on the
#                    information tab (the log's last tab change goes to tab 0)
#   loot-floor1.txt  monsters of the second room fell and the player holds gold (the last
#                    digest's gold line is above 0)
#   rebind-key.txt   skill 1 is bound to K in prefs/player_prefs.json ("KeyQV2": 25,
#                    "KeysCustomized": 1)
#
# Examples that only press keys run at 640 x 360 (they do not depend on where anything is
# drawn); the others at the size their command line names.
#
#   tests/scripts/readme_examples_test.sh TOWER_RPG [EXAMPLE...]
#
# EXAMPLE is a file name of assets/demo/ without .txt (all three when none is given).
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG [EXAMPLE...]" >&2
  exit 2
fi
GAME="$1"
shift
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/readme-examples.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
EXAMPLES=("$@")
KNOWN=(info-tab loot-floor1 rebind-key)
[ ${#EXAMPLES[@]} -gt 0 ] || EXAMPLES=("${KNOWN[@]}")

failures=0
fail() {
  echo "FAIL: $1: $2" >&2
  echo "--- the run's log:" >&2
  tail -20 "$WORK/$1/run.log" >&2 || true
  failures=$((failures + 1))
}

# The flags of the command line named in the example's first comment lines: the words after
# "build/tower_rpg" up to the end of the first comment line that does not end in a backslash.
command_flags() {
  awk '
    /^#/ && !started && /build\/tower_rpg/ { started = 1; sub(/.*build\/tower_rpg/, "") }
    started {
      sub(/^#/, "")
      more = sub(/\\[ \t]*$/, "")
      line = line " " $0
      if (!more) { print line; exit }
    }' "$1"
}

# Plays example $1 in a fresh data folder; prints nothing, leaves run.log and run.digest.
play() {
  local name="$1" file="$ROOT/assets/demo/$1.txt" dir="$WORK/$1"
  mkdir -p "$dir"
  local flags
  flags="$(command_flags "$file")"
  [ -n "$flags" ] || { fail "$name" "its first comment lines name no command line"; return 1; }
  local args=()
  local word
  for word in $flags; do
    case "$word" in
      D) args+=("$dir/data") ;;
      P) args+=("$dir/end.png") ;;
      assets/demo/*) args+=("$ROOT/$word") ;;
      *) args+=("$word") ;;
    esac
  done
  case " ${args[*]} " in
    *" --input-script $file "*) ;;
    *) fail "$name" "its command line does not play the file itself: $flags"; return 1 ;;
  esac
  # Keys only: a small view does as well.
  if ! grep -Eq '^[0-9]+[[:space:]]+(mouse|touch)' "$file"; then args+=(--width 640 --height 360); fi
  if ! "$GAME" "${args[@]}" --state-digest "$dir/run.digest" >"$dir/run.log" 2>&1; then
    fail "$name" "the game failed"
    return 1
  fi
  grep -q '\[Tut\] SetPanel(false) success' "$dir/run.log" || { fail "$name" "play never left the start panel"; return 1; }
}

last_frame() { awk '{ f = $1 } END { print f }' "$1"; }

check_info_tab() {
  local dir="$WORK/info-tab" last tab
  last="$(last_frame "$dir/run.digest")"
  awk -v f="$last" '$1 == f && $2 == "active" && $3 == "Canvas/OptionPanel" { found = 1 } END { exit !found }' \
    "$dir/run.digest" || { fail info-tab "the menu is not open at frame $last"; return; }
  tab="$(sed -n 's/.*\[Menu\] in \([0-9]*\) \/ .*/\1/p' "$dir/run.log" | tail -1)"
  [ "$tab" = 0 ] || fail info-tab "the menu's last tab change went to tab '${tab}', not the information tab (0)"
}

check_loot_floor1() {
  local dir="$WORK/loot-floor1" last gold dead
  last="$(last_frame "$dir/run.digest")"
  gold="$(awk -v f="$last" '$1 == f && $2 == "gold" { print $3 }' "$dir/run.digest")"
  [ -n "$gold" ] && [ "$gold" -gt 0 ] || { fail loot-floor1 "the player's gold at frame $last is '${gold}'"; return; }
  dead="$(awk '$2 == "monster" && $4 == "dead" { n++ } END { print n + 0 }' "$dir/run.digest")"
  [ "$dead" -gt 0 ] || fail loot-floor1 "no monster fell"
}

check_rebind_key() {
  local prefs="$WORK/rebind-key/data/prefs/player_prefs.json"
  [ -f "$prefs" ] || { fail rebind-key "no $prefs"; return; }
  grep -Eq '"KeyQV2"[[:space:]]*:[[:space:]]*25([^0-9]|$)' "$prefs" ||
    fail rebind-key "skill 1 is not bound to K (25): $(grep -Eo '"KeyQV2"[[:space:]]*:[[:space:]]*[0-9]+' "$prefs" || echo none)"
  grep -Eq '"KeysCustomized"[[:space:]]*:[[:space:]]*1([^0-9]|$)' "$prefs" || fail rebind-key "\"KeysCustomized\" is not 1"
}

# Every script of assets/demo/ is played: the demo by the golden run, the town tour by the golden
# prepared run "tour", the others here.
for file in "$ROOT"/assets/demo/*.txt; do
  name="$(basename "$file" .txt)"
  [ "$name" = demo-input ] || [ "$name" = tour-input ] && continue
  case " ${KNOWN[*]} " in
    *" $name "*) ;;
    *) echo "FAIL: assets/demo/$name.txt is an example this test does not play" >&2; failures=$((failures + 1)) ;;
  esac
  grep -q "assets/demo/$name.txt" "$ROOT/assets/demo/README.md" ||
    { echo "FAIL: assets/demo/README.md does not name assets/demo/$name.txt" >&2; failures=$((failures + 1)); }
done

for name in "${EXAMPLES[@]}"; do
  case "$name" in
    info-tab | loot-floor1 | rebind-key) ;;
    *) echo "unknown example: $name" >&2; exit 2 ;;
  esac
  if play "$name"; then
    before=$failures
    "check_${name//-/_}"
    [ "$failures" -gt "$before" ] || echo "ok: $name"
  fi
done
[ "$failures" = 0 ]
