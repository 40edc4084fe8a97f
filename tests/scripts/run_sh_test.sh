#!/usr/bin/env bash
# scripts/run.sh with stand-ins for the setup, cmake and the editor: the build is the checkout's, the
# editor starts in the caller's folder and FILE is taken relative to that folder.
#   bash run_sh_test.sh PATH/TO/scripts/run.sh
set -euo pipefail
script="$(realpath -- "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

checkout="$work/checkout"
mkdir -p "$checkout/scripts" "$checkout/build/release/app/main" "$work/bin" "$work/caller/sub"
cp "$script" "$checkout/scripts/run.sh"
printf '#!/usr/bin/env bash\n' >"$checkout/scripts/setup.sh"
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
# The folders it was given, as seen from where it runs.
if [ "$1" = "-S" ]; then printf 'source=%s\n' "$(realpath -- "$2")"; fi >>"$BX_RUN_TEST_LOG/cmake"
if [ "$1" = "--build" ]; then printf 'build=%s\n' "$(realpath -- "$2")"; fi >>"$BX_RUN_TEST_LOG/cmake"
STUB
cat >"$checkout/build/release/app/main/bxedit" <<'STUB'
#!/usr/bin/env bash
{
  printf 'cwd=%s\n' "$PWD"
  for arg in "$@"; do printf 'arg=%s\n' "$arg"; done
} >"$BX_RUN_TEST_LOG/bxedit"
STUB
chmod +x "$work/bin/cmake" "$checkout/build/release/app/main/bxedit"

failures=0
expect() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected '$3', got '$2'" >&2
    failures=$((failures + 1))
  fi
}

export BX_RUN_TEST_LOG="$work"
run() {
  rm -f "$work/cmake" "$work/bxedit"
  (cd "$work/caller" && PATH="$work/bin:$PATH" bash ../checkout/scripts/run.sh "$@")
}

run sub/graph.bxx
expect "editor's folder" "$(sed -n 1p "$work/bxedit")" "cwd=$work/caller"
expect "FILE" "$(sed -n 2p "$work/bxedit")" "arg=$work/caller/sub/graph.bxx"
expect "built from" "$(cat "$work/cmake")" "source=$checkout
build=$checkout/build/release"

run
expect "editor's folder without FILE" "$(cat "$work/bxedit")" "cwd=$work/caller"

[ "$failures" -eq 0 ] && echo "run.sh: all checks passed"
exit $((failures > 0))
