#!/usr/bin/env bash
# Wall time of streaming 201 years of lunar dates: median of five runs, seconds.
# Usage: bench/cli_lunar_wall.sh [path/to/kesu-cli]
set -euo pipefail
cli="${1:-build/kesu-cli}"
for _ in 1 2 3 4 5; do
  s=$(date +%s.%N)
  "$cli" lunar 1900-01-01 2100-12-31 >/dev/null
  e=$(date +%s.%N)
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f\n", e - s }'
done | sort -n | sed -n 3p
