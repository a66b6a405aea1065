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
for _ in 1 2 3 4 5; do
  s=$(date +%s.%N)
  "$program" --screenshot "$out/day.png" --at "2025-01-29 10:30" 2>/dev/null
  e=$(date +%s.%N)
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f\n", e - s }'
done | sort -n | sed -n 3p
