#!/usr/bin/env bash
# Wall time of streaming 201 years of lunar dates: median of five runs, seconds.
# Usage: bench/cli_lunar_wall.sh [path/to/kesu-cli]
set -euo pipefail
"$(dirname "$0")/wall_median.sh" "${1:-build/kesu-cli}" lunar 1900-01-01 2100-12-31
