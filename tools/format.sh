#!/usr/bin/env bash
# Lays out every C++ source by .clang-format, except the tables the generators
# write (their layout is theirs: tools/check_generated.sh compares them byte for
# byte). Usage: tools/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' |
  grep -v -e '^src/astro/series_data.cpp$' -e '^src/astro/deltat_data.cpp$' -e '^src/calendar/correction_data.cpp$' -e '^src/calendar/era_table.cpp$' -e '^src/almanac/zonecities_data.cpp$')
if [[ "${1:-}" == --check ]]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
