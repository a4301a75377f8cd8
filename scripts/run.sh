#!/bin/sh
# Installs what is missing, builds Tarnwick and starts its window. Without a display the
# window runs under Xvfb and is saved as build-release/screenshot.png once its first
# report is shown.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF
cmake --build build-release -j"$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build-release/tarnwick
fi
TARNWICK_SCREENSHOT="$PWD/build-release/screenshot.png" \
  xvfb-run -a -s "-screen 0 1280x800x24" ./build-release/tarnwick
