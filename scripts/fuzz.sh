#!/usr/bin/env bash
# Long exploratory fuzzing, apart from the test command's fixed runs: each target (all of them, or
# the ones named) runs for a time limit from a seed (a fresh one unless given), and every failing
# input it finds (crash, leak, timeout, out-of-memory) is copied into fuzz/corpus/<target>/, where
# the test command replays it from then on as a regression case. Fix the fault before landing them.
#
#   bash scripts/fuzz.sh [-t SECONDS_PER_TARGET] [-s SEED] [TARGET ...]     (defaults: 300 s, random seed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

seconds=300
seed=0  # libFuzzer picks a seed of its own
while getopts "t:s:" option; do
  case "$option" in
    t) seconds="$OPTARG" ;;
    s) seed="$OPTARG" ;;
    *) echo "usage: $0 [-t SECONDS_PER_TARGET] [-s SEED] [TARGET ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBX_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build/fuzz -j "${BX_JOBS:-6}"

found=0
for name in "${targets[@]}"; do
  binary="build/fuzz/fuzz/$name"
  [ -x "$binary" ] || { echo "fuzz: no target $name" >&2; exit 2; }
  seeds="fuzz/corpus/$name"
  mkdir -p "$seeds"
  work="$(mktemp -d)"
  artifacts="$(mktemp -d)"
  log="build/fuzz/$name-explore.log"
  echo "-- $name: ${seconds}s, seed $seed"
  # Fork mode goes on after a finding, so that one run can find several.
  "$binary" "$work" "$seeds" -seed="$seed" -max_total_time="$seconds" -fork=1 -ignore_crashes=1 \
    -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$artifacts/" -rss_limit_mb=2048 -timeout=10 \
    > "$log" 2>&1 || true
  for artifact in "$artifacts"/*; do
    [ -f "$artifact" ] || continue
    cp "$artifact" "$seeds/$(basename "$artifact")"
    echo "fuzz: $name found $(basename "$artifact"), saved as $seeds/$(basename "$artifact")"
    found=$((found + 1))
  done
  rm -rf "$work" "$artifacts"
done

if [ "$found" -gt 0 ]; then
  echo "fuzz: $found failing inputs saved under fuzz/corpus/ (logs in build/fuzz/*-explore.log)"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
