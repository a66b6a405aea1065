#!/usr/bin/env bash
# Copies the places list into dat/dili.ini (the program's places file), after
# checking it. Input: data/sources/places/dili.ini (UTF-8); the program reads
# UTF-8 or GBK, so the file is kept in UTF-8.
# Usage: tools/gen_places.sh [path/to/dili.ini]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
src="${1:-$root/data/sources/places/dili.ini}"
python3 "$(dirname "$src")/check.py" "$src"
cp "$src" "$root/dat/dili.ini"
echo "wrote dat/dili.ini ($(grep -c '=' "$root/dat/dili.ini") places)"
