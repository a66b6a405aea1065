#!/usr/bin/env bash
# kesu-cli among hostile files: calendar exports written by two runs at once,
# or beside a FIFO or a symbolic link under a temporary name, and a places
# list that cannot be read.
set -u
cli="${KESU_CLI:?set KESU_CLI to the kesu-cli binary}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
whole() { [[ $(grep -c '^END:VCALENDAR' "$1") == 1 ]] && ! grep -qaP '\x00' "$1" && tail -c 15 "$1" | grep -q 'END:VCALENDAR'; }

# What a writer may find beside the file: a FIFO and a link under the name
# once used for the temporary file, and under the names this run will try
# first (a subshell's PID is the PID of what it execs).
echo keep >"$dir/victim"
mkfifo "$dir/a.ics.part"
ln -s victim "$dir/b.ics.part"
for name in a b; do
  (
    mkfifo "$dir/.$name.ics.tmp-$BASHPID-0"
    ln -s victim "$dir/.$name.ics.tmp-$BASHPID-1"
    exec timeout 30 "$cli" ics --from 2025-01-01 --to 2025-01-31 --output "$dir/$name.ics"
  ) || fail "ics --output beside a FIFO and a link"
  whole "$dir/$name.ics" || fail "$name.ics is not one whole calendar"
done
(
  ln -s victim "$dir/.c.ics.tmp-$BASHPID-0"
  exec timeout 30 "$cli" search --year 2025 --person 30 --events "嫁娶" --ics "$dir/c.ics" >/dev/null
) || fail "search --ics beside a link"
whole "$dir/c.ics" || fail "c.ics is not one whole calendar"
[[ "$(cat "$dir/victim")" == keep ]] || fail "a linked file was overwritten"
[[ -p "$dir/a.ics.part" && -L "$dir/b.ics.part" ]] || fail "what stood beside the file was changed"

# Two runs on one file at once, many times over: every run succeeds and the
# file is always one whole calendar.
for round in $(seq 20); do
  "$cli" ics --from 2025-01-01 --to 2025-03-31 --output "$dir/race.ics" & first=$!
  "$cli" ics --from 2025-04-01 --to 2025-04-30 --terms --output "$dir/race.ics" & second=$!
  wait $first || fail "round $round: the first run failed"
  wait $second || fail "round $round: the second run failed"
  whole "$dir/race.ics" || { fail "round $round: torn file"; break; }
done
leftover="$(find "$dir" -name '.race.ics.tmp-*')"
[[ -z "$leftover" ]] || fail "temporary files left: $leftover"

# A places list that is there but cannot be read: the cause, not "no place".
mkdir "$dir/data"
printf '[福建省]\n福州市=119:18*26:5\n' >"$dir/data/dili.ini"
truncate -s 33M "$dir/data/dili.ini"
out="$(KESU_DATA_DIR="$dir/data" "$cli" day "2024-03-07 12:00" --place 福州市 2>&1)" && fail "an unreadable list was accepted"
[[ "$out" == *"无法读取地名表"*"超过了 32 MB 的上限"* ]] || fail "the cause is not told: $out"
rm "$dir/data/dili.ini"
ln -s /proc/self/mem "$dir/data/dili.ini"  # a regular file whose reading fails
out="$(KESU_DATA_DIR="$dir/data" "$cli" day "2024-03-07 12:00" --place 福州市 2>&1)" && fail "a read error was taken for a list"
[[ "$out" == *"无法读取地名表"*"输入输出错误"* ]] || fail "the cause is not told: $out"

((fails == 0)) && echo "hostile files: all checks passed"
exit $((fails > 0))
