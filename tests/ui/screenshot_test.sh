#!/usr/bin/env bash
# The window program's --screenshot: the day and month pages, and every tool
# window opened from its menu item, give a picture of their own size; a wrong
# item name is refused. Usage: screenshot_test.sh path/to/kesu
set -euo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# A 1920 × 1080 screen, on which the window opens at its design size.
cat >"$dir/screen.json" <<'JSON'
{"screens": [{"name": "s", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
JSON
export QT_QPA_PLATFORM="offscreen:configfile=$dir/screen.json" QT_LOGGING_RULES='qt.qpa.*=false' KESU_DATA_DIR="$dir"
cp "$(dirname "$program")/dat/dili.ini" "$dir/"

size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$1"; }
fail() { echo "FAIL: $*"; exit 1; }

"$program" --screenshot "$dir/day.png" --at "2025-01-29 10:30" 2>/dev/null
"$program" --screenshot "$dir/month.png" --page month --at "1582-10-15 12:00" 2>/dev/null
read -r w h <<<"$(size "$dir/day.png")"
(( w >= 1006 && h >= 719 )) || fail "day page is ${w}x$h"
[[ "$(size "$dir/month.png")" == "$w $h" ]] || fail "month page differs in size from the day page"

# Menu item, and the least width and height of its window.
while read -r item minw minh; do
  "$program" --screenshot "$dir/$item.png" --at "2025-01-29 10:30" --window "$item" 2>/dev/null ||
    fail "$item opened nothing"
  read -r w h <<<"$(size "$dir/$item.png")"
  (( w >= minw && h >= minh && w < 1006 )) || fail "$item is ${w}x$h"
done <<'ITEMS'
Mt_nian 300 300
Mt_wuyun 500 300
Mt_dimu 500 300
Mt_san 300 300
N4 300 300
N6 600 400
N8 400 400
N9 350 250
N5 250 150
N7 700 600
Mt_mydates 700 500
Mh_help 600 500
ITEMS

# A message the moment would show goes to stderr, and the run ends with status 2 instead of waiting.
status=0
timeout 30 "$program" --screenshot "$dir/late.png" --at "9999-12-31 23:59" 2>"$dir/late.txt" || status=$?
[[ $status == 2 ]] || fail "a message during --screenshot ended with status $status"
grep -q "9999" "$dir/late.txt" || fail "the message is not on stderr: $(cat "$dir/late.txt")"

if "$program" --screenshot "$dir/x.png" --window Mf_nothing 2>/dev/null; then fail "unknown item accepted"; fi
if "$program" --screenshot "$dir/x.png" --window Opt_Skin 2>/dev/null; then fail "a submenu accepted"; fi
echo "screenshots: ok"
