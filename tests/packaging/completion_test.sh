#!/usr/bin/env bash
# The bash completion of kesu-cli, as bash calls it: commands and options come
# from the program's help, activity names from its vocabulary.
# Usage: completion_test.sh path/to/kesu-cli path/to/kesu-cli.bash
set -euo pipefail
program="$1"
source "$2"

fail() { echo "FAIL: $*"; exit 1; }

# complete WORD... : COMPREPLY for the last word, one a line.
complete_words() {
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _kesu_cli
  printf '%s\n' "${COMPREPLY[@]}"
}

# Each case: the words typed (the last is being completed), then | and what
# must be offered, or ! and what must not.
while IFS='|' read -r typed want; do
  read -r -a words <<<"$typed"
  [[ $typed == *' ' ]] && words+=("")
  got="$(complete_words "${words[@]}")"
  for w in $want; do
    if [[ $w == '!'* ]]; then
      grep -qxF -- "${w#!}" <<<"$got" && fail "'$typed' offers ${w#!}: $(tr '\n' ' ' <<<"$got")"
    else
      grep -qxF -- "$w" <<<"$got" || fail "'$typed' does not offer $w: $(tr '\n' ' ' <<<"$got")"
    fi
  done
done <<'CASES'
 |jd deltat lunar solar terms riseset month day day-of search yiji ntp help --version
se|search !sunmoon
day --|--lon --lat --place --true-solar --json !--loose
search --year 2025 --|--person --events --loose !--json
day-of |term newmoon
solar 2025 6 1 --|--leap
terms 2025 --|--seconds
newmoon 0 --|--seconds
dates |list upcoming add remove rules export
dates add --name x --|--kind --lunar --solar --year --remind-before !--alarms !--json
dates rules --|--day30 --leap-month --age !--name
dates export --from 2025 --|--to --alarms --output !--kind
CASES

# --events: the whole vocabulary, and the last of several names.
all="$(complete_words search --events "")"
(( $(wc -l <<<"$all") == $("$program" --activity-names | wc -l) )) || fail "--events does not offer every name"
grep -qxF 嫁娶 <<<"$all" || fail "--events does not offer 嫁娶"
got="$(complete_words search --events 嫁)"
grep -qxF 嫁娶 <<<"$got" || fail "嫁 does not complete to 嫁娶: $got"
got="$(complete_words search --events '"嫁娶 出')"
grep -qxF "嫁娶 出行" <<<"$got" || fail "\"嫁娶 出 does not complete the second name: $got"
grep -q "^嫁娶 [^出]" <<<"$got" && fail "\"嫁娶 出 offers names not starting with 出: $got"
echo "completion: ok"
