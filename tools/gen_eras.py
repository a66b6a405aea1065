#!/usr/bin/env python3
"""Generate src/calendar/era_table.cpp, the reign-era table behind EraText.

Usage (from the repository root):
    python3 tools/gen_eras.py [ERAS_TSV]

ERAS_TSV defaults to data/sources/eras/eras.tsv relative to the repository
root. The build never reads that file: the generated .cpp is committed.

Only the standard library is used. Structural faults (columns, numbers, text
too long for its field, wrong closing rows) stop the run and nothing is
written. Where the data knowingly departs from the table the program was
designed with (row counts per dynasty, years left uncovered), the run prints
the differences and goes on: the data's chronology is the one we ship.
"""

import hashlib
import os
import sys
from collections import OrderedDict

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_INPUT = os.path.join(REPO_ROOT, 'data', 'sources', 'eras', 'eras.tsv')
OUTPUT = os.path.join(REPO_ROOT, 'src', 'calendar', 'era_table.cpp')

HEADER = ['start', 'length', 'offset', 'dynasty', 'ruler_title', 'ruler_name', 'era']

# Byte limits of the text fields as the original table stored them (GBK).
# Characters outside GBK are measured in GB18030, its superset.
TEXT_LIMITS = OrderedDict([('dynasty', 10), ('ruler_title', 10), ('ruler_name', 30), ('era', 10)])

# The two closing rows are fixed by the program, not by any chronology.
LAST_ROWS = [
    (1912, 37, 0, '近、现代', '中华民国', '', '民国'),
    (1949, 9999, 1948, '当代', '中国', '', '公历纪元'),
]

# The table the program was designed with: 529 rows, these counts per dynasty,
# and these years covered by no row.
DESIGN_COUNTS = OrderedDict([
    ('唐', 59), ('西汉', 46), ('北朝/北魏', 40), ('北宋', 35), ('东汉', 35), ('商', 31),
    ('东周', 24), ('南宋', 22), ('夏', 19), ('东晋', 19), ('武周', 18), ('明', 17), ('元', 15),
    ('西周', 13), ('南朝/梁', 13), ('西晋', 11), ('南朝/宋', 11), ('清', 10),
    ('北朝/北齐', 10), ('北朝/北周', 10), ('三国-魏', 10), ('南朝/齐', 8), ('南朝/陈', 7),
    ('五代/梁', 6), ('五代/唐', 5), ('隋', 4), ('北朝/东魏', 4), ('五代/周', 4), ('秦', 3),
    ('新', 3), ('战国-秦', 3), ('南朝/后梁', 3), ('北朝/西魏', 3), ('五代/汉', 3),
    ('五代/晋', 3), ('近、现代', 1), ('当代', 1),
])
DESIGN_ROWS = 529
DESIGN_FIRST_YEAR = -2069
DESIGN_UNCOVERED = [-1989, -1988, -1987, 177]

INT16 = (-32768, 32767)


def fail(problems):
    for p in problems:
        print('gen_eras: ' + p, file=sys.stderr)
    sys.exit('gen_eras: nothing written')


def gb_bytes(text):
    """Byte length in GBK, or in GB18030 for characters GBK lacks."""
    try:
        return len(text.encode('gbk')), []
    except UnicodeEncodeError:
        outside = [c for c in text if not _in_gbk(c)]
        return len(text.encode('gb18030')), outside


def _in_gbk(c):
    try:
        c.encode('gbk')
        return True
    except UnicodeEncodeError:
        return False


