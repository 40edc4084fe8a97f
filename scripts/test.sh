#!/usr/bin/env bash
# Sets up the machine, then builds and runs the whole test suite: a normal build, a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a fixed run of every fuzz target: its corpus
# plus the same number of generated inputs from the same seed, so that every machine runs the same
# inputs and gets the same result. Long exploratory fuzzing is scripts/fuzz.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
# About 150 s for the eight targets together on a 15-core machine.
fuzz_runs="${BX_FUZZ_RUNS:-100000}"

echo "== layering of the includes"
bash scripts/check-layering.sh

echo "== release build and tests"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$jobs"
ctest --test-dir build/release -j "$jobs" --output-on-failure | tee build/release-ctest.log

echo "== sanitizer build and tests"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBX_SANITIZE=ON -DBX_BENCH=OFF
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan -j "$jobs" --output-on-failure | tee build/asan-ctest.log

echo "== fuzz targets, corpus and ${fuzz_runs} runs each, seed 1"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBX_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build build/fuzz -j "$jobs"
shopt -s nullglob
fuzz_start=$SECONDS
for source in fuzz/*_fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  work="$(mktemp -d)"
  seeds="fuzz/corpus/$name"
  mkdir -p "$seeds"
  echo "-- $name"
  log="build/fuzz/$name.log"
  if ! "build/fuzz/fuzz/$name" "$work" "$seeds" -artifact_prefix="build/fuzz/$name-" -seed=1 \
      -runs="$fuzz_runs" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 > "$log" 2>&1; then
    grep -v '^"' "$log" | tail -n 80
    echo "fuzz: $name found a failing input (saved under build/fuzz/; add it to $seeds once fixed)"
    exit 1
  fi
  tail -n 6 "$log"
  rm -rf "$work"
done

fuzzers=(fuzz/*_fuzz.cpp)
echo "fuzz: ${#fuzzers[@]} targets ran without a finding in $((SECONDS - fuzz_start)) s"

# The suite's closing line; set -e has already stopped the script on any failure above.
count() { grep -Eo 'tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | grep -Eo '[0-9]+$' || echo 0; }
total=$(( $(count build/release-ctest.log) + $(count build/asan-ctest.log) ))
echo "suite: $total passed, 0 failed"
