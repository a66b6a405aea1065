#!/usr/bin/env python3
"""Generate src/astro/series_data.cpp, the truncated Sun and Moon series.

Usage (from the repository root):
    python3 tools/gen_series.py [DATA_DIR]

DATA_DIR holds vsop87d_earth_longitude.tsv and elpmpp02_de405.tsv; it defaults
to data/sources/astro relative to the repository root. The build never reads
those files: the generated .cpp is committed.

Only the standard library is used. Every figure the tables must reproduce is
checked here, so a changed input or a slip in the conversion stops the run
instead of quietly shipping different numbers.
"""

import hashlib
import math
import os
import sys
from decimal import ROUND_HALF_UP, Decimal

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_DATA_DIR = os.path.join(REPO_ROOT, 'data', 'sources', 'astro')
OUTPUT = os.path.join(REPO_ROOT, 'src', 'astro', 'series_data.cpp')

EARTH_FILE = 'vsop87d_earth_longitude.tsv'
MOON_FILE = 'elpmpp02_de405.tsv'

# Terms kept per block, largest amplitudes first. The Earth keeps twice the
# share once enough for an almanac's minutes (186, 114, 60, 8, 4, 4, which the
# engine still uses to size its partial sums): the terms dropped then summed to
# 0.06" of longitude, more than the 0.04" a second of a term's time is worth;
# now they stay within 0.012" over 1900-2100.
EARTH_KEEP = [372, 228, 120, 16, 8, 5]
MOON_KEEP = {'L': [442, 149, 34, 2], 'B': [206, 45, 12, 0], 'R': [221, 52, 12, 0]}
MOON_COORDS = 'LBR'

# Row counts of the complete inputs; anything else means the data changed.
EARTH_ROWS = [559, 341, 142, 22, 11, 5]
MOON_ROWS = {'L': [12337, 1199, 219, 2], 'B': [7380, 516, 52, 0],
             'R': [12819, 1165, 210, 2]}

EARTH_SCALE = 10 ** 10
MOON_D_SCALE = 10 ** 4
MOON_EF_SCALE = 10 ** 8

# The engine converts arcseconds with this shortened pi; the t = 0 checks
# mirror it so they test what the C++ will compute.
ARCSEC_PER_RAD = 648000 / 3.14159265

TWO_PI = 2.0 * math.pi


def fail(message):
    sys.exit('gen_series: ' + message)


def check(condition, message):
    if not condition:
        fail(message)


def near(value, shown, what):
    """Check value against a figure written with a given number of decimals.

    A trailing '…' means the figure was cut rather than rounded, so one unit of
    the last digit is allowed instead of half a unit.
    """
    truncated = shown.endswith('…')
    text = shown.rstrip('…')
    decimals = len(text.split('.')[1]) if '.' in text else 0
    tolerance = 10.0 ** -decimals * (1.0 if truncated else 0.5)
    # A little slack for the binary representation of the figure itself.
    tolerance *= 1.0 + 1e-9
    check(abs(value - float(text)) <= tolerance,
          f'{what}: got {value!r}, expected {shown}')


def reduce_phase(phase):
    phase = math.fmod(phase, TWO_PI)
    if phase < 0.0:
        phase += TWO_PI
    # A tiny negative phase plus 2 pi can round up to 2 pi itself.
    if phase >= TWO_PI:
        phase = 0.0
    return phase


def data_rows(path):
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            yield line.split('\t')


