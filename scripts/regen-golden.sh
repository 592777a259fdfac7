#!/usr/bin/env bash
# Rewrites tests/golden/demo-run.digest from a fresh golden run, and the prepared runs' digests in
# tests/golden/prepared/, after a change that is meant to change what the demo runs do. Builds the
# game first; review the difference before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target tower_rpg save_fixture
./scripts/golden-run.sh "$BUILD/tower_rpg" --regen
./scripts/golden-prepared-runs.sh "$BUILD/tower_rpg" "$BUILD/save_fixture" --regen
git --no-pager diff --stat -- tests/golden/ || true
