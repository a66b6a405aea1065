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
# Delta T, then its standard deviation: measured, level after the last
# measurement, growing uncertainty in the future, the reconstruction's figures.
expect 0 "67.6441${tab}0.1" deltat 2015
expect 0 "69.0884${tab}0.2" deltat 2024
expect 0 "112.0027${tab}46.5" deltat 2115
expect 0 "63.8290${tab}0.1" deltat 2000
expect 0 "1650.3930${tab}53.8" deltat 1000
expect 0 "2000-03-20 15:35" term 6.2831853
expect 0 "2000-01-07 02:14" newmoon 0
expect 0 "2000-03-20 15:35:14" term 6.2831853 --seconds
expect 0 "2000-01-07 02:13:38" newmoon 0 --seconds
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
[[ "$(printf '%s\n' "$got" | head -1)" == "2025-01-05 10:33${tab}0${tab}小寒" ]] || { echo "FAIL: terms 2025 first row [$got]"; fails=$((fails + 1)); }
[[ "$(printf '%s\n' "$got" | tail -1)" == "2025-12-21 23:03${tab}23${tab}冬至" ]] || { echo "FAIL: terms 2025 last row"; fails=$((fails + 1)); }
[[ "$(printf '%s\n' "$got" | wc -l)" -eq 24 ]] || { echo "FAIL: terms 2025 should have 24 rows"; fails=$((fails + 1)); }
got="$("$cli" terms 2025 --seconds)"
[[ "$(printf '%s\n' "$got" | head -1)" == "2025-01-05 10:32:46${tab}0${tab}小寒" ]] || { echo "FAIL: terms 2025 --seconds first row [$got]"; fails=$((fails + 1)); }
[[ "$(printf '%s\n' "$got" | sed -n 3p)" == "2025-02-03 22:10:28${tab}2${tab}立春" ]] || { echo "FAIL: terms 2025 --seconds 立春"; fails=$((fails + 1)); }
[[ "$(printf '%s\n' "$got" | wc -l)" -eq 24 ]] || { echo "FAIL: terms 2025 --seconds should have 24 rows"; fails=$((fails + 1)); }
# A term at 23:59:4x stays on its day; a term the calendar of 1646 put a day
# early is on that day in every command, the computed instant beside it; a new
# moon at midnight names both days.
[[ "$("$cli" month 1923-02)" == *"雨水 1923-02-19 23:59"* ]] || { echo "FAIL: month 1923-02 雨水 on the 19th"; fails=$((fails + 1)); }
got="$("$cli" terms 1646 | grep 清明)"
[[ "$got" == "1646-04-04 23:59${tab}6${tab}清明${tab}当时历书在1646-04-04，推算1646-04-05 "* ]] || { echo "FAIL: terms 1646 清明 [$got]"; fails=$((fails + 1)); }
[[ "$("$cli" day-of term -129202)" == "-129202${tab}1646-04-04${tab}当时历书在"* ]] || { echo "FAIL: day-of term 1646 清明"; fails=$((fails + 1)); }
[[ "$("$cli" month 1646-04)" == *"清明 1646-04-04 23:59  ※当时历书在1646-04-04"* ]] || { echo "FAIL: month 1646-04 清明"; fails=$((fails + 1)); }
[[ "$("$cli" ics --from 1923-02-19 --to 1923-02-20 --terms)" == *"DTSTART;VALUE=DATE:19230219"*"雨水 交节 23:59:"* ]] || { echo "FAIL: ics 1923 雨水"; fails=$((fails + 1)); }
expect 0 "2057-09-28${tab}2057${tab}8${tab}0${tab}30${tab}日期未定：2057-09-29或2057-09-28
2057-09-29${tab}2057${tab}9${tab}0${tab}1${tab}日期未定：2057-09-29或2057-09-28
2057-09-30${tab}2057${tab}9${tab}0${tab}2" lunar 2057-09-28 2057-09-30
[[ "$("$cli" month 2057-09)" == *"朔 2057-09-29 00:00:"*"※日期未定：2057-09-29或2057-09-28"* ]] || { echo "FAIL: month 2057-09 flag"; fails=$((fails + 1)); }
got="$("$cli" day "2057-09-28 12:00" --json)"
[[ "$got" == *'"uncertain_days":[{"event":"朔","instant":"2057-09-29 00:00:'*'"uncertain":true,"days":["2057-09-29","2057-09-28"]}]'* ]] || { echo "FAIL: day --json 2057-09-28 [$got]"; fails=$((fails + 1)); }
[[ "$got" == *'"term":{"name":"寒露","number":18,"minute":"2057-10-08 02:46","instant":"2057-10-08 02:46:'* ]] || { echo "FAIL: day --json term"; fails=$((fails + 1)); }
# Beijing at midsummer: sun times present, the ten fields in order.
got="$("$cli" riseset 2025-06-21 116.4 39.9)"
[[ "$got" =~ ^04:4[5-7]${tab}19:4[5-7](${tab}([0-9][0-9]:[0-9][0-9]|-)){8}$ ]] || { echo "FAIL: riseset Beijing [$got]"; fails=$((fails + 1)); }
# Above the polar circle in midsummer the Sun neither rises nor sets.
got="$("$cli" riseset 2025-06-21 20 75)"
[[ "$got" =~ ^-${tab}-${tab}-${tab}-${tab}-${tab}-${tab}-${tab}- ]] || { echo "FAIL: riseset polar [$got]"; fails=$((fails + 1)); }
got="$("$cli" month 1582-10)"
[[ "$got" == *" 4      15"* && "$got" != *" 5 "* ]] || { echo "FAIL: month 1582-10 should skip the 5th..14th"; fails=$((fails + 1)); }

