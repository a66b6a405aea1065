#!/usr/bin/env bash
# Runs kesu-cli as a user does and checks its output contract and exit codes.
set -u
cli="${KESU_CLI:?set KESU_CLI to the kesu-cli binary}"
fails=0

# expect STATUS EXPECTED_STDOUT ARGS...
expect() {
  local status="$1" want="$2"
  shift 2
  local got rc
  got="$("$cli" "$@" 2>/tmp/kesu-cli-err.$$)"
  rc=$?
  if [[ $rc -ne $status || "$got" != "$want" ]]; then
    echo "FAIL: kesu-cli $* -> status $rc, output [$got] (want $status, [$want])"
    cat /tmp/kesu-cli-err.$$
    fails=$((fails + 1))
  fi
}

# expect_error ARGS...: one line on stderr, nothing on stdout, status 2
expect_error() {
  local out err rc
  out="$("$cli" "$@" 2>/tmp/kesu-cli-err.$$)"
  rc=$?
  err="$(cat /tmp/kesu-cli-err.$$)"
  if [[ $rc -ne 2 || -n "$out" || -z "$err" || $(printf '%s\n' "$err" | wc -l) -ne 1 ]]; then
    echo "FAIL: kesu-cli $* should be refused: status $rc, stdout [$out], stderr [$err]"
    fails=$((fails + 1))
  fi
}

tab=$'\t'
expect 0 "2451545.000000${tab}2000-01-01 12:00" jd 2000-01-01 12:00
expect 0 "2299160.500000${tab}1582-10-15 00:00" jd 1582-10-15
expect 0 "0.000000${tab}-4712-01-01 12:00" jd -4712-01-01 12:00
expect 0 "1721057.500000${tab}0000-01-01 00:00" jd 0000-01-01
expect 0 "5373484.499306${tab}9999-12-31 23:59" jd 9999-12-31 23:59
expect 0 "69.0000" deltat 2015
expect 0 "249.7775" deltat 2115
expect 0 "63.8700" deltat 2000
expect 0 "2000-03-20 15:35" term 6.2831853
expect 0 "2000-01-07 02:14" newmoon 0
expect 0 "9160${tab}2025-01-29" day-of newmoon 9155
expect 0 "9486${tab}2025-12-21" day-of term 9490
expect 0 "-768084${tab}-0103-01-24" day-of newmoon -768085

# Calendar commands.
expect 0 "2025-01-28${tab}2024${tab}12${tab}0${tab}29
2025-01-29${tab}2025${tab}1${tab}0${tab}1" lunar 2025-01-28 2025-01-29
expect 0 "2025-07-25${tab}2025${tab}6${tab}1${tab}1" lunar 2025-07-25 2025-07-25
expect 0 "1582-10-04${tab}1582${tab}9${tab}0${tab}18
1582-10-15${tab}1582${tab}9${tab}0${tab}19" lunar 1582-10-04 1582-10-15
expect 0 "2025-07-25" solar 2025 6 1 --leap
expect 0 "2025-06-25" solar 2025 6 1
expect 0 "2025-01-29" solar 2025 1 1
expect 1 "" solar 2025 7 1 --leap
expect 1 "" solar 2025 2 30
got="$("$cli" terms 2025)"
[[ "$(printf '%s\n' "$got" | head -1)" == "2025-01-05 10:32${tab}0${tab}小寒" ]] || { echo "FAIL: terms 2025 first row [$got]"; fails=$((fails + 1)); }
[[ "$(printf '%s\n' "$got" | tail -1)" == "2025-12-21 23:03${tab}23${tab}冬至" ]] || { echo "FAIL: terms 2025 last row"; fails=$((fails + 1)); }
[[ "$(printf '%s\n' "$got" | wc -l)" -eq 24 ]] || { echo "FAIL: terms 2025 should have 24 rows"; fails=$((fails + 1)); }
# Beijing at midsummer: sun times present, the ten fields in order.
got="$("$cli" riseset 2025-06-21 116.4 39.9)"
[[ "$got" =~ ^04:4[5-7]${tab}19:4[5-7](${tab}([0-9][0-9]:[0-9][0-9]|-)){8}$ ]] || { echo "FAIL: riseset Beijing [$got]"; fails=$((fails + 1)); }
# Above the polar circle in midsummer the Sun neither rises nor sets.
got="$("$cli" riseset 2025-06-21 20 75)"
[[ "$got" =~ ^-${tab}-${tab}-${tab}-${tab}-${tab}-${tab}-${tab}- ]] || { echo "FAIL: riseset polar [$got]"; fails=$((fails + 1)); }
got="$("$cli" month 1582-10)"
[[ "$got" == *" 4      15"* && "$got" != *" 5 "* ]] || { echo "FAIL: month 1582-10 should skip the 5th..14th"; fails=$((fails + 1)); }

expect_error lunar 2025-01-02 2025-01-01
expect_error lunar -4713-01-01 2025-01-01
expect_error lunar 2025-01-01
expect_error solar 2025 14 1
expect_error solar 2025 1 31
expect_error solar 10000 1 1
expect_error solar 2025 1 1 --lep
expect_error terms 10000
expect_error terms -4713
expect_error terms 20x5
expect_error riseset 2025-06-21 200 39
expect_error riseset 2025-06-21 116 91
expect_error riseset 2025-02-30 116 39
expect_error month 2025-13
expect_error month 10000-01

expect_error jd 2023-02-29
expect_error jd 2025-13-01
expect_error jd 1582-10-10
expect_error jd 2025-04-31
expect_error jd 2025-01-01 24:00
expect_error jd 2025-01-01 12:5
expect_error jd 10000-01-01
expect_error jd -4713-12-31
expect_error jd hello
expect_error jd
expect_error deltat abc
expect_error deltat nan
expect_error deltat 1e999
expect_error term x
expect_error term 1e9
expect_error newmoon 1e12
expect_error day-of term
expect_error day-of sun 5
expect_error day-of term 1e9
expect_error frobnicate

if "$cli" >/dev/null; then :; else echo "FAIL: usage should exit 0"; fails=$((fails + 1)); fi

rm -f /tmp/kesu-cli-err.$$
if [[ $fails -ne 0 ]]; then
  echo "$fails check(s) failed"
  exit 1
fi
echo "cli contract: all checks passed"
