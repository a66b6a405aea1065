#!/usr/bin/env bash
# Median wall time of five runs of a command, seconds. Its output and messages are
# discarded; a run that fails stops the script with its status.
# Usage: bench/wall_median.sh COMMAND [ARGUMENTS...]
set -euo pipefail
for _ in 1 2 3 4 5; do
  s=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  e=$(date +%s.%N)
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f\n", e - s }'
done | sort -n | sed -n 3p