# The day report.
got="$("$cli" day "2024-02-10 12:00" --json)"
[[ "$got" == '{"stxtganzhi":"甲辰年　丙寅月　甲辰日　庚午时\r\n'* ]] || { echo "FAIL: day --json [${got:0:120}]"; fails=$((fails + 1)); }
for key in stxtsanyuan stxtchong stxtrishen stxtrenshen stxtjin stxtjin_hint Memo1 StxtPengZu StxtTaiShen StxtMeng MeoOther MeoZiWu GridHour picture; do
  [[ "$got" == *"\"$key\":"* ]] || { echo "FAIL: day --json lacks $key"; fails=$((fails + 1)); }
done
got="$("$cli" day 2024-02-10 12:00 --lon 116.4 --lat 39.9 --place 北京 --true-solar)"
[[ "$got" == *"北京(116.4度)"* && "$got" == *"(真)2024-2-10 11:31(-14:10)"* ]] || { echo "FAIL: day with place and true solar time"; fails=$((fails + 1)); }
# The mended almanac rules, as the page shows them (resources/almanac/almanac-rules.md).
day_has() {  # day_has "MOMENT" TEXT...: the report holds every TEXT
  local moment="$1" report
  shift
  report="$("$cli" day "$moment")"
  for want in "$@"; do
    [[ "$report" == *"$want"* ]] || { echo "FAIL: day $moment lacks [$want]"; fails=$((fails + 1)); }
  done
}
day_has "1500-02-05 12:00" "物候:鱼陟负冰" "庚申年　戊寅月　辛酉日"
day_has "2024-08-05 12:00" "●中伏第12天"
day_has "2024-02-09 23:30" "日建:满" "甲辰年　丙寅月　甲辰日　甲子时" "星宿:氐" "满可肆市"
day_has "2025-02-03 22:10" "甲辰年　丁丑月"
day_has "2025-02-03 22:11" "乙巳年　戊寅月"
day_has "2016-06-01 12:00" "真马　庚寅"
day_has "2024-06-26 12:00" "国际禁毒日"
got="$("$cli" day "2009-06-27 12:00")"
[[ "$got" == *"闰五月初五"* && "$got" != *"端午节"* ]] || { echo "FAIL: 闰五月初五 is no 端午"; fails=$((fails + 1)); }
got="$("$cli" yiji "2024-02-09 23:30")"
# Beyond its first line (which names the moment asked for), the same as the next day's.
[[ "$(printf '%s\n' "$got" | tail -n +2)" == "$("$cli" yiji "2024-02-10 12:00" | tail -n +2)" ]] || { echo "FAIL: yiji at 23:30 is the next day's"; fails=$((fails + 1)); }
got="$("$cli" ages)"
[[ "$got" == *"注：以上年龄为虚岁。" ]] || { echo "FAIL: ages [${got:0:80}]"; fails=$((fails + 1)); }
[[ "$("$cli" ages --year 2000 | sed -n 2p)" == "01岁　庚辰　 2000|26岁　乙卯　 1975|51岁　庚寅　 1950|76岁　乙丑　 1925|" ]] || { echo "FAIL: ages --year 2000"; fails=$((fails + 1)); }
# The current year is Beijing's, whatever zone the computer is set to.
[[ "$(TZ=Etc/GMT+12 "$cli" ages)" == "$(TZ=Etc/GMT-14 "$cli" ages)" ]] || { echo "FAIL: ages depends on the time zone"; fails=$((fails + 1)); }
expect_error ages --year 25
expect_error ages --year
expect_error day "9999-12-31 23:30"  # its day pillar is that of 10000-01-01
expect_error day "2024-02-30 12:00"
# A date alone means its noon.
[[ "$("$cli" day 2024-02-10)" == "$("$cli" day "2024-02-10 12:00")" ]] || { echo "FAIL: day with a date alone should be its noon"; fails=$((fails + 1)); }
expect_error day 24-02-10
expect_error day "2024-02-10 12:00" --lon 200
expect_error day "2024-02-10 12:00" --lat
expect_error day "2024-02-10 12:00" --colour red
expect_error ages now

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
expect_error terms 2025 --second
expect_error terms --seconds
expect_error newmoon 0 --seconds --seconds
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

