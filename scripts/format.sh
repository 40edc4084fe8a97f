#!/usr/bin/env bash
# Formats the C++ sources with the rules in .clang-format.
# Usage: bash scripts/format.sh [--check] [FILE...]
#   without files: every .h and .cpp file that git tracks under bx, platform, app, tests, bench, fuzz
#   --check: changes nothing, lists the files that would change and fails when there are any
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

check=false
if [[ "${1:-}" == "--check" ]]; then
  check=true
  shift
fi

formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" > /dev/null; then
  echo "format: $formatter not found (scripts/setup.sh installs it)" >&2
  exit 2
fi

if (( $# > 0 )); then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- bx platform app tests bench fuzz | grep -E '\.(h|cpp)$')
fi

if ! $check; then
  "$formatter" --style=file -i "${files[@]}"
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

changed=0
for file in "${files[@]}"; do
  if ! "$formatter" --style=file "$file" | cmp -s - "$file"; then
    echo "$file"
    changed=$((changed + 1))
  fi
done
if (( changed > 0 )); then
  echo "format: $changed of ${#files[@]} files differ from .clang-format"
  exit 1
fi
echo "format: ${#files[@]} files match .clang-format"
