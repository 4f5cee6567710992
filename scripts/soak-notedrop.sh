#!/usr/bin/env bash
# Soak of the LCDM dispenser plug-in: thousands of dispenses (5000 or the
# count given) on its simulator with faults on a third of the frames. The
# notes booked must equal those that left the simulator.
# Usage: scripts/soak-notedrop.sh [count]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
count="${1:-5000}"
ninja -C "$BUILD_DIR" -j8 bench_notedrop notedrop >/dev/null
QT_QPA_PLATFORM=offscreen TARVIK_PLUGINS="$PWD/$BUILD_DIR/bin/plugins" \
  "$BUILD_DIR/bench/bench_notedrop" --soak "$count"
