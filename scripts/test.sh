#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#
# TEST_REPEAT=N runs the whole suite N more times afterwards, each time in a new shuffled
# order, spread over the machine's cores (a check that no test depends on another's leftovers
# or on chance).
#
# BUILD_TYPE=Release builds the way CMake users build by default (-O3, no debug information);
# the default is RelWithDebInfo. BUILD_DIR picks the build folder.
#
# SANITIZE=1 builds with AddressSanitizer and UBSan (-DGAME_SANITIZE=ON) into build-asan
# instead of build and runs the suite there: a memory error, a leak or undefined behaviour fails
# the test that meets it. That suite leaves out the tests labelled "long" (the golden runs and
# the longest scripted runs, see CMakeLists.txt), which the normal and Release suites run;
# SANITIZE_LONG_TESTS=1 runs them there too. It builds the programs the tests run, not the benches.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ "${SANITIZE:-0}" = 1 ]; then
  BUILD="${BUILD_DIR:-build-asan}"
  SANITIZE_FLAG=ON
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
else
  BUILD="${BUILD_DIR:-build}"
  SANITIZE_FLAG=OFF
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DGAME_SANITIZE="$SANITIZE_FLAG" >/dev/null
# BUILD_TARGETS names the targets to build instead of everything (a sanitizer build's everything
# leaves out the benches: CMakeLists.txt's GAME_BENCHES).
read -r -a TARGET_ARGS <<<"${BUILD_TARGETS:+--target $BUILD_TARGETS}"
cmake --build "$BUILD" -j"$(nproc)" "${TARGET_ARGS[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The cloud store's PostgreSQL cases run against a throwaway cluster, stopped at exit; without
# one they report skipped with the reason.
. scripts/test-postgres.sh
start_test_postgres
# As many test processes at once as the cores and the memory allow: a sanitizer build's unit-test
# shard peaks at about 2.8 GB (its shadow memory and the stacks kept for use-after-return) and a
# scripted run at about 1 GB, another build's test process at up to about 1 GB; more than the
# memory holds and the kernel kills one or all crawl.
JOBS="$(nproc)"
PER_JOB_KB=$((1024 * 1024))
[ "$SANITIZE_FLAG" = ON ] && PER_JOB_KB=$((3 * 1024 * 1024))
AVAIL_KB="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
if [ "${AVAIL_KB:-0}" -gt 0 ]; then
  BY_MEMORY=$((AVAIL_KB / PER_JOB_KB))
  [ "$BY_MEMORY" -lt 1 ] && BY_MEMORY=1
  [ "$BY_MEMORY" -lt "$JOBS" ] && JOBS="$BY_MEMORY"
fi
CTEST_SELECT=()
[ "$SANITIZE_FLAG" = ON ] && [ "${SANITIZE_LONG_TESTS:-0}" != 1 ] && CTEST_SELECT=(-LE long)
(cd "$BUILD" && ctest --output-on-failure -j"$JOBS" --timeout 300 "${CTEST_SELECT[@]}")

REPEAT="${TEST_REPEAT:-0}"
if [ "$REPEAT" -gt 0 ]; then
  JOBS="$(nproc)"
  [ "$JOBS" -gt "$REPEAT" ] && JOBS="$REPEAT"
  PER_JOB=$(( (REPEAT + JOBS - 1) / JOBS ))
  LOGS="$BUILD/repeat-logs"
  rm -rf "$LOGS" && mkdir -p "$LOGS"
  echo "Running the suite $((PER_JOB * JOBS)) more times, shuffled, in $JOBS processes"
  pids=()
  for j in $(seq 1 "$JOBS"); do
    "$BUILD/game_tests" --gtest_shuffle --gtest_repeat="$PER_JOB" --gtest_random_seed="$((j * 1000))" \
      --gtest_brief=1 >"$LOGS/run-$j.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for j in "${!pids[@]}"; do
    if ! wait "${pids[$j]}"; then
      failed=1
      echo "Shuffled run $((j + 1)) failed; its log: $LOGS/run-$((j + 1)).log"
      grep -E '^\[  FAILED  \]|Random seed|Repeating' "$LOGS/run-$((j + 1)).log" | head -20 || true
    fi
  done
  [ "$failed" -eq 0 ] || exit 1
  echo "All shuffled runs passed"
fi