# Day suitability and the year search, whatever the day table holds.
got="$("$cli" yiji "2024-03-01 12:00")"
[[ "$got" =~ ^2024年3月1日\ 12:00，农历正月廿一，甲子日，节气寅月（丙寅）$'\n\n'★值日吉星：[^$'\n']*$'\n\n'今日宜：[^$'\n']*$'\n\n'●值日凶星：[^$'\n']*$'\n\n'今日忌：[^$'\n']*$ ]] || { echo "FAIL: yiji [$got]"; fails=$((fails + 1)); }
[[ "$("$cli" yiji 2024-03-01 12:00)" == "$got" ]] || { echo "FAIL: yiji with date and time apart"; fails=$((fails + 1)); }
# The day before 冬至 2025-12-21 is 四离.
got="$("$cli" yiji "2025-12-20 08:00")"
[[ "$got" == *$'四离\n\n今日忌：'* ]] || { echo "FAIL: yiji 四离 [$got]"; fails=$((fails + 1)); }
got="$("$cli" yiji "9999-12-31 23:30" 2>&1 >/dev/null)"; rc=$?
[[ $rc -eq 2 && "$got" == "kesu-cli: 公、农历正常转换年份在-4713到9999之间" ]] || { echo "FAIL: yiji 9999-12-31 23:30 -> $rc [$got]"; fails=$((fails + 1)); }
expect_error yiji "1582-10-10 12:00"
[[ "$("$cli" yiji 2024-03-01)" == "$("$cli" yiji "2024-03-01 12:00")" ]] || { echo "FAIL: yiji with a date alone should be its noon"; fails=$((fails + 1)); }
# From 23:00 the next day's pillar, and it says so.
got="$("$cli" yiji "2025-02-13 23:30" | head -1)"
[[ "$got" == "2025年2月13日 23:30，农历正月十七，甲寅日，节气寅月（戊寅）；23时已入次日，日柱和农历日都按次日算" ]] || { echo "FAIL: yiji at 23:30 [$got]"; fails=$((fails + 1)); }
expect_error yiji 25-02-13
got="$("$cli" yiji "2025-02-13 12:00" --events "嫁娶、远行　祭祀")"
[[ "$got" == *$'今日忌：诸事\n\n嫁娶：忌\n远行：忌（按“出行”论）\n祭祀：忌' ]] || { echo "FAIL: yiji --events on a 诸事 day [$got]"; fails=$((fails + 1)); }
got="$("$cli" yiji "2025-02-13 12:00" --events "入宅" 2>&1 >/dev/null)"; rc=$?
[[ $rc -eq 1 && "$got" == "“入宅”不在日表评定的事项之内"* ]] || { echo "FAIL: yiji --events 入宅 -> $rc [$got]"; fails=$((fails + 1)); }
expect_error yiji "2025-02-13 12:00" --events "灾"
expect_error yiji
got="$("$cli" search --year 2025 --person 1984 --events "嫁娶 出行")"
[[ "$got" =~ ^乙巳年\(2025\)，命主:甲子\(1984年、-?[0-9]+岁\)，事项：嫁娶\ 出行\ ，有以下吉日：$'\n\n' ]] || { echo "FAIL: search heading [${got:0:120}]"; fails=$((fails + 1)); }
day_line='^闰?(正|二|三|四|五|六|七|八|九|十|十一|十二)月(初[一二三四五六七八九十]|十[一二三四五六七八九]|二十|廿[一二三四五六七八九]|三十) [甲乙丙丁戊己庚辛壬癸][子丑寅卯辰巳未申酉戌亥]日 \(202[56]年([1-9]|1[0-2])月[0-9]+日\)\(宜(嫁娶|出行|嫁娶-出行)\)$'
heading_line='^★(正|二|三|四|五|六|七|八|九|十|十一|十二)月[甲乙丙丁戊己庚辛壬癸][子丑寅卯辰巳未申酉戌亥] $'
while IFS= read -r line; do
  [[ -z "$line" || "$line" =~ $day_line || "$line" =~ $heading_line ]] || { echo "FAIL: search line [$line]"; fails=$((fails + 1)); }
done < <(printf '%s\n' "$got" | tail -n +2)
[[ "$got" != *$'\e'* && "$got" != *$'\r'* && "$got" != *"午日 "* && "$got" != *"★五月"* ]] || { echo "FAIL: search output to a pipe should be plain, without 午 days"; fails=$((fails + 1)); }
strict=$(printf '%s\n' "$got" | grep -c '日)(宜')
got="$("$cli" search --year 2025 --person 1984 --events "  嫁娶   出行 " --loose)"
[[ $(printf '%s\n' "$got" | grep -c '日)(宜') -ge $strict && $(printf '%s\n' "$got" | grep -c '日)(宜') -gt 0 ]] || { echo "FAIL: search --loose lists fewer days"; fails=$((fails + 1)); }
# Whole names only; a 诸事 day is listed for nothing, loose or not.
expect_error search --year 2025 --person 30 --events "嫁 出行"
expect_error search --year 2025 --person 30 --events "灾 出行"
expect_error search --year 2025 --person 30 --events "采 安"
for events in "嫁娶" "出行 祭祀" "远回"; do
  got="$("$cli" search --year 2025 --person 30 --events "$events" --loose)"
  [[ "$got" != *"(2025年2月13日)"* && "$got" != *"(2025年1月1日)"* ]] || { echo "FAIL: search --loose $events lists a 诸事 day"; fails=$((fails + 1)); }
done
[[ "$("$cli" search --year 2025 --person 30 --events "嫁娶、出行")" == "$("$cli" search --year 2025 --person 30 --events "嫁娶　出行")" ]] || { echo "FAIL: 、 and the full-width space should separate names"; fails=$((fails + 1)); }
# An unrated name: a message naming the nearest rated one where the book gives one, status 1.
got="$("$cli" search --year 2025 --person 30 --events "入宅" 2>/tmp/kesu-cli-err.$$)"; rc=$?
[[ $rc -eq 1 && -z "$got" && "$(cat /tmp/kesu-cli-err.$$)" == "“入宅”不在日表评定的事项之内"* ]] || { echo "FAIL: search 入宅 -> $rc [$got]"; fails=$((fails + 1)); }
got="$("$cli" search --year 2025 --person 30 --events "竖造" --loose 2>&1 >/dev/null)"; rc=$?
[[ $rc -eq 1 && "$got" == *"可改查“修造”。" ]] || { echo "FAIL: search 竖造 -> $rc [$got]"; fails=$((fails + 1)); }
# activities: every name once, with one of the three statuses.
got="$("$cli" activities)"
counts="$(printf '%s\n' "$got" | cut -f2 | sort | uniq -c | awk '{printf "%s%s ", $2, $1}')"
[[ $(printf '%s\n' "$got" | cut -f1 | sort -u | wc -l) -eq 202 && "$counts" == "不评116 直接82 等同4 " ]] || { echo "FAIL: activities [$counts]"; fails=$((fails + 1)); }
[[ "$got" == *$'\n下水\t等同\t作出行\t卷三十五 事类总集：「凡新船下水日与出行日同」'* ]] || { echo "FAIL: activities 下水"; fails=$((fails + 1)); }
# why: the reason as text and as JSON.
got="$("$cli" why 2025-02-24 祭祀)"
[[ "$got" == *$'今日宜祭祀。\n· 宜：开日、益后宜祭祀。\n    依据：卷十 开日；卷十 益后续世'* ]] || { echo "FAIL: why 祭祀 [$got]"; fails=$((fails + 1)); }
got="$("$cli" why "2025-02-14 08:00" 嫁娶 --json)"
[[ "$got" == *'"verdict":"忌","reasons":[{"kind":"忌","activity":"嫁娶","gods":["往亡","八专"],"clauses":["卷十 往亡","卷十 八专"]}]'* ]] || { echo "FAIL: why --json [$got]"; fails=$((fails + 1)); }
expect_error why 2025-02-24 嫁
expect_error why 2025-02-24
expect_error why "9999-12-31 23:30" 嫁娶  # the same refusal as yiji's

