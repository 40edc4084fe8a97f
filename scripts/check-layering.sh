#!/usr/bin/env bash
# Fails when an #include crosses the layering: each folder may include only the folders listed
# for it (by path from the root), and Qt headers only where the rule says "qt"; and when the
# editor's units (app/) include each other in a circle.
# Usage: bash scripts/check-layering.sh   (from anywhere; checks the tree it lives in)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# folder | folders it may include | qt or -
# The first rule whose folder holds a file applies, so the more specific folders come first.
# The editor's folders: properties <- shell <- dialogs <- wizard <- document <- view <- editor <- main.
rules=(
  "bx/geometry|bx/geometry|-"
  "bx/model/support|bx/geometry bx/model/support|-"
  "bx/model/values|bx/geometry bx/model/support bx/model/values|-"
  "bx/model/graph|bx/geometry bx/model/support bx/model/values bx/model/graph|-"
  "bx/model/traversal|bx/geometry bx/model/support bx/model/values bx/model/graph bx/model/traversal|-"
  "bx/model/files|bx/geometry bx/model|-"
  "bx/drawing/gdi|bx platform|qt"
  "bx/drawing|bx/geometry bx/model bx/drawing|-"
  "bx/views|bx/geometry bx/model bx/drawing bx/views|-"
  "bx/layouts|bx/geometry bx/model bx/drawing bx/views bx/layouts|-"
  "platform/shell/core|platform/shell/core|-"
  "platform/gdi|bx/geometry platform/gdi|qt"
  "platform/shell|bx/geometry platform/gdi platform/shell|qt"
  "platform/oleaut|platform/oleaut|qt"
  "platform/framework|bx/geometry platform|qt"
  "app/main|bx platform app|qt"
  "app/properties|bx platform app/properties|qt"
  "app/shell|bx platform app/properties app/shell|qt"
  "app/dialogs|bx platform app/properties app/shell app/dialogs|qt"
  "app/wizard|bx platform app/properties app/shell app/dialogs app/wizard|qt"
  "app/document|bx platform app/properties app/shell app/dialogs app/wizard app/document|qt"
  "app/view|bx platform app/properties app/shell app/dialogs app/wizard app/document app/view|qt"
  "app/editor|bx platform app/properties app/shell app/dialogs app/wizard app/document app/view app/editor|qt"
  "app|bx platform|qt"
)

rule_for() {
  local file="$1" rule folder
  for rule in "${rules[@]}"; do
    folder="${rule%%|*}"
    if [[ "$file" == "$folder/"* ]]; then
      echo "$rule"
      return
    fi
  done
}

allowed() {
  local target="$1" prefix
  shift
  for prefix in "$@"; do
    [[ "$target" == "$prefix/"* ]] && return 0
  done
  return 1
}

list_sources() {
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- bx platform app
  else
    find bx platform app -type f
  fi | grep -E '\.(h|cpp)$' | sort -u
}

failures=0
while IFS= read -r file; do
  rule="$(rule_for "$file")"
  [[ -z "$rule" ]] && continue
  rest="${rule#*|}"
  read -r -a prefixes <<< "${rest%%|*}"
  qt="${rule##*|}"
  while IFS= read -r line; do
    number="${line%%:*}"
    text="${line#*:}"
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target="${BASH_REMATCH[1]}"
      # A bare name is a file next to the includer (generated moc files and the like).
      [[ "$target" != */* ]] && continue
      if ! allowed "$target" "${prefixes[@]}"; then
        echo "$file:$number: includes \"$target\", which ${rule%%|*} may not include"
        failures=$((failures + 1))
      fi
    elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)\> ]]; then
      if [[ "$qt" != qt ]]; then
        echo "$file:$number: includes <${BASH_REMATCH[1]}>, but ${rule%%|*} stays free of Qt"
        failures=$((failures + 1))
      fi
    fi
  done < <(grep -n '#[[:space:]]*include' "$file" || true)
done < <(list_sources)

# Include circles among the editor's units (a header and its source count as one unit): tsort
# names every unit on a circle.
unit_arrows() {
  local file unit target
  while IFS= read -r file; do
    [[ "$file" == app/* ]] || continue
    unit="${file%.*}"
    echo "$unit $unit"
    while IFS= read -r target; do
      target="${target%.*}"
      [[ "$target" != "$unit" ]] && echo "$unit $target"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(app\/[^"]*\)".*/\1/p' "$file")
  done < <(list_sources)
}
if ! circles="$(unit_arrows | tsort 2>&1 >/dev/null)"; then
  echo "$circles" | grep -v '^tsort: -: input contains a loop:$' | sed 's/^tsort: /include circle through /'
  failures=$((failures + 1))
fi

if (( failures > 0 )); then
  echo "layering: $failures include(s) or circles cross the layering (rules in scripts/check-layering.sh)"
  exit 1
fi
echo "layering: every include keeps to its folder's rule, and the editor's units include no circle"
