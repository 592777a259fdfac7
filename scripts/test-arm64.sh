#!/usr/bin/env bash
# The game on a phone's processor: builds the game, the cloud service and the tests for 64-bit Arm
# (arm64) with Debian's cross compilers and arm64 libraries into build-arm64, and runs them on this
# machine under qemu-aarch64 (user-mode emulation):
#   - the unit tests;
#   - the golden demo run, whose state digest must equal tests/golden/demo-run.digest (the same
#     file the x86-64 build is compared with), through scripts/golden-run.sh;
#   - the golden floors (GoldenFloors.*), whose layouts must equal tests/dungeon/golden/.
#
#   scripts/test-arm64.sh                  all of the unit tests (build/game_tests, every suite;
#                                          the cloud's suites after the others)
#   ARM64_SUITE=ci scripts/test-arm64.sh   CI's stage: the core_tests program only (the data layer,
#                                          big integers, random draws, saves, floors) and the
#                                          golden run, which plays while the tests build and run
#
# Installs what is missing first (multiarch: the arm64 architecture is added to dpkg, and the arm64
# -dev packages sit beside the host's; apt is never allowed to remove a package). BUILD_DIR picks
# the build folder (build-arm64), JOBS the parallel jobs (the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
SUITE="${ARM64_SUITE:-all}"
BUILD="${BUILD_DIR:-build-arm64}"
mkdir -p "$BUILD"
BUILD="$(cd "$BUILD" && pwd)"
JOBS="${JOBS:-$(nproc)}"
LIBROOT=/
case "$SUITE" in all | ci) ;; *) echo "ARM64_SUITE is all or ci, not '$SUITE'" >&2; exit 2 ;; esac

# --- What the cross build needs -------------------------------------------------------------
./scripts/setup.sh
PKGS=(crossbuild-essential-arm64 qemu-user dpkg-dev
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-image-dev:arm64
  libbox2d-dev:arm64 libssl-dev:arm64 zlib1g-dev:arm64 libboost-dev:arm64
  libcurl4-openssl-dev:arm64 libcpp-httplib-dev:arm64 libsqlite3-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64)
# SDL2_mixer's MIDI library wants a JACK client library: the arm64 one of the same flavour as the
# host's, since the two flavours' packages conflict across architectures.
for jack in libjack-dev libjack-jackd2-dev; do
  if dpkg-query -W -f='${Status}' "$jack:amd64" 2>/dev/null | grep -q 'install ok installed'; then
    PKGS+=("$jack:arm64")
  fi
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $SUDO dpkg --add-architecture arm64
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # A simulation first: the host's packages stay as they are (other builds use them).
  plan="$(apt-get -s install --no-install-recommends "${missing[@]}")"
  if grep -q '^Remv' <<<"$plan"; then
    echo "Installing the arm64 packages would remove these; install them by hand if that is meant:" >&2
    grep '^Remv' <<<"$plan" >&2
    exit 1
  fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- Box2D from Debian's source ----------------------------------------------------------------
# Debian's arm64 Box2D is compiled with fused multiply-adds (GCC's default on arm64; baseline
# x86-64 has none), so its physics would drift from the x86-64 game's by a last bit a step and the
# golden run would part ways within minutes. The arm64 build compiles the source package of the
# installed version instead, without contraction (GAME_BOX2D_SOURCE_DIR in CMakeLists.txt).
BOX2D_VERSION="$(dpkg-query -W -f='${source:Version}' libbox2d-dev:arm64)"
BOX2D_SRC="$BUILD/box2d-source"
if [ "$(cat "$BOX2D_SRC/.debian-version" 2>/dev/null)" != "$BOX2D_VERSION" ]; then
  if [ -z "$(apt-cache showsrc box2d 2>/dev/null)" ]; then
    # Debian's source packages, from the mirror the binary packages come from.
    uri="$(grep -h -m1 '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}')"
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "${uri:-http://deb.debian.org/debian}" "$(. /etc/os-release && echo "$VERSION_CODENAME")" |
      $SUDO tee /etc/apt/sources.list.d/game-debian-src.sources >/dev/null
    $SUDO apt-get update -qq
  fi
  rm -rf "$BOX2D_SRC" "$BUILD/box2d-download"
  mkdir -p "$BUILD/box2d-download"
  (cd "$BUILD/box2d-download" && apt-get source -qq "box2d=$BOX2D_VERSION" >/dev/null 2>&1)
  mv "$BUILD/box2d-download"/box2d-*/ "$BOX2D_SRC"
  rm -rf "$BUILD/box2d-download"
  echo "$BOX2D_VERSION" >"$BOX2D_SRC/.debian-version"
fi

# --- The build ----------------------------------------------------------------------------------
CMAKE_ARGS=(-G Ninja --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DGAME_ARM64_LIBRARY_ROOT:PATH="$LIBROOT"
  -DGAME_BOX2D_SOURCE_DIR:PATH="$BOX2D_SRC" -Wno-dev)
if command -v ccache >/dev/null; then
  CMAKE_ARGS+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ "$SUITE" = ci ]; then
  TEST_TARGETS=(core_tests)
  TESTS="$BUILD/core_tests"
else
  TEST_TARGETS=(game_tests save_fixture)
  TESTS="$BUILD/game_tests"
