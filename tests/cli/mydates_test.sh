#!/usr/bin/env bash
# kesu-cli dates: adding, listing and removing the user's dates, their file,
# and the export read back by a real parser with every day as kesu-cli solar
# gives it.
set -u
cli="${KESU_CLI:?set KESU_CLI to the kesu-cli binary}"
here="$(cd "$(dirname "$0")" && pwd)"
py=/usr/bin/python3
KESU_DATA_DIR="$(mktemp -d)"
export KESU_DATA_DIR
trap 'rm -rf "$KESU_DATA_DIR"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Twelve lunar dates without a year: day 30 in months that often have 29
# days, a leap month, 腊月.
specs=()
for d in "正月初一 1,1,0" "二月三十 2,30,0" "三月初八 3,8,0" "闰四月初八 4,8,1" "五月初五 5,5,0" \
  "六月三十 6,30,0" "七月十五 7,15,0" "八月十五 8,15,0" "九月初九 9,9,0" "冬月三十 11,30,0" \
  "腊月廿三 12,23,0" "腊月三十 12,30,0"; do
  set -- $d
  id="$("$cli" dates add --name "日子$1" --kind 其他 --lunar "$1")" || fail "add $1"
  specs+=("$id=$2")
done
[[ $("$cli" dates list | grep -c '^d') -eq 12 ]] || fail "twelve dates listed"
"$cli" dates list --json | "$py" -c 'import json,sys; d=json.load(sys.stdin); assert len(d["dates"])==12 and d["dates"][3]["leap"]' \
  || fail "list --json"

if "$py" -c 'import icalendar' 2>/dev/null; then
  "$cli" dates export --from 2025 --to 2100 --output "$KESU_DATA_DIR/a.ics" || fail "export"
  "$py" "$here/mydates_check.py" "$cli" "$KESU_DATA_DIR/a.ics" 2025 2100 本月 solar "${specs[@]}" || fail "export 2025-2100, 本月"
  # The other rules: a leap-month date in the leap month where the year has one.
  "$cli" dates rules --leap-month 闰月 >/dev/null || fail "rules"
  "$cli" dates export --from 2025 --to 2100 --output "$KESU_DATA_DIR/b.ics" || fail "export"
  "$py" "$here/mydates_check.py" "$cli" "$KESU_DATA_DIR/b.ics" 2025 2100 闰月 lunar "${specs[@]}" || fail "export 2025-2100, 闰月"
  # The same UIDs whatever the rules: a new import replaces the old events.
  [[ "$(grep '^UID' "$KESU_DATA_DIR/a.ics" | sort)" == "$(grep '^UID' "$KESU_DATA_DIR/b.ics" | sort)" ]] || fail "UIDs change"
else
  echo "python3-icalendar missing: the export is not read back"
fi

# With the year of the event: no occurrence before it, the counts.
"$cli" dates rules --leap-month 本月 >/dev/null
id="$("$cli" dates add --name 爷爷 --kind 忌日 --lunar 腊月三十 --year 2029 --remind-before 3)" || fail "add 忌日"
out="$("$cli" dates upcoming --from 2026-01-01 --days 3650 | grep 爷爷)"
[[ "$(head -1 <<<"$out")" == $'2030-02-02\t周六\t农历腊月三十\t爷爷 忌日 · 逝世' ]] || fail "first occurrence: $out"
grep -q $'^2031-01-22\t周三\t农历腊月廿九\t爷爷 忌日 · 一周年$' <<<"$out" || fail "29-day 腊月: $out"
"$cli" dates export --from 2025 --to 2040 --alarms | grep -q '^TRIGGER:-PT63H' || fail "alarm three days before"
"$cli" dates remove "$id" || fail "remove"
"$cli" dates remove "$id" 2>/dev/null; [[ $? -eq 1 ]] || fail "remove twice: status 1"

# The year search leaves out the days of the user's dates when asked: 2025-02-12
# and 正月三十 (2025-02-27) suit 嫁娶 for a person of 30.
before="$("$cli" search --year 2025 --person 30 --events 嫁娶 --skip-my-dates)"
grep -q '2025年2月12日' <<<"$before" || fail "2025-02-12 suits 嫁娶"
"$cli" dates add --name 甲 --kind 忌日 --solar 02-12 >/dev/null
"$cli" dates add --name 乙 --kind 忌日 --lunar 正月三十 >/dev/null
after="$("$cli" search --year 2025 --person 30 --events 嫁娶 --skip-my-dates)"
[[ "$(diff <(grep 宜 <<<"$before") <(grep 宜 <<<"$after") | grep '^<')" == $'< 正月十五 壬子日 (2025年2月12日)(宜嫁娶)\n< 正月三十 丁卯日 (2025年2月27日)(宜嫁娶)' ]] \
  || fail "--skip-my-dates: $(diff <(echo "$before") <(echo "$after"))"
plain="$("$cli" search --year 2025 --person 30 --events 嫁娶)"
grep -q '2025年2月12日' <<<"$plain" && grep -q '2025年2月27日' <<<"$plain" || fail "without --skip-my-dates the days stay"

# Refusals: a date that never was (1), bad input (2).
"$cli" dates add --name x --kind 生日 --lunar 闰四月初八 --year 2025 2>/dev/null; [[ $? -eq 1 ]] || fail "2025 has no 闰四月"
"$cli" dates add --name x --kind 朋友 --lunar 四月初八 2>/dev/null; [[ $? -eq 2 ]] || fail "unknown kind"
"$cli" dates add --name x --kind 生日 --solar 02-30 2>/dev/null; [[ $? -eq 2 ]] || fail "02-30"
"$cli" dates export --from 2025 --to 2300 2>/dev/null; [[ $? -eq 2 ]] || fail "span over 200 years"

# An unreadable file is reported and left as it is.
rm -f "$KESU_DATA_DIR/mydates.ini"
mkdir "$KESU_DATA_DIR/mydates.ini"
"$cli" dates add --name x --kind 生日 --lunar 四月初八 2>/dev/null && fail "add over a folder"
"$cli" dates list 2>/dev/null; [[ $? -eq 2 ]] || fail "list of an unreadable file: status 2"
[[ -d "$KESU_DATA_DIR/mydates.ini" ]] || fail "the folder was replaced"

((fails == 0)) && echo "dates: all checks passed"
exit $((fails > 0))
