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
  # procwarden brings the databases up to date before it starts the kiosk;
  # without it running, the developer tool does the same.
  setup=()
  if [ ! -e build/bin/plugins/forms/qdefault.plugin.so ]; then
    # The default skin is not built yet: wear the minimal skin of the tests.
    setup+=("general/skin=testforms")
  fi
  build/bin/dbsetup "${setup[@]}" > "$TARVIK_ROOT/dbsetup.log"
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: the kiosk runs on the offscreen platform (set DISPLAY to see it)."
    export QT_QPA_PLATFORM=offscreen
  fi
  exec build/bin/tarvikinterface demo "$@"
fi
# Until the kiosk program is built, show the nearest working part of the system.
echo "The kiosk program is not built yet; running the test suite instead."
cd build && exec ctest --output-on-failure -j"$(nproc)"
