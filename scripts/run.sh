#!/usr/bin/env bash
# Sets up the machine (packages), builds the editor in the checkout and starts it in the folder the
# command was called from, with FILE (relative to that folder) when one is given:
#   bash scripts/run.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
file=()
if [ $# -gt 0 ]; then
  file=("$(realpath -m -- "$1")")
fi
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/release" -j "$(nproc)" --target bxedit
# The file dialogs start in the current folder: the caller's, not the checkout.
exec "$root/build/release/app/main/bxedit" "${file[@]}"