if command -v script >/dev/null; then
  got="$(script -qec "'$cli' search --year 2025 --person 1984 --events '嫁娶 出行' --loose" /dev/null)"
  [[ "$got" =~ $'\e[1m★'[^$'\e']+$'\e[0m ' ]] || { echo "FAIL: search headings should be bold on a terminal"; fails=$((fails + 1)); }
fi
# refuse STDERR ARGS...: the almanac's own message on stderr, nothing on stdout, status 2
# as for any other refusal
refuse() {
  local want="$1" out err rc
  shift
  out="$("$cli" "$@" 2>/tmp/kesu-cli-err.$$)"
  rc=$?
  err="$(cat /tmp/kesu-cli-err.$$)"
  if [[ $rc -ne 2 || -n "$out" || "$err" != "kesu-cli: $want" ]]; then
    echo "FAIL: kesu-cli $* -> status $rc, stdout [$out], stderr [$err] (want 2, [kesu-cli: $want])"
    fails=$((fails + 1))
  fi
}
# Bad input, in the search window's words, is status 2 as the help says.
expect_error search --year 2025 --person 150 --events "嫁娶 出行"
expect_error search --year 2025 --person 0 --events "嫁娶"
expect_error search --year 1899 --person 30 --events "嫁娶"
expect_error search --year 25 --person 30 --events "嫁娶"
expect_error search --year 2201 --person 30 --events "嫁娶"
expect_error search --year 2025 --person 30 --events " 嫁 "
expect_error search --year 2025 --person 30 --events "嫁娶 飞天 出行"
[[ "$("$cli" search --year 2025 --person 30 --events "嫁娶 飞天" 2>&1)" == "kesu-cli: 择日事项中没有“飞天”这个项目，请修改名称！" ]] || { echo "FAIL: search 飞天 message"; fails=$((fails + 1)); }
expect_error search --year 2025 --person 30
expect_error search --year 20x5 --person 30 --events "嫁娶"
expect_error search --year 2025 --person 30 --events "嫁娶 出行 安葬 交易 动土 沐浴 祭祀 结婚 剃头 求医"
expect_error search --year 2025 --person 30 --events "嫁娶" --strict

# The tool windows' texts: 五运六气, 地母经, 三元五腊圣诞日期, 周公解梦, 仙命座山.
expect 0 "※2025年乙巳,行金运,厥阴风木司天,少阳相火在泉。

1:(2月3日-4月3日):主时之气厥阴风木,加临之气阳明燥金。

2:(4月4日-6月4日):主时之气少阴君火,加临之气太阳寒水。

3:(6月5日-8月6日):主时之气少阳相火,加临之气厥阴风木。

4:(8月7日-10月7日):主时之气太阴湿土,加临之气少阴君火。

5:(10月8日-12月6日):主时之气阳明燥金,加临之气太阴湿土。

6:(12月7日-2月3日):主时之气太阳寒水,加临之气少阳相火。" wuyun "2025-06-01 12:00"
got="$("$cli" wuyun 2025-01-20 12:00)"
[[ "$(printf '%s\n' "$got" | head -1)" == "※2024年甲辰,行土运,太阳寒水司天,太阴湿土在泉。" ]] || { echo "FAIL: wuyun before 立春 [$got]"; fails=$((fails + 1)); }
[[ "$(printf '%s\n' "$got" | sed -n 3p)" == "1:(2月4日-4月3日):主时之气厥阴风木,加临之气少阳相火。" ]] || { echo "FAIL: wuyun 2024 first period [$got]"; fails=$((fails + 1)); }
got="$("$cli" wuyun "2026-07-01 08:00")"
[[ "$got" == "※2026年丙午,行水运,少阴君火司天,阳明燥金在泉。"*"1:(2月4日-4月4日):主时之气厥阴风木,加临之气太阳寒水。"* ]] || { echo "FAIL: wuyun 午 year [$got]"; fails=$((fails + 1)); }
[[ "$("$cli" wuyun 2025-06-01)" == "$("$cli" wuyun "2025-06-01 12:00")" ]] || { echo "FAIL: wuyun with a date alone"; fails=$((fails + 1)); }
expect_error wuyun "2025-02-30 12:00"
got="$("$cli" dimu "2025-06-01 12:00")"
[[ "$got" == "乙巳年──乙巳至，地底蛟龙起。"*"录自《太上洞渊神咒经》卷十八。" && $(printf '%s\n' "$got" | grep -c .) -eq 5 ]] || { echo "FAIL: dimu 乙巳 [$got]"; fails=$((fails + 1)); }
# A verse for every year of a cycle, each its own.
firsts=""
for y in $(seq 1984 2043); do
  got="$("$cli" dimu "$y-06-01 12:00")"
  [[ "$got" == *"录自《太上洞渊神咒经》卷十八。" && "$got" != *"未收入"* ]] || { echo "FAIL: dimu $y [$got]"; fails=$((fails + 1)); }
  firsts+="$(printf '%s\n' "$got" | head -1)"$'\n'
