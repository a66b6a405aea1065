#!/usr/bin/env bash
# The main window under a real window manager (openbox on Xvfb): started and
# closed five times from an empty data folder, the stored position must lie on
# the screen, with the whole frame and title bar visible, and stay the same;
# then the same from a position a screen change left off the screen.
# Usage: window_manager_test.sh path/to/kesu [WIDTHxHEIGHT]
set -euo pipefail
program="$1"
screen="${2:-1366x768}"
for tool in Xvfb openbox wmctrl xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/setup installs it)"; exit 0; }
done

dir="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap cleanup EXIT
export KESU_DATA_DIR="$dir/data" QT_LOGGING_RULES='qt.qpa.*=false'
mkdir -p "$KESU_DATA_DIR"
cp "$(dirname "$program")/dat/dili.ini" "$KESU_DATA_DIR/"

# A display number nobody uses.
display=""
for n in $(seq 91 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "FAIL: no free display"; exit 1; }
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

read -r sw sh <<<"${screen/x/ }"
fail() { echo "FAIL: $*"; exit 1; }
ini() { sed -n "s/^$1=//p" "$KESU_DATA_DIR/kesu.ini" | tr -d '\r'; }

# Starts the program, waits for its window, checks the frame is on screen,
# closes it as a person does (the window manager's close) and waits for it.
run_once() {
  "$program" >/dev/null 2>&1 &
  local pid=$! id=""
  for _ in $(seq 100); do
    id="$(wmctrl -l 2>/dev/null | awk '/Lumadi 3.8/ {print $1; exit}')"
    [[ -n "$id" ]] && break
    sleep 0.1
  done
  [[ -n "$id" ]] || fail "no window"
  sleep 1.5  # the frame arrives and the window settles
  # The frame: the inside's place less the frame's extents the window manager states.
  local info fx fy fw fh l r t b
  info="$(xwininfo -id "$id")"
  read -r l r t b <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  [[ -n "$b" ]] || fail "the window manager states no frame"
  fx=$(( $(awk '/Absolute upper-left X/ {print $4}' <<<"$info") - l ))
  fy=$(( $(awk '/Absolute upper-left Y/ {print $4}' <<<"$info") - t ))
  fw=$(( $(awk '/Width:/ {print $2}' <<<"$info") + l + r ))
  fh=$(( $(awk '/Height:/ {print $2}' <<<"$info") + t + b ))
  echo "frame ${fx},${fy} ${fw}x${fh} on ${sw}x${sh}"
  (( fx >= 0 && fy >= 0 && fx + fw <= sw && fy + fh <= sh )) || fail "frame ${fx},${fy} ${fw}x${fh} leaves the screen"
  wmctrl -i -c "$id"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  wait "$pid" || fail "exit status $?"
}

first=""
for i in 1 2 3 4 5; do
  run_once
  pos="$(ini left),$(ini top) $(ini width)x$(ini height)"
  echo "start $i: stored $pos"
  read -r left top <<<"$(ini left) $(ini top)"
  (( left >= 0 && top >= 0 && left < sw && top < sh )) || fail "stored position $left,$top is off the screen"
  if [[ -z "$first" ]]; then first="$pos"; elif [[ "$pos" != "$first" ]]; then fail "position moved: $first -> $pos"; fi
done

# A position left by a larger screen (or a second one now gone): the window
# comes back onto this screen.
sed -i "s/^left=.*/left=$((sw + 500))/; s/^top=.*/top=-300/" "$KESU_DATA_DIR/kesu.ini"
run_once
read -r left top <<<"$(ini left) $(ini top)"
echo "after an off-screen position: stored $left,$top"
(( left >= 0 && top >= 0 && left < sw && top < sh )) || fail "stored position $left,$top is off the screen"
echo "window manager: ok"
