"""Reads the iCalendar file of `kesu-cli dates export` with a real parser
(Debian's python3-icalendar) and checks every event's day against what
`kesu-cli solar` gives for its lunar date, year by year.

    mydates_check.py CLI FILE FIRST LAST LEAPRULE SOURCE DATES...
DATES are id=month,day,leap (leap 1/0), the dates of the export; LEAPRULE is
本月 or 闰月; FIRST..LAST the solar years exported. SOURCE "solar" asks
`kesu-cli solar` for each lunar date; "lunar" reads the days of the years from
one `kesu-cli lunar` (the other direction of the calendar, and quicker). Exit
0 when all holds; 77 when the parser is not installed.
"""
import datetime
import subprocess
import sys

try:
    import icalendar
except ImportError:
    print('python3-icalendar is not installed (scripts/setup installs it)')
    sys.exit(77)


def fail(msg):
    print('FAIL: ' + msg)
    sys.exit(1)


TABLE = None


def solar(cli, y, m, d, leap):
    if TABLE is not None:
        return TABLE.get((y, m, d, leap))
    args = [cli, 'solar', str(y), str(m), str(d)] + (['--leap'] if leap else [])
    r = subprocess.run(args, capture_output=True, text=True)
    return datetime.date.fromisoformat(r.stdout.strip()) if r.returncode == 0 else None


def expected(cli, y, m, d, leap, leap_rule):
    in_leap = leap and leap_rule == '闰月' and solar(cli, y, m, 1, True) is not None
    day = solar(cli, y, m, d, in_leap)
    if day is None and d == 30:  # a 29-day month: its 29th
        day = solar(cli, y, m, 29, in_leap)
    return day


def main():
    global TABLE
    cli, path, first, last, leap_rule = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    if sys.argv[6] == 'lunar':
        TABLE = {}
        out = subprocess.run([cli, 'lunar', '%04d-01-01' % (first - 1), '%04d-12-31' % (last + 1)],
                             capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            day, y, m, leap, d = line.split('\t')[:5]  # a sixth column may name days in doubt
            TABLE[(int(y), int(m), int(d), leap == '1')] = datetime.date.fromisoformat(day)
    dates = {}
    for pair in sys.argv[7:]:
        key, value = pair.split('=')
        m, d, leap = (int(x) for x in value.split(','))
        dates[key] = (m, d, leap == 1)
    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())
    got = {}
    for e in cal.walk('VEVENT'):
        uid = str(e['UID'])
        if not uid.startswith('kesu-mydate-') or not uid.endswith('@kesu'):
            fail('UID %s' % uid)
        key, year = uid[len('kesu-mydate-'):-len('@kesu')].rsplit('-', 1)
        if (key, int(year)) in got:
            fail('UID %s twice' % uid)
        start, end = e.decoded('DTSTART'), e.decoded('DTEND')
        if isinstance(start, datetime.datetime) or end - start != datetime.timedelta(days=1):
            fail('%s: not a one-day event' % uid)
        if e.get('RRULE') or e.get('RDATE') or 'RSCALE' in e.to_ical().decode():
            fail('%s: a recurrence rule' % uid)
        if '农历' not in str(e['DESCRIPTION']):
            fail('%s: no lunar date in the description' % uid)
        got[(key, int(year))] = start
    checked = 0
    for key, (m, d, leap) in dates.items():
        # 腊月 of lunar year Y lies in January or February of Y + 1.
        for y in range(first - 1, last + 1):
            want = expected(cli, y, m, d, leap, leap_rule)
            inside = want is not None and first <= want.year <= last
            if inside and got.get((key, y)) != want:
                fail('%s %d: %s, kesu-cli solar gives %s' % (key, y, got.get((key, y)), want))
            if not inside and (key, y) in got:
                fail('%s %d: %s lies outside the span' % (key, y, got[(key, y)]))
            checked += inside
    if checked != len(got):
        fail('%d events, %d expected' % (len(got), checked))
    print('ok: %d occurrences as kesu-cli %s gives them' % (checked, sys.argv[6]))


main()
