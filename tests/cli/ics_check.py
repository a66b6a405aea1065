"""Reads iCalendar files that kesu-cli wrote with a real parser (Debian's
python3-icalendar) and checks what a calendar program relies on.

    ics_check.py search FILE DAYS            a search export with DAYS listed days
    ics_check.py almanac FILE FROM TO        a calendar of terms, festivals, lunar days
Exit 0 when all holds; 77 when the parser is not installed (the test is skipped).
"""
import datetime
import sys

try:
    import icalendar
except ImportError:
    print('python3-icalendar is not installed (scripts/setup installs it)')
    sys.exit(77)


def fail(msg):
    print('FAIL: ' + msg)
    sys.exit(1)


def read(path):
    raw = open(path, 'rb').read()
    raw.decode('utf-8')  # UTF-8 throughout
    if not raw.endswith(b'\r\n') or b'\n' in raw.replace(b'\r\n', b''):
        fail('%s: lines must end in CRLF' % path)
    for line in raw.split(b'\r\n'):
        if len(line) > 75:
            fail('%s: line longer than 75 octets: %r' % (path, line[:40]))
    cal = icalendar.Calendar.from_ical(raw)
    if str(cal.get('VERSION')) != '2.0' or not cal.get('PRODID'):
        fail('%s: VERSION 2.0 and PRODID wanted' % path)
    events = list(cal.walk('VEVENT'))
    uids = set()
    for e in events:
        start = e.decoded('DTSTART')
        end = e.decoded('DTEND')
        if isinstance(start, datetime.datetime) or not isinstance(start, datetime.date):
            fail('%s: not an all-day event: %r' % (path, start))
        if end - start != datetime.timedelta(days=1):
            fail('%s: an event must last one day: %s..%s' % (path, start, end))
        if not e.get('DTSTAMP') or not str(e.get('SUMMARY', '')):
            fail('%s: DTSTAMP and SUMMARY wanted' % path)
        uid = str(e['UID'])
        if uid in uids:
            fail('%s: UID %s twice' % (path, uid))
        uids.add(uid)
    return events


def main():
    kind, path = sys.argv[1], sys.argv[2]
    events = read(path)
    if kind == 'search':
        days = int(sys.argv[3])
        if len(events) != days:
            fail('%d events for %d listed days' % (len(events), days))
        for e in events:
            summary, text = str(e['SUMMARY']), str(e['DESCRIPTION'])
            if not summary.startswith('宜') or '农历' not in text or '\n今日宜：' not in text:
                fail('event text: %r / %r' % (summary, text))
            uid = str(e['UID'])
            if not uid.startswith('kesu-%s-yi-' % e.decoded('DTSTART').strftime('%Y%m%d')):
                fail('UID %s does not name its day' % uid)
    else:
        first = datetime.date.fromisoformat(sys.argv[3])
        last = datetime.date.fromisoformat(sys.argv[4])
        by_kind = {}
        for e in events:
            day = e.decoded('DTSTART')
            if not first <= day <= last:
                fail('event outside %s..%s: %s' % (first, last, day))
            kind_of = str(e['UID']).split('-')[2].rstrip('0123456789@kesu')
            by_kind.setdefault(kind_of, []).append((day, str(e['SUMMARY'])))
        days = (last - first).days + 1
        if len(by_kind.get('lunar', [])) != days:
            fail('%d lunar days for %d days' % (len(by_kind.get('lunar', [])), days))
        print('events: ' + ', '.join('%s %d' % (k, len(v)) for k, v in sorted(by_kind.items())))
        for want in sys.argv[5:]:
            date, summary = want.split('=')
            if (datetime.date.fromisoformat(date), summary) not in [x for v in by_kind.values() for x in v]:
                fail('no %s on %s' % (summary, date))
    print('ok: %s, %d events' % (path, len(events)))


main()
