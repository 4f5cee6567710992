#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# With --sanitize: builds build-sanitize/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the kill tests, the payment register's
# and the stores' tests there; any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export BUILD_DIR="${BUILD_DIR:-build-sanitize}"
  # A cache of its own: these objects never match the plain build's, and
  # would only push its entries out of the shared cache.
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tarvik-ccache-sanitize}"
  # The programs that draw images at build time run sanitized too.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
  TARVIK_JOBS="${TARVIK_JOBS:-8}" scripts/build.sh -DTARVIK_SANITIZE=address,undefined
  export QT_QPA_PLATFORM=offscreen
  cd "$BUILD_DIR"
  mkdir -p sanitize-reports
  rm -rf sanitize-reports/*/*
  status=0
  ctest --output-on-failure -j"${TARVIK_TEST_JOBS:-6}" --timeout 900 \
    -R 'kill|killresume|childoutput|^tst_paymentregister$|^tst_tarvikregister$|^tst_sqlstore_|store$' "$@" \
    2>&1 | tee sanitize-reports/ctest.log || status=$?
  # AddressSanitizer writes its reports to files, UndefinedBehaviorSanitizer
  # to the error channel of the process (which the tests pass on).
  reports=$(find sanitize-reports -mindepth 2 -type f 2>/dev/null | sort)
  for r in $reports; do
    echo "=== $r"
    cat "$r"
    status=1
  done
  if grep -E "runtime error:|ERROR: AddressSanitizer|stack smashing detected" sanitize-reports/ctest.log; then
    status=1
  fi
  exit "$status"
fi
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 300
