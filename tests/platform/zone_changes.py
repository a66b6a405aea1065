#!/usr/bin/env python3
"""The clock changes of time zones by Python's zoneinfo, for comparison with kesu's.

Usage: zone_changes.py FIRST_YEAR LAST_YEAR ZONE...

One line per change of offset or of summer time in [FIRST_YEAR-01-01,
LAST_YEAR+1-01-01) UTC, tab-separated:
  zone, instant (UTC seconds from 1970), offset before (s), summer time before
  (0/1), offset after, summer time after, the clock reading half an hour after
  the change on the new clock (YYYY-MM-DD HH:MM), the offset zoneinfo gives that
  reading as its first and as its second occurrence (fold 0 and 1), and 1 when
  the reading exists (0 when it falls into a gap).
Exits 77 when zoneinfo or the zone data is not there.
"""

import sys
from datetime import datetime, timedelta, timezone

try:
    from zoneinfo import ZoneInfo
except ImportError:
    sys.exit(77)

UTC = timezone.utc


def state(zone, instant):
    local = instant.astimezone(zone)
    return int(local.utcoffset().total_seconds()), 1 if local.dst() else 0


def changes(name, first, last):
    zone = ZoneInfo(name)
    day = datetime(first, 1, 1, tzinfo=UTC)
    end = datetime(last + 1, 1, 1, tzinfo=UTC)
    before = state(zone, day)
    while day < end:
        following = min(day + timedelta(days=1), end)
        after = state(zone, following)
        if after != before:
            lo, hi = day, following  # state(lo) == before, state(hi) != before
            while hi - lo > timedelta(seconds=1):
                mid = lo + (hi - lo) / 2
                mid = mid.replace(microsecond=0)
                if state(zone, mid) == before:
                    lo = mid
                else:
                    hi = mid
            new = state(zone, hi)
            yield zone, hi, before, new
            before = new
            # A stretch shorter than a day still shows: look again from the change.
            day = hi
            continue
        day = following


def main():
    if len(sys.argv) < 4:
        sys.exit('usage: zone_changes.py FIRST_YEAR LAST_YEAR ZONE...')
    first, last = int(sys.argv[1]), int(sys.argv[2])
    try:
        for name in sys.argv[3:]:
            for zone, at, before, after in changes(name, first, last):
                reading = (at + timedelta(seconds=after[0]) + timedelta(minutes=30)).replace(tzinfo=None)
                fold0 = reading.replace(tzinfo=zone)
                fold1 = reading.replace(tzinfo=zone, fold=1)
                back = fold0.astimezone(UTC).astimezone(zone).replace(tzinfo=None)
                print('\t'.join(str(x) for x in (
                    name, int(at.timestamp()), before[0], before[1], after[0], after[1],
                    reading.strftime('%Y-%m-%d %H:%M'),
                    int(fold0.utcoffset().total_seconds()), int(fold1.utcoffset().total_seconds()),
                    1 if back == reading else 0)))
    except Exception as e:  # no zone data
        print(e, file=sys.stderr)
        sys.exit(77)


if __name__ == '__main__':
    main()