fi
cmake -S . -B "$BUILD" "${CMAKE_ARGS[@]}" >/dev/null
start=$SECONDS
cmake --build "$BUILD" -j"$JOBS" --target tower_rpg cloud_service
echo "arm64 build of the game: $((SECONDS - start)) s"
file -b "$BUILD/tower_rpg" | grep -q 'ARM aarch64' || { echo "$BUILD/tower_rpg is not an arm64 program" >&2; exit 1; }

EMU=(qemu-aarch64 -L "$LIBROOT")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
WORK="$(mktemp -d "${TMPDIR:-/tmp}/test-arm64.XXXXXX")"
golden_pid=""
cleanup() {
  if [ -n "$golden_pid" ]; then
    pkill -P "$golden_pid" 2>/dev/null || true
    kill "$golden_pid" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# --- The golden run, on one core while the tests build and run -----------------------------------
# The game starts the cloud service program that lies next to it. Under emulation the game cannot
# start an arm64 program itself, so it is played from a folder where the program next to it is a
# script that runs the arm64 cloud service under the emulator.
mkdir -p "$WORK/bin"
ln "$BUILD/tower_rpg" "$WORK/bin/tower_rpg" 2>/dev/null || cp "$BUILD/tower_rpg" "$WORK/bin/tower_rpg"
printf '#!/bin/sh\nexec %s "%s" "$@"\n' "${EMU[*]}" "$BUILD/cloud_service" >"$WORK/bin/cloud_service"
chmod +x "$WORK/bin/cloud_service"
golden_start=$SECONDS
GAME_RUN_PREFIX="${EMU[*]}" ./scripts/golden-run.sh "$WORK/bin/tower_rpg" >"$WORK/golden.log" 2>&1 &
golden_pid=$!

# One core is left to the golden run.
TEST_JOBS=$((JOBS > 1 ? JOBS - 1 : 1))
start=$SECONDS
cmake --build "$BUILD" -j"$TEST_JOBS" --target "${TEST_TARGETS[@]}"
echo "arm64 build of the tests: $((SECONDS - start)) s"

# --- The unit tests, in as many shards as jobs (GoogleTest's own sharding) ----------------------
# The tests start the cloud service program next to them, so they run from the folder of the
# golden run, where that program is the emulator's script. The cloud's tests talk to a live service
# against the wall clock (time-outs, a 5 MiB value): with every core emulating they would measure
# the load, so they run after the others, in a few shards on a quiet machine.
ln "$TESTS" "$WORK/bin/" 2>/dev/null || cp "$TESTS" "$WORK/bin/"
if [ "$SUITE" != ci ]; then
  ln "$BUILD/save_fixture" "$WORK/bin/" 2>/dev/null || cp "$BUILD/save_fixture" "$WORK/bin/"
fi
RUN_TESTS="$WORK/bin/$(basename "$TESTS")"
CLOUD_FILTER='*Cloud*'
# Left out under emulation: the tests whose forked child starts threads (qemu-aarch64 aborts on a
# thread made in the fork of a threaded process: "qemu_plugin_vcpu_init_hook: assertion failed"):
# the killed cloud load and the killed account transition.
EMULATOR_LIMITS='CloudLoadKill.*:*AccountTransitionKill.*'
failed=0
passed=0
# run_shards GROUP SHARDS FILTER: the tests FILTER picks, in SHARDS processes at once.
run_shards() {
  local group="$1" shards="$2" filter="$3" pids=() i n
  for ((i = 0; i < shards; i++)); do
    GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$i" "${EMU[@]}" "$RUN_TESTS" --gtest_brief=1 \
      --gtest_filter="$filter" >"$WORK/$group-$i.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      failed=1
      echo "Shard $i of $shards ($group) failed:"
      grep -E '^\[  FAILED  \]|Failure|error' "$WORK/$group-$i.log" | head -20 || true
    fi
    n="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$WORK/$group-$i.log")"
    passed=$((passed + ${n:-0}))
  done
}
start=$SECONDS
if [ "$SUITE" = ci ]; then
  run_shards shard "$TEST_JOBS" "*-$EMULATOR_LIMITS"
else
  run_shards shard "$TEST_JOBS" "-$CLOUD_FILTER:$EMULATOR_LIMITS"
  run_shards cloud 3 "$CLOUD_FILTER-$EMULATOR_LIMITS"
fi
echo "arm64 unit tests ($(basename "$TESTS")): $passed passed, in $((SECONDS - start)) s"

# --- The golden floors, by name (also among the unit tests above) --------------------------------
if "${EMU[@]}" "$RUN_TESTS" --gtest_filter='GoldenFloors*' --gtest_brief=1 >"$WORK/floors.log" 2>&1; then
  echo "arm64 golden floors: $(sed -n 's/^\[  PASSED  \] //p' "$WORK/floors.log")"
else
  failed=1
  cat "$WORK/floors.log"
  echo "FAIL: the arm64 floors differ from tests/dungeon/golden/" >&2
fi

# --- The golden run's result ---------------------------------------------------------------------
if wait "$golden_pid"; then
  grep -E '^The run matches' "$WORK/golden.log"
else
  failed=1
  grep -vE '^(INFO|WARN) ' "$WORK/golden.log" | tail -20
  echo "FAIL: the arm64 golden run differs from tests/golden/demo-run.digest" >&2
fi
golden_pid=""
echo "arm64 golden run: $((SECONDS - golden_start)) s"
[ "$failed" -eq 0 ] || exit 1
echo "arm64: the unit tests, the golden floors and the golden run pass"