def read_rows(path):
    with open(path, encoding='utf-8', newline='') as f:
        lines = f.read().split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    problems = []
    if not lines or lines[0] != '\t'.join(HEADER):
        problems.append(f'{path}: header is not {" ".join(HEADER)}')
    rows = []
    for n, line in enumerate(lines[1:], start=2):
        f = line.split('\t')
        where = f'line {n}'
        if len(f) != len(HEADER):
            problems.append(f'{where}: {len(f)} fields, not {len(HEADER)}')
            continue
        try:
            start, length, offset = int(f[0]), int(f[1]), int(f[2])
        except ValueError:
            problems.append(f'{where}: start/length/offset are not integers')
            continue
        for name, value in (('start', start), ('length', length), ('offset', offset)):
            if not INT16[0] <= value <= INT16[1]:
                problems.append(f'{where}: {name} {value} does not fit 16 bits')
        if start + length - 1 > INT16[1]:
            problems.append(f'{where}: last year {start + length - 1} does not fit 16 bits')
        if length < 1:
            problems.append(f'{where}: length {length} < 1')
        if offset < 0:
            problems.append(f'{where}: offset {offset} < 0')
        texts = f[3:]
        if not texts[0] or not texts[3]:
            problems.append(f'{where}: empty dynasty or era')
        for (name, limit), text in zip(TEXT_LIMITS.items(), texts):
            if text != text.strip() or any(ord(c) < 0x20 or c in '"\\' for c in text):
                problems.append(f'{where}: {name} {text!r} has blanks at an end or a '
                                'control, quote or backslash character')
            size, outside = gb_bytes(text)
            if size > limit:
                problems.append(f'{where}: {name} {text} is {size} bytes, more than {limit}')
            if outside:
                print(f'note: line {n}: {name} {text}: {" ".join(outside)} not in GBK '
                      f'(GB18030 {size} bytes, within the limit)')
        rows.append((start, length, offset, *texts))
    return rows, problems


def check_last_rows(rows):
    problems = []
    got = rows[-len(LAST_ROWS):]
    for i, (want, have) in enumerate(zip(LAST_ROWS, got)):
        if have != want:
            problems.append(f'closing row {i + 1} is {have}, expected {want}')
    return problems


def report_differences(rows):
    """Print where the data departs from the designed table; returns nothing."""
    counts = OrderedDict()
    for r in rows:
        counts[r[3]] = counts.get(r[3], 0) + 1
    print(f'rows: {len(rows)} (designed {DESIGN_ROWS})')
    diffs = []
    for dynasty in list(DESIGN_COUNTS) + [d for d in counts if d not in DESIGN_COUNTS]:
        have, want = counts.get(dynasty, 0), DESIGN_COUNTS.get(dynasty, 0)
        if have != want:
            diffs.append(f'  {dynasty}\t{have}\t(designed {want}, {have - want:+d})')
    print('row counts per dynasty differing from the design:' if diffs
          else 'row counts per dynasty: as designed')
    for d in diffs:
        print(d)

    first = min(r[0] for r in rows)
    if first != DESIGN_FIRST_YEAR:
        print(f'first year {first} (designed {DESIGN_FIRST_YEAR})')
    last_civil = LAST_ROWS[0][0] + LAST_ROWS[0][1] - 1
    covered = set()
    for start, length, *_ in rows:
        covered.update(range(max(start, first), min(start + length - 1, last_civil) + 1))
    uncovered = [y for y in range(first, last_civil + 1) if y not in covered]
    if uncovered != DESIGN_UNCOVERED:
        print(f'years {first}..{last_civil} covered by no row: {uncovered or "none"} '
              f'(designed {DESIGN_UNCOVERED})')


def c_string(text):
    return '"' + text + '"'


def write_table(rows, input_path, digest):
    shown = os.path.relpath(os.path.abspath(input_path), REPO_ROOT)
    out = [
        '// Reign-era table: start year (astronomical), length in years, year offset',
        '// within the era, dynasty, ruler title, ruler name, era name; in the order of',
        '// the data (by start year), which is the order EraText lists its pieces in.',
        '// Generated by tools/gen_eras.py, do not edit; rerun the generator instead.',
        f'// Input: {shown} (sha256 {digest})',
        '',
        '#include <iterator>',
        '',
        '#include "calendar/eranames.h"',
        '',
        'namespace kesu::calendar {',
        '',
        'constexpr EraRow kEraRows[] = {',
    ]
    for start, length, offset, *texts in rows:
        fields = [str(start), str(length), str(offset)] + [c_string(t) for t in texts]
        out.append('    {' + ', '.join(fields) + '},')
    out += [
        '};',
        '',
        'constexpr int kEraRowCount = static_cast<int>(std::size(kEraRows));',
        f'static_assert(kEraRowCount == {len(rows)});',
        '',
        '}  // namespace kesu::calendar',
        '',
    ]
    text = '\n'.join(out)
    with open(OUTPUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    print(f'wrote {os.path.relpath(OUTPUT, REPO_ROOT)}: {len(rows)} rows')


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_INPUT
    with open(path, 'rb') as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    rows, problems = read_rows(path)
    if not rows:
        problems.append('no rows')
    else:
        problems += check_last_rows(rows)
    if problems:
        fail(problems)
    report_differences(rows)
    write_table(rows, path, digest)


if __name__ == '__main__':
    main()
