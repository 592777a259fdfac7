#!/usr/bin/env bash
# Rewrites tests/golden/demo-run.digest from a fresh golden run, after a change that is meant to
# change what the demo run does. Builds the game first; review the difference before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target tower_rpg
./scripts/golden-run.sh "$BUILD/tower_rpg" --regen
git --no-pager diff --stat -- tests/golden/demo-run.digest || true
