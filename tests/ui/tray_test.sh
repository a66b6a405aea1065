#!/usr/bin/env bash
# The tray icon and the reminders of the user's dates on a real X display
# (Xvfb) with a notification daemon (dunst) and a tray host (trayer), both
# from Debian: a date of today and one three days ahead are announced once
# each, and not again after a restart; without tray and notification service
# the program says so once and runs on.
#   tray_test.sh KESU KESU_CLI [SHOTS_DIR]
set -u
kesu="$1"
cli="$2"
shots="${3:-}"
for tool in Xvfb dbus-run-session dunst dunstctl trayer xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool missing (scripts/setup installs it): skipped"; exit 77; }
done
dir="$(mktemp -d)"
export KESU_DATA_DIR="$dir/data" HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home/.config"
mkdir -p "$KESU_DATA_DIR" "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Today and three days on, in Beijing time, as lunar dates.
today="$(TZ=UTC-8 date +%F)"
ahead="$(TZ=UTC-8 date -d "$today +3 days" +%F)"
read -r _ _ m1 l1 d1 < <("$cli" lunar "$today" "$today")
read -r _ _ m2 l2 d2 < <("$cli" lunar "$ahead" "$ahead")
leap() { [[ $1 == 1 ]] && echo 闰; }
"$cli" dates add --name 妈妈 --kind 生日 --lunar "$(leap "$l1")$m1-$d1" --note 吃长寿面 >/dev/null || fail "add"
"$cli" dates add --name 爷爷 --kind 忌日 --lunar "$(leap "$l2")$m2-$d2" --remind-before 3 >/dev/null || fail "add"
"$cli" dates add --name 明天 --kind 其他 --solar "$(TZ=UTC-8 date -d "$today +1 day" +%m-%d)" >/dev/null || fail "add"

display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1024x700x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# One session bus for the daemon, the tray host and two runs of the program.
cat >"$dir/session.sh" <<'SESSION'
set -u
dunst >/dev/null 2>&1 &
d=$!
trayer --edge bottom --align right --widthtype pixel --width 120 --height 32 --transparent false >/dev/null 2>&1 &
t=$!
for _ in $(seq 50); do dunstctl count >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
run() {
  "$KESU" --tray >"$DIR/kesu$1.out" 2>&1 &
  k=$!
  total() { echo $(($(dunstctl count displayed) + $(dunstctl count waiting) + $(dunstctl count history))); }
  for _ in $(seq 100); do [[ $(total) -ge 2 || $1 == 2 ]] && break; sleep 0.1; done
  sleep 2
  total >"$DIR/history$1"
  xwininfo -root -tree >"$DIR/tree$1"
  [[ -n "$SHOTS" ]] && command -v import >/dev/null && import -window root "$SHOTS/tray$1.png"
  if [[ $1 == 1 ]] && command -v xdotool >/dev/null; then
    # Started in the tray: no window until the icon (trayer's right end at the
    # bottom) is clicked; the pointer resting on it shows the tooltip.
    xdotool search --onlyvisible --name 'Lumadi 3.8' >"$DIR/before-click" 2>/dev/null
    xdotool mousemove 1008 684
    sleep 3
    [[ -n "$SHOTS" ]] && import -window root "$SHOTS/tooltip.png"
    xdotool click 1
    sleep 2
    xdotool search --onlyvisible --name 'Lumadi 3.8' >"$DIR/after-click" 2>/dev/null
    [[ -n "$SHOTS" ]] && import -window root "$SHOTS/clicked.png"
  fi
  dunstctl close-all
  kill "$k"
  wait "$k" 2>/dev/null
}
dunstctl set-paused false
run 1
dunstctl history >"$DIR/history.json"
run 2
kill "$d" "$t"
SESSION
KESU="$kesu" DIR="$dir" SHOTS="$shots" dbus-run-session -- bash "$dir/session.sh" 2>"$dir/session.log"

[[ "$(cat "$dir/history1" 2>/dev/null)" == 2 ]] || fail "two reminders wanted, got $(cat "$dir/history1" 2>/dev/null)"
[[ "$(cat "$dir/history2" 2>/dev/null)" == 2 ]] || fail "a restart showed them again: $(cat "$dir/history2" 2>/dev/null)"
grep -q '我的日子：妈妈 生日' "$dir/history.json" || fail "today's birthday not announced"
grep -q '3天后' "$dir/history.json" || fail "the memorial day three days ahead not announced"
grep -q '明天' "$dir/history.json" && fail "a date of tomorrow without an early reminder was announced"
grep -qi 'trayer' "$dir/tree1" || fail "no tray host"
if [[ -f "$dir/after-click" ]]; then
  [[ ! -s "$dir/before-click" ]] || fail "started in the tray, the window showed at once"
  [[ -s "$dir/after-click" ]] || fail "a click on the tray icon showed no window"
fi
grep -q '桌面没有' "$dir/kesu1.out" && fail "said there was no tray or service: $(cat "$dir/kesu1.out")"

# No tray and no notification service: said once, and the program runs on.
for n in 3 4; do
  env -u DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$kesu" >"$dir/kesu$n.out" 2>&1 &
  k=$!
  sleep 3
  kill -0 "$k" 2>/dev/null || fail "the program ended without a tray (run $n)"
  kill "$k"
  wait "$k" 2>/dev/null
done
grep -q '桌面没有托盘，也没有通知服务' "$dir/kesu3.out" || fail "no word about the missing tray: $(cat "$dir/kesu3.out")"
grep -q '桌面没有' "$dir/kesu4.out" && fail "said again at the second start"

((fails == 0)) && echo "tray: all checks passed"
exit $((fails > 0))
