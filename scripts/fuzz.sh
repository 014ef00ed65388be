#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs each
# over its seed corpus.
#   bash scripts/fuzz.sh            a smoke run: a fixed number of inputs per target (CI runs this)
#   bash scripts/fuzz.sh SECONDS    each target for that long, reporting how many inputs it ran
# New inputs the fuzzer finds go to build-fuzz/corpus/, never into the committed seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --fuzz
seconds=${1:-0}
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEXORA_FUZZ=ON -DLEXORA_TESTS=OFF -DLEXORA_BENCH=OFF \
  -DLEXORA_SANITIZE=address,undefined >/dev/null
targets=$(cd tests/fuzz && ls *_fuzz.cpp | sed 's/_fuzz\.cpp$//')
cmake --build "$dir" --parallel "$(nproc)" --target $(for t in $targets; do echo "fuzz_$t"; done)

status=0
for t in $targets; do
  work="$dir/corpus/$t"
  mkdir -p "$work"
  seeds="tests/fuzz/corpus/$t"
  args=(-artifact_prefix="$dir/" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  if [[ $seconds -gt 0 ]]; then
    args+=(-max_total_time="$seconds")
  else
    args+=(-runs=3000)
  fi
  log="$dir/$t.log"
  if "$dir/tests/fuzz/fuzz_$t" "${args[@]}" "$work" "$seeds" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: ok, $runs inputs"
  else
    echo "fuzz $t: FAILED (see $log)"
    tail -40 "$log"
    status=1
  fi
done
exit $status
