#!/usr/bin/env bash
# What a screen reader reads: the window is started at three moments under
# Xvfb with a D-Bus session of its own (and so an accessibility bus of its
# own), and every fact kesu-cli gives for that moment must be found as text in
# the window's accessibility tree (accessibility_facts.py); then the month page.
# Usage: accessibility_test.sh path/to/kesu path/to/kesu-cli
# Exit 77 (skipped) when the accessibility tools are missing.
set -euo pipefail
inside=0
if [[ "${1:-}" == --inside ]]; then inside=1; shift; fi
program="$1"
cli="$2"
here="$(cd "$(dirname "$0")" && pwd)"
python=/usr/bin/python3
for tool in Xvfb dbus-run-session xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/setup installs it)"; exit 77; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi missing (scripts/setup installs it)"; exit 77; }

if ((inside == 0)); then
  # The rest runs inside a D-Bus session of its own; the buses' chatter is dropped.
  set +e
  dbus-run-session -- bash "$0" --inside "$program" "$cli" 2>&1 | grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon'
  status=${PIPESTATUS[0]}
  exit "$status"
fi

dir="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap cleanup EXIT
export KESU_DATA_DIR="$dir/data" QT_LOGGING_RULES='qt.qpa.*=false'
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
mkdir -p "$KESU_DATA_DIR"

display=""
for n in $(seq 141 190); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "FAIL: no free display"; exit 1; }
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# One run of the window at a moment (and page); the facts script checks the tree.
check() {
  local moment="$1" page="$2"
  "$program" --at "$moment" --page "$page" >"$dir/out" 2>&1 &
  local pid=$!
  local status=0
  "$python" "$here/accessibility_facts.py" "$cli" "$moment" "$page" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  ((status == 0)) || { echo "FAIL: $moment ($page page)"; sed 's/^/  kesu: /' "$dir/out"; exit 1; }
}

check "2025-01-29 10:30" day
check "2024-02-09 23:30" day
check "1500-02-05 12:00" day
check "2025-01-29 10:30" month
echo "ok: every fact of the day page and the month's days are in the accessibility tree"
