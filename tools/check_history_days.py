#!/usr/bin/env python3
"""Day-by-day check of `kesu-cli lunar` against the historical months 619-1960.

Runs the program over 619-01-21 .. 1644-12-31 and 1645-01-01 .. 1960-12-31 and
compares every day's lunar year, month, leap flag and day with the months of
tests/data/history_months.tsv (written by tools/gen_corrections.cpp). Prints the
count of disagreeing days per span and the months they fall in. Run from the
repository root after building:

    python3 tools/check_history_days.py [path/to/kesu-cli]
"""
import bisect
import subprocess
import sys

SPANS = [("0619-01-21", "1644-12-31"), ("1645-01-01", "1960-12-31")]


def jdn_of(date):
    """Julian Day Number of a civil date, Julian calendar before 1582-10-15."""
    y, m, d = (int(x) for x in date.split("-"))
    a = (14 - m) // 12
    yy, mm = y + 4800 - a, m + 12 * a - 3
    n = d + (153 * mm + 2) // 5 + 365 * yy + yy // 4
    if (y, m, d) >= (1582, 10, 15):
        return n - yy // 100 + yy // 400 - 32045
    return n - 32083


def read_months(path):
    months = []
    with open(path, encoding="utf-8") as f:
        rows = [line.split() for line in f if not line.startswith("#")]
    for jdn, year, month, leap in rows[1:]:
        months.append((int(jdn), int(year), int(month), int(leap)))
    return months


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else "build/kesu-cli"
    months = read_months("tests/data/history_months.tsv")
    starts = [m[0] for m in months]
    for first, last in SPANS:
        out = subprocess.run([cli, "lunar", first, last], check=True, capture_output=True, text=True).stdout
        days = bad = 0
        bad_months = {}
        for line in out.splitlines():
            date, year, month, leap, day = line.split("\t")
            jdn = jdn_of(date)
            i = bisect.bisect_right(starts, jdn) - 1
            if i < 0 or (i + 1 == len(months) and jdn - months[i][0] >= 29):
                continue  # before the data, or past the 29 days the last month has at least
            start, hy, hm, hl = months[i]
            days += 1
            if (int(year), int(month), int(leap), int(day)) != (hy, hm, hl, jdn - start + 1):
                bad += 1
                bad_months[start] = bad_months.get(start, 0) + 1
        print(f"{first} .. {last}: {days} days, {bad} disagree")
        for start, n in sorted(bad_months.items()):
            _, hy, hm, hl = months[starts.index(start)]
            print(f"  month from JDN {start} ({hy} {'leap ' if hl else ''}{hm}): {n} days")


if __name__ == "__main__":
    main()
