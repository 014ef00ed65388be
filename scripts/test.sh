#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build and the Debian package
# (installed, played and removed), then the same tests under AddressSanitizer +
# UndefinedBehaviorSanitizer, then the threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

run_suite() {  # build-dir, extra cmake flags, ctest flags[, targets to build (default: all)]
  local dir=$1 flags=$2 ctest_flags=$3 targets=${4:-all}
  echo "=== $dir ==="
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo $flags >/dev/null
  cmake --build "$dir" --parallel "$jobs" --target $targets
  (cd "$dir" && ctest --output-on-failure --parallel "$jobs" $ctest_flags)
}

run_suite build "" ""
# The Debian package: built, installed, a first start played on the installed game, removed.
echo "=== package ==="
bash scripts/package-check.sh
run_suite build-asan "-DLEXORA_SANITIZE=address,undefined -DLEXORA_BENCH=OFF" ""
# The bot plays the sanitised app: a short soak and a kill test (scripts/soak.sh runs longer).
echo "=== soak ==="
LEXORA_SOAK_BUILD=build-asan bash scripts/soak.sh 60 25
# Only the threaded tests run under ThreadSanitizer, so only they are built.
run_suite build-tsan "-DLEXORA_SANITIZE=thread -DLEXORA_BENCH=OFF" "-L threads" \
  "board_thread_tests device_thread_tests"

# The fuzz targets, a short fixed run each over their seed inputs.
echo "=== fuzz ==="
bash scripts/fuzz.sh

# The browser build (its libraries cached outside the clone), played in headless Chromium.
echo "=== web ==="
bash scripts/web.sh test