done
[[ $(printf '%s' "$firsts" | sort -u | wc -l) -eq 60 ]] || { echo "FAIL: dimu over a cycle should give 60 verses"; fails=$((fails + 1)); }
got="$("$cli" dimu "1984-01-20 12:00")"
[[ "$got" == "癸亥年──"* ]] || { echo "FAIL: dimu 癸亥 (entry 60) [$got]"; fails=$((fails + 1)); }
got="$("$cli" dimu "1984-03-01 12:00")"
[[ "$got" == "甲子年──"* ]] || { echo "FAIL: dimu 甲子 [$got]"; fails=$((fails + 1)); }
expect_error dimu "2025-06-01 25:00"
got="$("$cli" san 12)"
[[ "$(printf '%s\n' "$got" | head -1)" == "十二月" && -z "$(printf '%s\n' "$got" | sed -n 2p)" && "$got" != *"[end]"* && "$got" == *"初八日："* ]] || { echo "FAIL: san 12 [$got]"; fails=$((fails + 1)); }
got="$("$cli" san 1)"
[[ "$(printf '%s\n' "$got" | head -1)" == "正月" ]] || { echo "FAIL: san 1 [$got]"; fails=$((fails + 1)); }
expect_error san 13
expect_error san 0
expect_error san
got="$("$cli" dream 7)"
[[ $(printf '%s\n' "$got" | wc -l) -eq 35 && "$(printf '%s\n' "$got" | grep -vc '^梦见')" -eq 0 ]] || { echo "FAIL: dream 7 should list 35 dreams [$got]"; fails=$((fails + 1)); }
total=0
for n in 0 1 2 3 4 5 6 7; do total=$((total + $("$cli" dream $n | wc -l))); done
[[ $total -eq 713 ]] || { echo "FAIL: the dream categories hold $total entries, not 713"; fails=$((fails + 1)); }
expect_error dream 8
expect_error dream x
got="$("$cli" zuoshan --person 1950 --mountain 子山正线)"
[[ "$got" =~ ^仙命庚寅（1950年-[0-9]+虚岁），纳音：松柏木。$'\n'坐山：子山正线---午向$'\n\n'【座山匹配】$'\n'1：命三杀方：座山是命三杀方，大忌不用，兼山亦忌。$'\n\n'-{41}$'\n'【吉利座山】$'\n'吉利座山： ]] || { echo "FAIL: zuoshan 1950 子山正线 [$got]"; fails=$((fails + 1)); }
[[ "$got" == *"【后土位置】
申(福德)、庚(瘟肓)、酉(进财)、"*"坤(旺财)、" ]] || { echo "FAIL: zuoshan 1950 后土 [$got]"; fails=$((fails + 1)); }
for m in "寅山正线 命座" "艮山正线 丧窟" "甲山正线 丧坑"; do
  got="$("$cli" zuoshan --person 1950 --mountain "${m% *}")"
  [[ "$got" == *"【座山匹配】
1：${m#* }："*"

-----------------------------------------
【吉利座山】"* ]] || { echo "FAIL: zuoshan 1950 ${m% *} [$got]"; fails=$((fails + 1)); }
done
got="$("$cli" zuoshan --person 1984 --mountain 午山正线)"
[[ "$got" == *"【座山匹配】
1：命冲："*"
2：命三杀方："*"
3：刺害杀："*"
-----------------------------------------
【吉利座山】"* ]] || { echo "FAIL: zuoshan 1984 午山正线 [$got]"; fails=$((fails + 1)); }
got="$("$cli" zuoshan --person 1984)"
[[ "$got" == *"
坐山：未选定。

【吉利座山】
吉利座山："* && "$got" != *"【后土位置】"* ]] || { echo "FAIL: zuoshan without a mountain [$got]"; fails=$((fails + 1)); }
for b in "352-30 子山兼壬---午向兼丙，分金:甲子金(周天度352-30)" "355-30 子山正线---午向，分金:丙子水(周天度355-30)" \
         "7-24 子山兼癸---午向兼丁，分金:壬子木(周天度7-24)" "0-0 子山正线---午向，分金:戊子火(周天度0-0)"; do
  got="$("$cli" zuoshan --person 1950 --mountain 午山正线 --bearing "${b%% *}")"
  [[ "$(printf '%s\n' "$got" | sed -n 2p)" == "坐山：${b#* }" ]] || { echo "FAIL: zuoshan --bearing ${b%% *} [$got]"; fails=$((fails + 1)); }
done
for b in 360-0 12-60 -5 5- 12 x-y; do
  refuse "请输入合理的周天度，格式：度-分" zuoshan --person 1950 --bearing "$b"
done
for p in 0 "" abc -5; do
  refuse "请输入仙命生年或者年龄！" zuoshan --person "$p" --mountain 子山正线
done
refuse "坐山分隔线不能选定！" zuoshan --person 1950 --mountain ---------
refuse "请输入仙命生年或者年龄！" zuoshan --person 0 --mountain ---------
got="$("$cli" zuoshan --person 150)"
[[ "$got" == "仙命"*"-150虚岁），"* ]] || { echo "FAIL: zuoshan 150 is an age [$got]"; fails=$((fails + 1)); }
got="$("$cli" zuoshan --person 151)"
[[ "$got" == "仙命辛卯（151年-"* ]] || { echo "FAIL: zuoshan 151 is a birth year [$got]"; fails=$((fails + 1)); }
expect_error zuoshan --mountain 子山正线
expect_error zuoshan --person 1950 --mountain 子山
expect_error zuoshan --person 12345
expect_error zuoshan --person 1950 --bearing

# Network time. Bad servers are refused; a server that does not answer gives the
# failure text after the 3-second timeout (nothing listens on the discard port).
expect_error ntp host:0
expect_error ntp host:65536
expect_error ntp "[::1"
expect_error ntp a b
# No time to be had is an answer of "no" (status 1), not a refusal.
expect 1 "" ntp 127.0.0.1:9
if command -v python3 >/dev/null 2>&1; then
  # A server on a free port answering two requests with the receive time
  # 3944678400 (2025-01-01 00:00:00 UTC): given on the command line, then in set.ini.
  ntp_dir="$(mktemp -d)"
  python3 - "$ntp_dir/port" <<'PY' &
import socket, struct, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 0))
s.settimeout(15)
with open(sys.argv[1] + ".new", "w") as f:
    f.write(str(s.getsockname()[1]))
import os
os.rename(sys.argv[1] + ".new", sys.argv[1])
reply = bytearray(48)
reply[0], reply[1] = 0x24, 2
reply[32:36] = struct.pack(">I", 3944678400)
reply[40:44] = struct.pack(">I", 3944678400)
for _ in range(2):
    try:
        request, peer = s.recvfrom(512)
    except OSError:
        break
    reply[24:32] = request[40:48]  # the originate timestamp: the client's transmit timestamp
    s.sendto(bytes(reply), peer)
PY
  ntp_server=$!
  for _ in $(seq 50); do [[ -s "$ntp_dir/port" ]] && break; sleep 0.1; done
  ntp_port="$(cat "$ntp_dir/port" 2>/dev/null)"
  expect 0 "2025-01-01 08:00:00" ntp "127.0.0.1:$ntp_port"
  printf '[ntp]\nhost=127.0.0.1\nport=%s\n' "$ntp_port" >"$ntp_dir/set.ini"
  KESU_DATA_DIR="$ntp_dir" expect 0 "2025-01-01 08:00:00" ntp
  wait "$ntp_server"
  rm -rf "$ntp_dir"
fi

# The year-spirit chart and the sun and moon window.
nian_2025="酉 金匮,官符
庚 年空
申 岁德,岁刑
坤 力士
未 豹尾,丧门
丁 年空
午 年空
丙 年空
巳 金神,太岁
巽 奏书
辰 岁煞,金神,病符
乙 年空
卯 灾煞,将军,太阴
甲 伏兵
寅 劫煞,蚕命
艮 蚕室
丑 黄幡,蚕官,白虎
癸 年空
子 皇天
壬 年空
亥 驿马,五鬼,岁破
乾 博士
戌 死符
辛 年空
太岁在:乙巳"
expect 0 "$nian_2025" nian "2025-06-01 12:00"
expect 0 "$nian_2025" nian 2025-06-01 12:00
got="$("$cli" nian "2025-02-03 12:00")"
[[ "$got" == *$'\n太岁在:甲辰' ]] || { echo "FAIL: nian before 立春 should be 甲辰 [$got]"; fails=$((fails + 1)); }
# 甲戌 (1994): five spirits at 午, all of them listed.
got="$("$cli" nian "1994-06-01 12:00")"
[[ "$got" == *$'\n午 金匮,五鬼,金神,将军,白虎\n'* ]] || { echo "FAIL: nian 1994 午 [$got]"; fails=$((fails + 1)); }
expect_error nian
expect_error nian "2025-13-01 12:00"
expect 0 "$nian_2025" nian 2025-06-01
expect_error nian "25-06-01"
expect 0 "未知地，经度116:24，纬度39:54。
2025-6-21日月出没：
-------------------------------------
日出 4:46，日落 19:46，(昼62％-夜38％)

民用晨光始 4:13，民用昏影终 20:19，(昼67％-夜33％)

航海晨光始 3:32，航海昏影终 21:01，(昼72％-夜28％)

天文晨光始 2:43，天文昏影终 21:49，(昼79％-夜21％)

月出 1:05，月落 15:08，月面照亮 24.1％
-------------------------------------
提示：以上显示的是北京时间。" sunmoon 2025-06-21 116.4 39.9
got="$("$cli" sunmoon 2025-03-10 90 30 --mode 2)"
[[ "$got" == *$'\n提示：以上显示的是地方时。' && "$got" == "未知地，经度90:00，纬度30:00。"* ]] || { echo "FAIL: sunmoon --mode 2 [$got]"; fails=$((fails + 1)); }
civil="$("$cli" sunmoon 2025-03-10 90 30 | grep -o '^日出 [0-9:]*' )"
mean="$("$cli" sunmoon 2025-03-10 90 30 --mode 2 | grep -o '^日出 [0-9:]*' )"
to_min() { local t="${1#日出 }"; echo $(( 10#${t%%:*} * 60 + 10#${t##*:} )); }
d=$(( $(to_min "$civil") - $(to_min "$mean") ))
[[ $d -ge 119 && $d -le 121 ]] || { echo "FAIL: local mean time at 90 E should be two hours earlier [$civil] [$mean]"; fails=$((fails + 1)); }
"$cli" sunmoon 2025-03-10 90 30 --mode 1 | grep -q '^提示：以上显示的是真太阳时。$' || { echo "FAIL: sunmoon --mode 1"; fails=$((fails + 1)); }
got="$("$cli" sunmoon 2025-06-21 10 60)"
[[ "$got" == *$'\n天文晨光始：无，天文昏影终：无，\n'* && "$got" != *"-1"* && "$got" =~ 日出\ 9:[0-9][0-9]，日落\ 4:[0-9][0-9]，\(昼[0-9]+％ ]] || { echo "FAIL: sunmoon at 60 N in June [$got]"; fails=$((fails + 1)); }
"$cli" sunmoon 2025-01-21 116.4 39.9 | grep -q '^月出：无，月落 10:57，月面照亮 ' || { echo "FAIL: sunmoon without moonrise"; fails=$((fails + 1)); }
expect_error sunmoon 2025-06-21 116.4
expect_error sunmoon 2025-06-21 200 30
expect_error sunmoon 2025-06-21 116.4 95
expect_error sunmoon 2025-06-21 116.4 39.9 --mode 3
expect_error sunmoon 2025-06-21 116.4 39.9 --mode
expect_error sunmoon 2025-02-30 116.4 39.9

# Places of the list by name (--place), with the minutes the list holds.
got="$("$cli" sunmoon 2025-06-21 --place 仓山区)"
[[ "$got" == "福建省仓山区，经度119:19，纬度26:03。"* ]] || { echo "FAIL: sunmoon --place 仓山区 [${got:0:80}]"; fails=$((fails + 1)); }
[[ "$("$cli" sunmoon 2025-06-21 --place 福州 --mode 1 | head -1)" == "福建省福州市，经度119:18，纬度26:05。" ]] || { echo "FAIL: sunmoon --place by part of the name"; fails=$((fails + 1)); }
[[ "$("$cli" riseset 2025-06-21 --place 河南省鼓楼区)" == "$("$cli" riseset 2025-06-21 114.35 34.8)" ]] || { echo "FAIL: riseset --place 河南省鼓楼区 is 114:21, 34:48"; fails=$((fails + 1)); }
got="$("$cli" day "2025-01-29 10:30" --place 福州市 --true-solar)"
[[ "$got" == *"福建省福州市(119.3度)"* ]] || { echo "FAIL: day --place 福州市"; fails=$((fails + 1)); }
[[ "$("$cli" yiji "2025-01-29 10:30" --place 福州市)" == "$("$cli" yiji "2025-01-29 10:30")" ]] || { echo "FAIL: yiji --place"; fails=$((fails + 1)); }
expect_error day "2025-01-29 10:30" --place 不存在的地方

# Clock time: the moment as the clocks of the place read it, through the zone's history.
got="$("$cli" day "1988-07-01 11:30" --place 北京 --clock-time)"
[[ "$(printf '%s\n' "$got" | head -2)" == "[clock]
钟表时间 1988-07-01 11:30（夏令时）→ 北京时间 10:30" ]] || { echo "FAIL: day --clock-time names the summer hour [${got:0:120}]"; fails=$((fails + 1)); }
[[ "$got" == *"乙巳时"* ]] || { echo "FAIL: 1988-07-01 11:30 by the clock is 乙巳时"; fails=$((fails + 1)); }
got="$("$cli" day "1988-07-01 11:30" --place 北京)"
[[ "$got" == *"丙午时"* && "$got" != *"[clock]"* ]] || { echo "FAIL: without --clock-time the moment stays Beijing time"; fails=$((fails + 1)); }
got="$("$cli" day "1988-07-01 11:30" --place 北京 --clock-time --true-solar --json)"
[[ "$got" == *'"clock":{"zone":"Asia/Shanghai","clock":"1988-07-01 11:30","utc_offset":"UTC+9","daylight_saving":true,"local_mean_time":false,"beijing":"1988-07-01 10:30","true_solar":"1988-07-01 10:'*'→ 真太阳时 10:'* ]] || { echo "FAIL: day --clock-time --json [${got: -300}]"; fails=$((fails + 1)); }
[[ "$("$cli" day "1970-07-01 12:00" --place 香港 --clock-time | sed -n 2p)" == "钟表时间 1970-07-01 12:00（Asia/Hong_Kong 夏令时）→ 北京时间 11:00" ]] || { echo "FAIL: Hong Kong summer time 1970"; fails=$((fails + 1)); }
[[ "$("$cli" day "1988-01-15 09:00" --zone America/New_York | sed -n 2p)" == "钟表时间 1988-01-15 09:00（America/New_York UTC-5）→ 北京时间 22:00" ]] || { echo "FAIL: --zone America/New_York"; fails=$((fails + 1)); }
[[ "$("$cli" day "1988-01-15 09:00" --place "new york" --clock-time)" == "$("$cli" day "1988-01-15 09:00" --zone America/New_York)" ]] || { echo "FAIL: --place of a zone city"; fails=$((fails + 1)); }
expect_error day "1988-04-17 02:30" --place 北京 --clock-time
expect_error day "1988-09-11 01:30" --place 北京 --clock-time
"$cli" day "1988-09-11 01:30" --place 北京 --clock-time 2>&1 >/dev/null | grep -q "第一次是北京时间 1988-09-11 00:30，第二次是北京时间 1988-09-11 01:30.*--fold" || { echo "FAIL: a repeated clock time names both answers and --fold"; fails=$((fails + 1)); }
[[ "$("$cli" day "1988-09-11 01:30" --place 北京 --clock-time --fold first | sed -n 2p)" == "钟表时间 1988-09-11 01:30（夏令时）→ 北京时间 00:30" ]] || { echo "FAIL: --fold first"; fails=$((fails + 1)); }
[[ "$("$cli" day "1988-09-11 01:30" --place 北京 --clock-time --fold second | sed -n 2p)" == "钟表时间 1988-09-11 01:30 → 北京时间 01:30" ]] || { echo "FAIL: --fold second"; fails=$((fails + 1)); }
expect_error day "1988-07-01 11:30" --zone Nowhere/City
expect_error day "1988-07-01 11:30" --zone ../../etc/passwd
expect_error day "1988-07-01 11:30" --clock-time --fold third
[[ "$("$cli" yiji "1988-07-01 23:30" --place 北京 --clock-time | sed -n 3p)" == "$("$cli" yiji "1988-07-01 22:30" | head -1)" ]] || { echo "FAIL: yiji --clock-time"; fails=$((fails + 1)); }
[[ "$("$cli" why "1988-07-01 23:30" 祭祀 --clock-time | tail -n +3)" == "$("$cli" why "1988-07-01 22:30" 祭祀)" ]] || { echo "FAIL: why --clock-time"; fails=$((fails + 1)); }
expect_error sunmoon 2025-06-21 --place 不存在的地方
expect_error riseset 2025-06-21 --place
expect_error yiji "2025-01-29 10:30" --place 不存在的地方
# A list with a bad line: the line is named on stderr, the rest of its province still serves.
places_dir="$(mktemp -d)"
printf '[福建省]\n福州市=119:18*26:5\n福清市=99999999999:0*26:5\n长乐区=119:31*25:58\n' >"$places_dir/dili.ini"
got="$(KESU_DATA_DIR="$places_dir" "$cli" sunmoon 2025-06-21 --place 长乐区 2>"$places_dir/err" | head -1)"
[[ "$got" == "福建省长乐区，经度119:31，纬度25:58。" && "$(cat "$places_dir/err")" == "kesu-cli: 地名表第3行（福建省）“福清市=99999999999:0*26:5”的经纬度不对，没有读入。" ]] || { echo "FAIL: a bad line of dili.ini [$got] [$(cat "$places_dir/err")]"; fails=$((fails + 1)); }
KESU_DATA_DIR="$places_dir" "$cli" riseset 2025-06-21 --place 福清市 >/dev/null 2>&1
[[ $? -eq 2 ]] || { echo "FAIL: a place skipped from the list is no place"; fails=$((fails + 1)); }
rm -rf "$places_dir"

# The first and the last day of the range have their rise and set.
expect 0 "06:01${tab}18:08${tab}05:38${tab}18:30${tab}05:12${tab}18:56${tab}04:46${tab}19:22${tab}23:26${tab}10:58" riseset -4712-01-01 120 0
got="$("$cli" riseset -4712-01-01 -120 0)"
[[ "$got" =~ ^([0-9][0-9]:[0-9][0-9]${tab}){9}[0-9][0-9]:[0-9][0-9]$ ]] || { echo "FAIL: riseset -4712-01-01 at 120 W [$got]"; fails=$((fails + 1)); }
got="$("$cli" riseset 9999-12-31 -179 -10)"
[[ "$got" =~ ^([0-9][0-9]:[0-9][0-9]${tab}){7}[0-9][0-9]:[0-9][0-9] ]] || { echo "FAIL: riseset 9999-12-31 [$got]"; fails=$((fails + 1)); }
"$cli" sunmoon -4712-01-01 120 30 | grep -q '^日出 6:[0-9][0-9]，日落 ' || { echo "FAIL: sunmoon -4712-01-01 should have a sunrise"; fails=$((fails + 1)); }

# No month changes its number in its middle where the first ancient tables meet.
expect 0 "-0722-12-27${tab}-721${tab}1${tab}0${tab}11
-0722-12-28${tab}-721${tab}1${tab}0${tab}12" lunar -0722-12-27 -0722-12-28

# Nothing outside -4712 .. 9999 is printed, whatever was asked.
expect_error day-of term -2451545
expect_error solar 9999 12 29
expect_error deltat 1e300
expect_error deltat -4713
expect_error deltat 10000
"$cli" deltat 9999.5 >/dev/null || { echo "FAIL: deltat 9999.5 is a year of the range"; fails=$((fails + 1)); }

# Output that cannot be written fails with a message (status 3), whatever the command.
for args in "terms 2025" "lunar 2025-01-01 2025-12-31" "day 2025-01-29 10:30 --json" "jd 2000-01-01" "help"; do
  # shellcheck disable=SC2086
  "$cli" $args >/dev/full 2>/tmp/kesu-cli-err.$$; rc=$?
  [[ $rc -eq 3 && "$(cat /tmp/kesu-cli-err.$$)" == "kesu-cli: the output could not be written"* ]] || { echo "FAIL: $args > /dev/full -> $rc"; fails=$((fails + 1)); }
  # shellcheck disable=SC2086
  "$cli" $args >&- 2>/dev/null; rc=$?
  [[ $rc -eq 3 ]] || { echo "FAIL: $args with stdout closed -> $rc"; fails=$((fails + 1)); }
done
# Arguments are quoted safely: no newline, escape or stray byte reaches the terminal.
err="$("$cli" $'bad\ncommand\e[31m\x9b' 2>&1 >/dev/null)"
[[ "$err" == "kesu-cli: unknown command 'bad\\x0Acommand\\x1B[31m\\x9B' (kesu-cli help lists them)" ]] || { echo "FAIL: quoting [$err]"; fails=$((fails + 1)); }
err="$("$cli" terms $'20\r25' 2>&1 >/dev/null)"
[[ "$err" == 'kesu-cli: not a whole number: 20\x0D25' ]] || { echo "FAIL: quoting [$err]"; fails=$((fails + 1)); }
err="$("$cli" riseset 2025-06-21 $'1\xc2\x9b' 0 2>&1 >/dev/null)"
[[ "$err" == 'kesu-cli: not a number: 1\xC2\x9B' ]] || { echo "FAIL: a C1 control is quoted [$err]"; fails=$((fails + 1)); }
if command -v python3 >/dev/null 2>&1; then
  "$cli" day "2025-01-29 10:30" --lon 120 --lat 30 --place $'\xff\xfe\xc0\x80名' --json | python3 -c 'import json, sys; d = json.load(sys.stdin); assert "\ufffd\ufffd\ufffd\ufffd名" in "".join(d["picture"])' \
    || { echo "FAIL: day --json with a place name that is not UTF-8"; fails=$((fails + 1)); }
fi
# Read-only commands create no folder.
new_dir="$(mktemp -d)"
KESU_DATA_DIR="$new_dir/a/new/folder" "$cli" day "2025-01-29 10:30" >/dev/null
KESU_DATA_DIR="$new_dir/a/new/folder" "$cli" ntp 127.0.0.1:9 2>/dev/null
[[ ! -e "$new_dir/a" ]] || { echo "FAIL: kesu-cli day created its data folder"; fails=$((fails + 1)); }
rm -rf "$new_dir"

rm -f /tmp/kesu-cli-err.$$
if [[ $fails -ne 0 ]]; then
  echo "$fails check(s) failed"
  exit 1
fi
echo "cli contract: all checks passed"
