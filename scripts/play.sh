#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display it plays the demo
# script (a new player's first run and the stage shop's first visit) headless with seed 7, the
# golden run's session, in a fresh data folder and writes a screenshot of its last frame.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target tower_rpg
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${HEADLESS:-0}" != 1 ]; then
  exec "$BUILD/tower_rpg" "$@"
fi
rm -rf "$BUILD/play/data"
mkdir -p "$BUILD/play"
FRAMES="$(./scripts/demo-frames.sh)"
"$BUILD/tower_rpg" --headless --frames "$FRAMES" --seed 7 --data-dir "$BUILD/play/data" \
  --input-script assets/demo/demo-input.txt --screenshot "$BUILD/play/screenshot.png" "$@"
echo "Headless run finished; last frame: $BUILD/play/screenshot.png"
