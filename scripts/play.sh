#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display it runs a short
# scripted headless session and writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target tower_rpg
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${HEADLESS:-0}" != 1 ]; then
  exec "$BUILD/tower_rpg" "$@"
fi
mkdir -p "$BUILD/play"
"$BUILD/tower_rpg" --headless --frames 720 --seed 1 --data-dir "$BUILD/play/data" \
  --input-script assets/demo/demo-input.txt --screenshot "$BUILD/play/screenshot.png" "$@"
echo "Headless run finished; last frame: $BUILD/play/screenshot.png"