def sha256(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()


def largest(terms, count):
    # Stable sort: equal amplitudes stay in input order, so reruns agree.
    ranked = sorted(terms, key=lambda term: -abs(term[0]))
    return ranked[:count]


# --- Earth -------------------------------------------------------------------

def load_earth(path):
    blocks = [[] for _ in EARTH_ROWS]
    for row in data_rows(path):
        check(len(row) == 4, f'{EARTH_FILE}: bad row {row}')
        block = int(row[0])
        check(0 <= block < len(blocks), f'{EARTH_FILE}: bad block {block}')
        # Amplitude as Decimal so scaling and rounding are exact.
        blocks[block].append((Decimal(row[1]), float(row[2]), float(row[3])))
    for k, rows in enumerate(blocks):
        check(len(rows) == EARTH_ROWS[k],
              f'{EARTH_FILE}: block {k} has {len(rows)} rows, expected {EARTH_ROWS[k]}')
    return blocks


def earth_tables(blocks):
    out = []
    negatives = 0
    for k, rows in enumerate(blocks):
        kept = []
        for a, b, c in largest(rows, EARTH_KEEP[k]):
            if a < 0:
                negatives += 1
                a, b = -a, reduce_phase(b + math.pi)
            scaled = int((a * EARTH_SCALE).to_integral_value(rounding=ROUND_HALF_UP))
            kept.append((scaled, b, c))
        out.append(kept)
    return out, negatives


def check_earth(blocks):
    smallest = [blk[-1][0] for blk in blocks]
    print('Earth terms kept:', [len(blk) for blk in blocks])
    print('Earth smallest amplitudes (1e-10 rad):', smallest)
    check(smallest == [22, 10, 3, 1, 1, 1],
          f'Earth smallest amplitudes {smallest}, expected [22, 10, 3, 1, 1, 1]')

    def row(k, i, a, b, c):
        term = blocks[k][i]
        check(term[0] == a, f'Earth L{k}[{i}] amplitude {term[0]}, expected {a}')
        near(term[1], b, f'Earth L{k}[{i}] phase')
        near(term[2], c, f'Earth L{k}[{i}] frequency')

    row(0, 0, 17534704567, '0', '0')
    row(0, 1, 334165646, '4.669256804…', '6283.075849991…')
    row(1, 0, 62833196674749, '0', '0')
    row(1, 1, 20605886, '2.67823456…', '6283.07584999…')
    row(2, 0, 5291887, '0', '0')
    row(3, 0, 28923, '5.84384…', '6283.07585…')
    row(5, 0, 88, '3.14…', '0')

    # tau = 0: only L0 counts, then the same -0.0728" correction the engine applies.
    l0 = sum(a * math.cos(b) for a, b, _ in blocks[0]) / EARTH_SCALE
    longitude = l0 - 0.0728 / ARCSEC_PER_RAD
    print(f'Earth longitude at tau = 0: {longitude:.8f} rad (L0 sum {l0:.8f})')
    near(longitude, '1.75192', 'Earth longitude at tau = 0')


# --- Moon --------------------------------------------------------------------

def load_moon(path):
    w1 = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') and 'W1' in line:
                w1 = [float(x) for x in line.split(':', 1)[1].split()]
    check(w1 is not None and len(w1) == 5, f'{MOON_FILE}: W1 header line missing')

    blocks = {c: [[] for _ in range(4)] for c in MOON_COORDS}
    for row in data_rows(path):
        check(len(row) == 8, f'{MOON_FILE}: bad row {row}')
        coord, block = row[0], int(row[1])
        check(coord in blocks and 0 <= block < 4, f'{MOON_FILE}: bad row {row}')
        # D, E, F kept as Decimal so the power-of-ten scaling is exact.
        blocks[coord][block].append((float(row[2]), float(row[3]), float(row[4]),
                                     Decimal(row[5]), Decimal(row[6]), Decimal(row[7])))
    for c in MOON_COORDS:
        for k in range(4):
            n = len(blocks[c][k])
            check(n == MOON_ROWS[c][k],
                  f'{MOON_FILE}: {c}{k} has {n} rows, expected {MOON_ROWS[c][k]}')
    return w1, blocks


def moon_tables(blocks):
    out = {}
    negatives = 0
    for c in MOON_COORDS:
        out[c] = []
        for k in range(4):
            kept = []
            for a, b, rate, d, e, f in largest(blocks[c][k], MOON_KEEP[c][k]):
                # sin x = cos(x - pi/2); the engine then needs only cosines.
                phase = b - math.pi / 2
                if a < 0:
                    negatives += 1
                    a, phase = -a, phase + math.pi
                kept.append((a, reduce_phase(phase), rate,
                             float(d * MOON_D_SCALE),
                             float(e * MOON_EF_SCALE),
                             float(f * MOON_EF_SCALE)))
            out[c].append(kept)
    return out, negatives


def check_moon(w1, blocks):
    expected_smallest = {'L': ['0.011', '0.00033', '0.000025'],
                         'B': ['0.017', '0.0006', '0.00004'],
                         'R': ['0.033', '0.0011', '0.00009']}
    for c in MOON_COORDS:
        print(f'Moon {c} terms kept:', [len(blk) for blk in blocks[c]])
        smallest = [blk[-1][0] if blk else None for blk in blocks[c]]
        print(f'Moon {c} smallest amplitudes:', ', '.join(
            '-' if a is None else f'{a:.6g}' for a in smallest))
        for k, shown in enumerate(expected_smallest[c]):
            near(smallest[k], shown, f'Moon {c}{k} smallest amplitude')

    def row(c, k, i, *shown):
        term = blocks[c][k][i]
        names = ('amplitude', 'phase', 'rate t', 'rate t^2', 'rate t^3', 'rate t^4')
        for value, figure, name in zip(term, shown, names):
            near(value, figure, f'Moon {c}{k}[{i}] {name}')

    row('L', 0, 0, '22639.586', '0.78475822', '8328.691424623', '1.5229241',
        '25.0719', '-0.123598')
    row('L', 0, 1, '4586.438', '0.1873974', '7214.06286536', '-2.184756',
        '-18.86', '0.0828')
    row('B', 0, 0, '18461.24', '0.05710892', '8433.466157492', '-0.6400617')
    row('R', 0, 0, '385000.51', '0', '0', '0', '0', '0')
    row('R', 0, 1, '20905.354', '5.4971472', '8328.691424623')
    row('L', 1, 0, '1.6768', '4.66926', '628.301955')

    # t = 0: only block 0 counts and every argument is its phase.
    def block0(c):
        return sum(term[0] * math.cos(term[1]) for term in blocks[c][0])

    longitude = (w1[0] * ARCSEC_PER_RAD + block0('L')) / ARCSEC_PER_RAD
    longitude = reduce_phase(longitude)
    latitude = block0('B') / ARCSEC_PER_RAD
    distance = block0('R')
    print(f'Moon at t = 0: longitude {longitude:.8f} rad, latitude {latitude:.8f} rad, '
          f'distance {distance:.4f} km')
    near(longitude, '3.89765', 'Moon longitude at t = 0')
    near(latitude, '0.09025', 'Moon latitude at t = 0')
    near(distance, '402448.7', 'Moon distance at t = 0')


# --- Output ------------------------------------------------------------------

def fmt(x):
    # repr is the shortest text that reads back as the same double.
    text = repr(float(x))
    check(float(text) == x, f'cannot write {x!r} exactly')
    return text


def render(earth, moon, inputs):
    lines = []
    emit = lines.append
    emit('// Truncated Sun (VSOP87D Earth longitude) and Moon (ELP/MPP02-DE405) series.')
    emit('// Generated by tools/gen_series.py, do not edit; rerun the generator instead.')
    emit('// Inputs:')
    for name, digest in inputs:
        emit(f'//   {name} (sha256 {digest})')
    emit('')
    emit('#include "astro/series_data.h"')
    emit('')
    emit('namespace kesu::astro {')
    emit('')

    emit('const double kEarthLongitude[] = {')
    emit(f'    {fmt(EARTH_SCALE)},')
    earth_blocks = []
    pos = 1
    for k, blk in enumerate(earth):
        emit(f'    // L{k}: {len(blk)} terms (A x 1e10, B, C)')
        first = pos
        for a, b, c in blk:
            emit(f'    {fmt(a)}, {fmt(b)}, {fmt(c)},')
            pos += 3
        earth_blocks.append((first, pos))
    emit('};')
    earth_size = pos
    emit('')
    emit('const SeriesBlock kEarthBlocks[kEarthBlockCount] = {')
    for (first, end) in earth_blocks:
        emit(f'    {{{first}, {end}}},')
    emit('};')
    emit('')

    emit('const double kMoonTerms[] = {')
    moon_blocks = {}
    pos = 0
    for c in MOON_COORDS:
        moon_blocks[c] = []
        for k, blk in enumerate(moon[c]):
            if blk:
                emit(f'    // {c}{k}: {len(blk)} terms (A, B, C, D x 1e4, E x 1e8, F x 1e8)')
            else:
                emit(f'    // {c}{k}: no terms kept')
            first = pos
            for term in blk:
                emit('    ' + ', '.join(fmt(v) for v in term) + ',')
                pos += 6
            moon_blocks[c].append((first, pos))
    emit('};')
    moon_size = pos
    emit('')
    emit('const SeriesBlock kMoonBlocks[3][4] = {')
    for c in MOON_COORDS:
        emit('    {' + ', '.join(f'{{{a}, {b}}}' for a, b in moon_blocks[c]) + '},')
    emit('};')
    emit('')
    # Guards against a hand edit that drops or adds a value.
    emit(f'static_assert(sizeof(kEarthLongitude) / sizeof(double) == {earth_size});')
    emit(f'static_assert(sizeof(kMoonTerms) / sizeof(double) == {moon_size});')
    emit('')
    emit('}  // namespace kesu::astro')
    return '\n'.join(lines) + '\n', earth_size, moon_size


def main(argv):
    if len(argv) > 2:
        fail('usage: gen_series.py [DATA_DIR]')
    data_dir = argv[1] if len(argv) == 2 else DEFAULT_DATA_DIR
    earth_path = os.path.join(data_dir, EARTH_FILE)
    moon_path = os.path.join(data_dir, MOON_FILE)
    for path in (earth_path, moon_path):
        check(os.path.isfile(path), f'missing input {path}')

    earth, earth_neg = earth_tables(load_earth(earth_path))
    w1, moon_raw = load_moon(moon_path)
    moon, moon_neg = moon_tables(moon_raw)
    print(f'Negative amplitudes flipped: Earth {earth_neg}, Moon {moon_neg}')

    check_earth(earth)
    check_moon(w1, moon)

    inputs = [(EARTH_FILE, sha256(earth_path)), (MOON_FILE, sha256(moon_path))]
    text, earth_size, moon_size = render(earth, moon, inputs)
    with open(OUTPUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    print(f'Wrote {os.path.relpath(OUTPUT, REPO_ROOT)}: '
          f'kEarthLongitude {earth_size} doubles, kMoonTerms {moon_size} doubles')


if __name__ == '__main__':
    main(sys.argv)
