#!/usr/bin/env python3
"""Generate src/astro/deltat_data.cpp, the engine's table of Delta T = TT - UT1.

Usage (from the repository root):
    python3 tools/gen_deltat.py [DATA_DIR]

DATA_DIR holds s15_2020_splines.tsv and observed_1973_2023.tsv; it defaults to
data/sources/astro/deltat relative to the repository root. The output is
committed; the build never reads the data files.

The table is a list of cubic segments, continuous in value and slope:
  - before JOIN_PAST_FROM: the long-term parabola (the engine evaluates it);
  - JOIN_PAST_FROM ... first spline knot: a cubic Hermite join from the parabola
    to the start of the reconstruction (value and slope of both ends);
  - the reconstruction's splines up to the knot before the first observation;
  - a Hermite join from that knot to the first observed value;
  - the observed monthly values, joined by cubic Hermite pieces whose slopes are
    the three-point derivatives at each value;
  - a Hermite join from the last observed value, leaving it level, to the
    parabola at JOIN_FUTURE_TO. The slope of the last years (about -0.1 s a year
    since 2021, the day a little shorter than 86400 s) is a decade fluctuation of
    the Earth's rotation whose sign nobody can foretell, while the long-term
    trend rises: starting level bets on neither;
  - after that, the parabola again.
Only the standard library is used.
"""

import hashlib
import os
import sys
from datetime import date

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_DATA_DIR = os.path.join(REPO_ROOT, 'data', 'sources', 'astro', 'deltat')
OUTPUT = os.path.join(REPO_ROOT, 'src', 'astro', 'deltat_data.cpp')

SPLINE_FILE = 's15_2020_splines.tsv'
OBSERVED_FILE = 'observed_1973_2023.tsv'

# The long-term parabola: -320 + 32.5 ((y - 1825) / 100)^2 seconds.
PARABOLA = (-320.0, 32.5, 1825.0)
# The join before the reconstruction spans eight centuries; the one after the
# last observation runs to 2500, so Delta T stays within a few seconds of today's
# for three decades and bends towards the long-term trend over centuries.
JOIN_PAST_FROM = -1520.0
JOIN_FUTURE_TO = 2500.0

# The engine turns day counts from J2000 into years with this year length.
YEAR_DAYS = 365.2425
J2000 = date(2000, 1, 1).toordinal() + 0.5  # 2000-01-01 12:00, as a day ordinal


def fail(message):
    sys.exit('gen_deltat: ' + message)


def check(condition, message):
    if not condition:
        fail(message)


