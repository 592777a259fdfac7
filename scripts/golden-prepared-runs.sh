#!/usr/bin/env bash
# The golden demo's prepared runs (tests/golden/prepared-runs.txt): each plays its input script
# headless in its own data folder, prepared by the save fixture, and its state digest is compared
# with tests/golden/prepared/NAME.digest, as scripts/golden-run.sh compares the demo's.
#
#   scripts/golden-prepared-runs.sh TOWER_RPG SAVE_FIXTURE            compare every run; on a
#                                                                    difference print the first
#                                                                    differing line and exit 1
#   scripts/golden-prepared-runs.sh TOWER_RPG SAVE_FIXTURE --regen    rewrite the digests
#   scripts/golden-prepared-runs.sh TOWER_RPG SAVE_FIXTURE --run NAME compare the run NAME alone
#
# ctest runs each run as a test of its own (GoldenRun.PreparedRunsMatchTheirDigests.NAME), so
# its jobs share the runs out with the other tests.
# The runs play side by side, one process each, as many at once as the cores and the memory
# allow (about 1.5 GB a run, what a sanitizer build's run may hold; PREPARED_RUN_JOBS overrides).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: $0 TOWER_RPG SAVE_FIXTURE [--regen | --run NAME]" >&2
  exit 2
fi
GAME="$1"
FIXTURE="$2"
MODE="${3:-}"
ONLY=""
if [ "$MODE" = "--run" ]; then
  ONLY="${4:-}"
  [ -n "$ONLY" ] || { echo "usage: $0 TOWER_RPG SAVE_FIXTURE --run NAME" >&2; exit 2; }
  MODE=""
fi
TABLE="$ROOT/tests/golden/prepared-runs.txt"
GOLDEN="$ROOT/tests/golden/prepared"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/golden-prepared.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
# At local midday whatever the hour, as the demo's run.
UTC_HOUR=$((10#$(date -u +%H)))
export TZ="MID$((UTC_HOUR - 12))"
# The game's own time service answers one fixed instant (outside every dated event), so the
# server clock and what reads it repeat whatever the day; a run's --server-time overrides it.
export TOWER_RPG_SERVER_TIME="${TOWER_RPG_SERVER_TIME:-2026-06-01T03:00:00Z}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
trim() { sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' <<<"$1"; }

# play NAME PREPARE FLAGS INPUT: one run, its digest in $WORK/NAME.digest, its log beside it.
play() {
  local name="$1" prepare="$2" flags="$3" input="$4" dir="$WORK/$1" step
  local -a args game
  mkdir -p "$dir"
  if [ "$prepare" != "-" ]; then
    IFS=';' read -r -a steps <<<"$prepare"
    for step in "${steps[@]}"; do
      read -r -a args <<<"${step//DIR/$dir/data}"
      "$FIXTURE" "${args[@]}" >>"$dir/prepare.log" 2>&1 || { echo "$name: save_fixture $step failed" >&2; return 1; }
    done
  fi
  read -r -a game <<<"$flags"
  "$GAME" --headless "${game[@]}" --data-dir "$dir/data" --input-script "$ROOT/$input" \
    --state-digest "$WORK/$name.digest" >"$dir/run.log" 2>&1 || {
    echo "$name: the game exited with code $?" >&2
    grep -vE '^(INFO|WARN) ' "$dir/run.log" | tail -5 >&2
    return 1
  }
}

MAX_JOBS="${PREPARED_RUN_JOBS:-}"
if [ -z "$MAX_JOBS" ]; then
  MAX_JOBS="$(nproc)"
  AVAIL_KB="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
  if [ "${AVAIL_KB:-0}" -gt 0 ]; then
    BY_MEMORY=$((AVAIL_KB / (3 * 512 * 1024)))
    [ "$BY_MEMORY" -lt "$MAX_JOBS" ] && MAX_JOBS="$BY_MEMORY"
  fi
  [ "$MAX_JOBS" -lt 1 ] && MAX_JOBS=1
fi

names=()
pids=()
from=()
skip=()
while IFS='|' read -r name prepare flags input start kinds; do
  name="$(trim "$name")"
  case "$name" in "" | \#*) continue ;; esac
  [ -n "$ONLY" ] && [ "$name" != "$ONLY" ] && continue
  while [ "$(jobs -rp | wc -l)" -ge "$MAX_JOBS" ]; do sleep 0.2; done
  play "$name" "$(trim "$prepare")" "$(trim "$flags")" "$(trim "$input")" &
  names+=("$name")
  pids+=($!)
  start="$(trim "$start")"
  from+=("${start:-0}")
  skip+=("$(trim "$kinds")")
done <"$TABLE"
if [ -n "$ONLY" ] && [ "${#names[@]}" -eq 0 ]; then
  echo "No run named $ONLY in $TABLE" >&2
  exit 1
fi

failed=0
for i in "${!names[@]}"; do
  name="${names[$i]}"
  if ! wait "${pids[$i]}"; then
    failed=1
    continue
  fi
  # The lines of the frames before FROM FRAME, and those of the kinds LEAVE OUT names (a line's
  # second word), are left out of the comparison and the stored digest.
  awk -v from="${from[$i]}" -v kinds=" ${skip[$i]} " \
    '$1 + 0 >= from && index(kinds, " " $2 " ") == 0' "$WORK/$name.digest" >"$WORK/$name.compared"
  mv "$WORK/$name.compared" "$WORK/$name.digest"
  if [ "$MODE" = "--regen" ]; then
    mkdir -p "$GOLDEN"
    cp "$WORK/$name.digest" "$GOLDEN/$name.digest"
    echo "Wrote $GOLDEN/$name.digest ($(wc -l <"$GOLDEN/$name.digest") lines)"
  elif [ ! -f "$GOLDEN/$name.digest" ]; then
    echo "$name: no $GOLDEN/$name.digest: make it with $0 TOWER_RPG SAVE_FIXTURE --regen" >&2
    failed=1
  elif cmp -s "$GOLDEN/$name.digest" "$WORK/$name.digest"; then
    echo "$name: the run matches its digest ($(wc -l <"$GOLDEN/$name.digest") lines)"
  else
    failed=1
    # Every line starts with its frame number.
    line="$( (cmp "$GOLDEN/$name.digest" "$WORK/$name.digest" 2>/dev/null || true) | sed -n 's/.* line \([0-9]*\).*/\1/p')"
    line="${line:-$(($(wc -l <"$GOLDEN/$name.digest") + 1))}"
    echo "$name: the run differs from its digest at line $line:" >&2
    echo "  expected: $(sed -n "${line}p" "$GOLDEN/$name.digest")" >&2
    echo "  actual:   $(sed -n "${line}p" "$WORK/$name.digest")" >&2
  fi
done
[ "$failed" -eq 0 ] || {
  echo "If the change is intended, regenerate: $0 TOWER_RPG SAVE_FIXTURE --regen" >&2
  exit 1
}
