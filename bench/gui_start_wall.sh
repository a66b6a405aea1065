#!/usr/bin/env bash
# Wall time from starting the window program to its first day page drawn and saved
# (offscreen, --screenshot), process start and Qt included: median of five runs, seconds.
# Usage: bench/gui_start_wall.sh [path/to/kesu]
set -euo pipefail
program="${1:-build/kesu}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen KESU_DATA_DIR="$out"
cp "$(dirname "$program")/dat/dili.ini" "$out/"
"$(dirname "$0")/wall_median.sh" "$program" --screenshot "$out/day.png" --at "2025-01-29 10:30"
