#!/usr/bin/env bash
# Sets up the machine (packages), builds the editor and starts it, with FILE when one is given:
#   bash scripts/run.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
file=()
if [ $# -gt 0 ]; then
  file=("$(realpath -m -- "$1")")
fi
cd "$root"
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target bxedit
exec build/release/app/main/bxedit "${file[@]}"
