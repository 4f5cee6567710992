#!/usr/bin/env bash
# Installs what is missing, builds, and starts the kiosk in demo mode on its
# built-in defaults, with its data kept in run/ beside the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export TARVIK_ROOT="${TARVIK_ROOT:-$PWD/run}"
mkdir -p "$TARVIK_ROOT"
if [ -x build/bin/tarvikinterface ]; then
  exec build/bin/tarvikinterface demo "$@"
fi
# Until the kiosk program is built, show the nearest working part of the system.
echo "The kiosk program is not built yet; running the test suite instead."
cd build && exec ctest --output-on-failure -j"$(nproc)"
