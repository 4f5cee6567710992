#!/usr/bin/env bash
# Installs what is missing, builds, and starts the kiosk in demo mode on the
# default skin with a sample catalogue, its data kept in run/ beside the build
# (or in TARVIK_ROOT).
#   scripts/run-demo.sh              the 1280x1024 skin
#   scripts/run-demo.sh 1024x768     the 1024x768 skin
#   scripts/run-demo.sh showcase     the showcase skin (1280x1024)
#   scripts/run-demo.sh [1024x768|showcase] dispenser
#                                    with the demo's banknote dispenser too
#   scripts/run-demo.sh screenshots  pictures of the customer screens in
#                                    build/screenshots/<size>/<language>/
#   scripts/run-demo.sh screenshots showcase   the same of the showcase skin in
#                                    build/screenshots/showcase/<language>/
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ "${1:-}" = "screenshots" ]; then
  shift
  tests='^tst_demoscreens'
  if [ "${1:-}" = "showcase" ]; then
    tests='^tst_showcasekiosk$'
    shift
  fi
  cd build
  exec env QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R "$tests" "$@"
fi
size=1280x1024
skin=default
if [ "${1:-}" = "showcase" ]; then
  skin=showcase
  shift
elif [ "${1:-}" = "1024x768" ]; then
  size=1024x768
  shift
fi
dispenser=""
if [ "${1:-}" = "dispenser" ]; then
  dispenser=1
  shift
fi
export TARVIK_ROOT="${TARVIK_ROOT:-$PWD/run}"
# The root holds the demo's passwords: the script's own files there (the
# folder, dbsetup.log) are no more open to other accounts than the programs'.
umask 007
mkdir -p "$TARVIK_ROOT"
if [ -x build/bin/tarvikinterface ]; then
  # procwarden brings the databases up to date before it starts the kiosk;
  # without it running, the developer tool does the same and writes the
  # sample catalogue as the gateway service would.
  setup=("general/skin=$skin" "general/screenWidth=${size%x*}" "general/screenHeight=${size#*x}"
         "uri/advertPage=strip.html")
  # A simulator of the tests as one of the demo's devices on a
  # pseudo-terminal, on descriptor $1; it prints its port first, which
  # lands in simulatorPort (empty when it is not built or says nothing).
  simulators=()
  trap 'kill "${simulators[@]}" 2>/dev/null || true' EXIT
  start_simulator() {
    simulatorPort=""
    [ -x "build/bin/$2" ] || return 0
    eval "exec $1< <(exec build/bin/$2)"
    simulators+=($!)
    read -r simulatorPort <&"$1" || simulatorPort=""
  }
  # The demo's bill validator: the CCNET simulator, which puts a note of 10
  # into each cash-in and the note of any nominal typed here (10, 50, 100,
  # 500, 1000 or 5000, then Enter).
  start_simulator 3 validatorsim
  if [ -n "$simulatorPort" ]; then
    setup+=("plugins/billValidator=plugins/billnet.plugin.dll" "devices/validatorPort=$simulatorPort")
  else
    # No validator: the port of an earlier run may be another program's terminal now.
    setup+=("plugins/billValidator=" "devices/validatorPort=")
  fi
  # The demo's dispenser, when asked for: an LCDM-2000, 100 notes in each
  # of its two cassettes.
  simulatorPort=""
  [ -z "$dispenser" ] || start_simulator 4 dispensersim
  if [ -n "$simulatorPort" ]; then
    setup+=("plugins/dispenser=plugins/notedrop.plugin.dll" "devices/dispenserPort=$simulatorPort")
  else
    # Back to the kiosk's dispenser without hardware of a run without one.
    setup+=("plugins/dispenser=plugins/nulldisp.plugin.dll" "devices/dispenserPort=")
  fi
  # --demo: the service zone's phone 7000000000 and passwords 7001
  # (administrator) and 7002 (collector).
  build/bin/dbsetup --sample-catalogue --demo "${setup[@]}" > "$TARVIK_ROOT/dbsetup.log"
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: the kiosk runs on the offscreen platform (set DISPLAY to see it)."
    export QT_QPA_PLATFORM=offscreen
  fi
  # Not exec: the validator ends with the kiosk.
  build/bin/tarvikinterface demo "$@"
fi
# Until the kiosk program is built, show the nearest working part of the system.
echo "The kiosk program is not built yet; running the test suite instead."
cd build && exec ctest --output-on-failure -j"$(nproc)"
