#!/usr/bin/env bash
# kesu-cli's iCalendar files, read back by a real parser (python3-icalendar).
set -u
cli="${KESU_CLI:?set KESU_CLI to the kesu-cli binary}"
here="$(cd "$(dirname "$0")" && pwd)"
# Debian's python, where python3-icalendar lives (not a python of the user's PATH).
py=/usr/bin/python3
"$py" -c 'import icalendar' 2>/dev/null || { echo "python3-icalendar missing: skipped"; exit 77; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fails=0

days="$("$cli" search --year 2025 --person 30 --events "嫁娶、出行 会客" --ics "$dir/a.ics" | grep -c '日)(宜')"
"$py" "$here/ics_check.py" search "$dir/a.ics" "$days" || fails=$((fails + 1))
# The same search again: the same UIDs, so a calendar program replaces, not doubles.
"$cli" search --year 2025 --person 30 --events "嫁娶、出行 会客" --ics "$dir/b.ics" >/dev/null
[[ "$(grep '^UID' "$dir/a.ics")" == "$(grep '^UID' "$dir/b.ics")" ]] || { echo "FAIL: UIDs change between runs"; fails=$((fails + 1)); }
days="$("$cli" search --year 2030 --person 1984 --events "远回" --loose --ics "$dir/c.ics" | grep -c '日)(宜')"
"$py" "$here/ics_check.py" search "$dir/c.ics" "$days" || fails=$((fails + 1))

"$cli" ics --from 2025-01-01 --to 2025-12-31 > "$dir/year.ics" || fails=$((fails + 1))
"$py" "$here/ics_check.py" almanac "$dir/year.ics" 2025-01-01 2025-12-31 \
  2025-01-29=春节 2025-02-03=立春 2025-12-21=冬至 2025-01-29=正月 2025-10-06=中秋节 || fails=$((fails + 1))
"$cli" ics --from 2024-02-01 --to 2024-03-31 --terms --output "$dir/terms.ics" || fails=$((fails + 1))
[[ $(grep -c '^BEGIN:VEVENT' "$dir/terms.ics") -eq 4 ]] || { echo "FAIL: four terms in Feb and Mar 2024"; fails=$((fails + 1)); }
# An unwritable file: status 1, nothing left behind.
"$cli" ics --from 2025-01-01 --to 2025-01-02 --output "$dir/no/such.ics" 2>/dev/null && { echo "FAIL: unwritable --output succeeded"; fails=$((fails + 1)); }

((fails == 0)) && echo "ics: all checks passed"
exit $((fails > 0))
