#!/usr/bin/env bash
# The editor under Xvfb with real X input: open a file, drag a vertex with the mouse, add a vertex
# from the context menu of an empty point with the keyboard, select a vertex by a click and delete it
# from the menu that the Menu key opens, Ctrl+S, quit by the menu, check the saved file. Keeps
# screenshots in the build folder.
#   editor_smoke.sh BXEDIT DATA_FILE ARTEFACT_DIR
set -euo pipefail
bxedit="$1"; data="$2"; artefacts="$3"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
xvfb_pid=""; app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$data" "$work/smoke.bx"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/run"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

"$bxedit" "$work/smoke.bx" >"$work/bxedit.log" 2>&1 &
app_pid=$!
window="$(timeout 20 xdotool search --sync --name '^smoke\.bx - BxEdit$' | head -n1)"
[ -n "$window" ] || { echo "no window 'smoke.bx - BxEdit'"; exit 1; }
timeout 5 xdotool windowfocus --sync "$window" || true
sleep 0.5

# The vertex A stands at (100, 100) of the drawing; the menu bar is above the drawing.
# The vertex is 31 pixels wide, so the height of the menu bar need not be exact.
menu_height=26
timeout 5 xdotool mousemove --window "$window" 100 $((100 + menu_height))
sleep 0.2
timeout 5 xdotool mousedown 1
for step in 1 2 3 4 5; do
  timeout 5 xdotool mousemove --window "$window" $((100 + 20 * step)) $((100 + menu_height + 16 * step))
  sleep 0.1
done
timeout 5 xdotool mouseup 1
sleep 0.3
# Right-click an empty point and choose the context menu's first item, "New Vertex", by keyboard.
timeout 5 xdotool mousemove --window "$window" 400 $((300 + menu_height))
sleep 0.2
timeout 5 xdotool click 3
sleep 0.5
timeout 5 xdotool key Down
sleep 0.2
timeout 5 xdotool key Return
sleep 0.5
mkdir -p "$artefacts"
# Click B at (300, 100) to select it, move the mouse away (the menu follows the selection, not the
# mouse), press the Menu key and choose "Delete Vertex", the menu's fourth item, by keyboard; the
# question that follows answers Yes to Return.
timeout 5 xdotool mousemove --window "$window" 300 $((100 + menu_height))
sleep 0.2
timeout 5 xdotool click 1
sleep 0.3
timeout 5 xdotool mousemove --window "$window" 500 $((420 + menu_height))
sleep 0.2
timeout 5 xdotool key Menu
sleep 0.5
timeout 10 import -window root "$artefacts/editor-keyboard-menu.png" || echo "no screenshot"
for _ in 1 2 3 4; do
  timeout 5 xdotool key Down
  sleep 0.1
done
timeout 5 xdotool key Return
sleep 0.5
timeout 5 xdotool key Return
sleep 0.5
timeout 10 import -window root "$artefacts/editor-smoke.png" || echo "no screenshot"

# Without a window manager the closed box leaves the input focus nowhere.
timeout 5 xdotool windowfocus --sync "$window" || true
sleep 0.2
timeout 5 xdotool key --window "$window" ctrl+s
sleep 0.5
timeout 5 xdotool key --window "$window" alt+f
sleep 0.3
timeout 5 xdotool key x
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "the editor did not quit"; cat "$work/bxedit.log"; exit 1; fi
wait "$app_pid" || { echo "the editor failed"; cat "$work/bxedit.log"; exit 1; }
app_pid=""

# A moved by (100, 80): the saved file holds its new place.
if grep -q '^1,3,100,100,' "$work/smoke.bx"; then
  echo "vertex A did not move:"; grep '^[12],3,' "$work/smoke.bx"; exit 1
fi
grep -q '^1,3,200,180,' "$work/smoke.bx" || { echo "unexpected place:"; grep '^[12],3,' "$work/smoke.bx"; exit 1; }
# The new vertex (id 3) stands where the right-click was: the window point less the menu bar and
# the frame, whose exact heights the script does not know.
line="$(grep '^3,3,' "$work/smoke.bx" || true)"
[ -n "$line" ] || { echo "no new vertex:"; grep '^[0-9]*,3,' "$work/smoke.bx"; exit 1; }
x="$(echo "$line" | cut -d, -f3)"; y="$(echo "$line" | cut -d, -f4)"
if [ "$x" -lt 396 ] || [ "$x" -gt 400 ] || [ "$y" -lt 294 ] || [ "$y" -gt 306 ]; then
  echo "new vertex at $x,$y, not near 400,300"; exit 1
fi
# B (id 2) was deleted from the keyboard's menu: A and the new vertex stay.
if grep -q '^2,3,' "$work/smoke.bx"; then echo "vertex B was not deleted:"; grep '^[0-9]*,3,' "$work/smoke.bx"; exit 1; fi
grep -q '^VertexSequence,2$' "$work/smoke.bx" || { echo "not two vertices:"; grep '^VertexSequence' "$work/smoke.bx"; exit 1; }
echo "smoke test passed"