def sha256(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()


def data_rows(path):
    with open(path, encoding='utf-8') as f:
        header = True
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            if header:  # the column names
                header = False
                continue
            yield line.split('\t')


def parabola(y):
    c, k, y0 = PARABOLA
    u = (y - y0) / 100.0
    return c + k * u * u


def parabola_slope(y):
    _, k, y0 = PARABOLA
    return 2.0 * k * (y - y0) / 10000.0


def hermite(x0, x1, p0, m0, p1, m1):
    """Segment (x0, x1, a0, a1, a2, a3) in t = (y - x0) / (x1 - x0)."""
    h = x1 - x0
    d0, d1 = m0 * h, m1 * h
    return (x0, x1, p0, d0, 3.0 * (p1 - p0) - 2.0 * d0 - d1, 2.0 * (p0 - p1) + d0 + d1)


def value(seg, y):
    x0, x1, a0, a1, a2, a3 = seg
    t = (y - x0) / (x1 - x0)
    return a0 + t * (a1 + t * (a2 + t * a3))


def slope(seg, y):
    x0, x1, _, a1, a2, a3 = seg
    t = (y - x0) / (x1 - x0)
    return (a1 + t * (2.0 * a2 + 3.0 * t * a3)) / (x1 - x0)


def load_splines(path):
    segs = []
    for row in data_rows(path):
        check(len(row) == 6, f'{SPLINE_FILE}: bad row {row}')
        x0, x1, a3, a2, a1, a0 = (float(v) for v in row)
        segs.append((x0, x1, a0, a1, a2, a3))
    check(len(segs) == 58, f'{SPLINE_FILE}: {len(segs)} segments, expected 58')
    for a, b in zip(segs, segs[1:]):
        check(a[1] == b[0], f'{SPLINE_FILE}: gap between {a[1]} and {b[0]}')
    check(segs[0][0] == -720 and segs[-1][1] == 2019, f'{SPLINE_FILE}: span is not -720 ... 2019')
    return segs


def year_of(iso):
    d = date.fromisoformat(iso)
    return 2000.0 + (d.toordinal() - J2000) / YEAR_DAYS


def load_observed(path):
    points = []
    for row in data_rows(path):
        check(len(row) == 3, f'{OBSERVED_FILE}: bad row {row}')
        points.append((year_of(row[0]), float(row[2])))
    check(len(points) == 608, f'{OBSERVED_FILE}: {len(points)} values, expected 608')
    for a, b in zip(points, points[1:]):
        check(b[0] > a[0], f'{OBSERVED_FILE}: dates out of order near {a[0]}')
    return points


def observed_slopes(points):
    m = []
    n = len(points)
    for i in range(n):
        if i == 0 or i == n - 1:
            j, k = (0, 1) if i == 0 else (n - 2, n - 1)
            m.append((points[k][1] - points[j][1]) / (points[k][0] - points[j][0]))
            continue
        (xa, ya), (xb, yb), (xc, yc) = points[i - 1], points[i], points[i + 1]
        h1, h2 = xb - xa, xc - xb
        m.append((h1 * h1 * yc - h2 * h2 * ya + (h2 * h2 - h1 * h1) * yb) / (h1 * h2 * (h1 + h2)))
    return m


def build(splines, points):
    segs = []
    first = splines[0]
    segs.append(hermite(JOIN_PAST_FROM, first[0], parabola(JOIN_PAST_FROM), parabola_slope(JOIN_PAST_FROM),
                        value(first, first[0]), slope(first, first[0])))
    y_obs0 = points[0][0]
    kept = [s for s in splines if s[1] <= y_obs0]
    segs.extend(kept)
    knot = kept[-1]
    m = observed_slopes(points)
    segs.append(hermite(knot[1], y_obs0, value(knot, knot[1]), slope(knot, knot[1]), points[0][1], m[0]))
    y_end, v_end = points[-1]
    m_end = 0.0
    m[-1] = m_end
    for i in range(len(points) - 1):
        segs.append(hermite(points[i][0], points[i + 1][0], points[i][1], m[i], points[i + 1][1], m[i + 1]))
    segs.append(hermite(y_end, JOIN_FUTURE_TO, v_end, m_end, parabola(JOIN_FUTURE_TO),
                        parabola_slope(JOIN_FUTURE_TO)))
    return segs, y_end


def verify(segs, splines, points):
    published = {(s[0], s[1]) for s in splines}
    for a, b in zip(segs, segs[1:]):
        check(a[1] == b[0], f'segments do not meet at {a[1]}')
        # Between two published splines the coefficients' rounding (three
        # decimals) leaves steps of a millisecond; every join made here is exact.
        both = (a[0], a[1]) in published and (b[0], b[1]) in published
        dv, ds = (1.5e-3, 1e-3) if both else (1e-9, 1e-7)
        check(abs(value(a, a[1]) - value(b, b[0])) < dv, f'value jumps at {a[1]}')
        check(abs(slope(a, a[1]) - slope(b, b[0])) < ds, f'slope jumps at {a[1]}')
    check(abs(value(segs[0], JOIN_PAST_FROM) - parabola(JOIN_PAST_FROM)) < 1e-9, 'past join misses the parabola')
    last = segs[-1]
    check(abs(value(last, JOIN_FUTURE_TO) - parabola(JOIN_FUTURE_TO)) < 1e-6, 'future join misses the parabola')
    for x, v in points:
        seg = next(s for s in segs if s[0] <= x <= s[1])
        check(abs(value(seg, x) - v) < 1e-9, f'observed value at {x} not reproduced')
    # Published figures of the reconstruction (the spline at its knots).
    check(abs(value(splines[0], -720) - 20371.848) < 1e-9, 'spline value at -720')
    check(abs(value(splines[-1], 2019) - 69.240) < 1e-3, 'spline value at 2019')


def fmt(x):
    return repr(float(x))


def main():
    data_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_DATA_DIR
    spline_path = os.path.join(data_dir, SPLINE_FILE)
    observed_path = os.path.join(data_dir, OBSERVED_FILE)
    splines = load_splines(spline_path)
    points = load_observed(observed_path)
    segs, y_end = build(splines, points)
    verify(segs, splines, points)

    lines = [
        '// Generated by tools/gen_deltat.py; do not edit.',
        f'// {SPLINE_FILE} sha256 {sha256(spline_path)}',
        f'// {OBSERVED_FILE} sha256 {sha256(observed_path)}',
        '#include "astro/deltat_data.h"',
        '',
        'namespace kesu::astro {',
        '',
        f'const int kDeltaTSegmentCount = {len(segs)};',
        f'const double kDeltaTLastObservedYear = {fmt(y_end)};',
        '',
        'const DeltaTSegment kDeltaTSegments[] = {',
    ]
    for s in segs:
        lines.append('    {' + ', '.join(fmt(v) for v in s) + '},')
    lines += ['};', '', '}  // namespace kesu::astro', '']
    with open(OUTPUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines))
    print(f'gen_deltat: {len(segs)} segments, {segs[0][0]} ... {segs[-1][1]}, last observation {y_end:.3f}')


if __name__ == '__main__':
    main()
