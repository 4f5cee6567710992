#!/usr/bin/env bash
# Soak of the cash-in acceptor plug-ins: 2000 notes or coins per member
# (or the count given) through their simulators with faults on a tenth of
# the replies. Each member must credit exactly what its simulator took in.
# Usage: scripts/soak-acceptors.sh [count] [member...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
count="${1:-2000}"
shift || true
ninja -C "$BUILD_DIR" -j8 bench_acceptors >/dev/null
QT_QPA_PLATFORM=offscreen TARVIK_PLUGINS="$PWD/$BUILD_DIR/bin/plugins" \
  "$BUILD_DIR/bench/bench_acceptors" --soak "$count" "$@"
