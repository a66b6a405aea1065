#!/usr/bin/env python3
"""The engine's instants of terms and new moons against an independent reference.

Usage: reference_check.py INSTANTS_PROGRAM ELP_FILE [--report]

The engine solves, in TT, for the instant its Sun reaches a term's longitude and
its Moon the Sun's. Here the same instants are put into an independent
computation and the longitude still missing is turned into seconds of time:
  - the Sun from ERFA (IAU 2006/2000A): the Earth's barycentric and heliocentric
    position and velocity (epv00), the light time to the Sun, aberration (ab),
    the ecliptic and mean equinox of date (ecm06) and the nutation in longitude
    (nut06a);
  - the Moon from every term of the ELP/MPP02 (DE405) series in ELP_FILE, its
    mean longitude from the file's header and the IAU 2006 general precession in
    longitude, taken one light time earlier.
Both sides work in TT, so Delta T plays no part. Exits 77 when python3-erfa or
numpy is missing, 1 when an error exceeds its bound.
"""

import math
import subprocess
import sys
import warnings

try:
    import erfa
    import numpy as np
except ImportError:
    print('python3-erfa (with numpy) missing: skipped')
    sys.exit(77)

# epv00 warns outside 1900-2100, where its fit to the planetary theory loosens
# slowly; the bounds used there are five times wider.
warnings.filterwarnings('ignore', category=erfa.ErfaWarning)

ARCSEC = math.pi / 648000
C_AU_PER_DAY = 173.1446326846693
C_KM_PER_S = 299792.458
J2000 = 2451545.0

# Bounds in seconds of time: (first year, last year, bound).
SUN_BOUNDS = [(1900, 2100, 1.0), (1600, 2500, 5.0)]
MOON_BOUNDS = [(1900, 2100, 5.0)]


def engine(program, kind, first, last):
    out = subprocess.run([program, kind, str(first), str(last)], check=True, capture_output=True, text=True).stdout
    rows = [line.split('\t') for line in out.splitlines()]
    return (np.array([int(r[0]) for r in rows]), np.array([float(r[1]) for r in rows]),
            np.array([float(r[2]) for r in rows]))


def sun_apparent_longitude(jd):
    """Apparent geocentric longitude of the Sun (radians, mean ecliptic and true equinox of date)."""
    jd = np.asarray(jd, dtype=float)
    d1 = np.full_like(jd, J2000)
    d2 = jd - J2000
    pvh, pvb = erfa.epv00(d1, d2)
    earth_b = pvb['p']
    v = pvb['v'] / C_AU_PER_DAY
    # The Sun's barycentric place when the light left it, one light time back.
    tau = np.linalg.norm(pvh['p'], axis=-1) / C_AU_PER_DAY
    for _ in range(3):
        h, b = erfa.epv00(d1, d2 - tau)
        sun_b = b['p'] - h['p']
        vec = sun_b - earth_b
        dist = np.linalg.norm(vec, axis=-1)
        tau = dist / C_AU_PER_DAY
    unit = vec / dist[..., None]
    bm1 = np.sqrt(1 - np.sum(v * v, axis=-1))
    seen = erfa.ab(unit, v, dist, bm1)
    ecl = np.einsum('...ij,...j->...i', erfa.ecm06(d1, d2), seen)
    dpsi, _ = erfa.nut06a(d1, d2)
    return np.arctan2(ecl[..., 1], ecl[..., 0]) + dpsi


class Moon:
    """The Moon's longitude and distance from every term of the ELP/MPP02 file."""

    def __init__(self, path):
        rows = {'L': [[], [], [], []], 'R': [[], [], [], []]}
        w1 = None
        with open(path, encoding='utf-8') as f:
            for line in f:
                if line.startswith('#'):
                    if 'W1' in line:
                        w1 = [float(x) for x in line.split(':', 1)[1].split()]
                    continue
                p = line.rstrip('\n').split('\t')
                if p[0] in rows and p[1].isdigit():
                    rows[p[0]][int(p[1])].append([float(x) for x in p[2:8]])
        assert w1 and len(w1) == 5, 'W1 missing from the header'
        self.w1 = w1
        self.blocks = {c: [np.array(b) if b else np.zeros((0, 6)) for b in v] for c, v in rows.items()}

    def series(self, coord, t):
        total = np.zeros_like(t)
        for power, b in enumerate(self.blocks[coord]):
            if len(b) == 0:
                continue
            for chunk in np.array_split(np.arange(len(t)), max(1, len(t) // 256)):
                tc = t[chunk][:, None]
                arg = b[:, 1] + tc * (b[:, 2] + tc * (b[:, 3] + tc * (b[:, 4] + tc * b[:, 5])))
                total[chunk] += (np.sin(arg) @ b[:, 0]) * t[chunk] ** power
        return total

    def longitude(self, t):
        """Geometric longitude (radians) of the mean ecliptic and equinox of date, t in TT centuries."""
        w = self.w1
        mean = w[0] + t * (w[1] + t * (w[2] + t * (w[3] + t * w[4])))
        # IAU 2006 general precession in longitude (arcseconds).
        p = t * (5028.796195 + t * (1.1054348 + t * (0.00007964 + t * (-0.000023857 + t * -0.0000000383))))
        return mean + (self.series('L', t) + p) * ARCSEC

    def apparent_minus_nutation(self, jd):
        t = (jd - J2000) / 36525
        r = self.series('R', t)
        back = r / C_KM_PER_S / 86400 / 36525  # one light time, in centuries
        return self.longitude(t - back)


def wrap(x):
    return (x + math.pi) % (2 * math.pi) - math.pi


def year_of(jd):
    return 2000 + (jd - J2000) / 365.25


def seconds_off(f, jd, target):
    """How far (s) the instant jd is from where f reaches target: f(jd) - target over f's rate."""
    step = 600.0 / 86400
    miss = wrap(f(jd) - target)
    rate = wrap(f(jd + step) - f(jd - step)) / (2 * step * 86400)
    return miss / rate


def summarize(name, jd, err, bounds):
    failed = False
    for y0, y1, bound in bounds:
        sel = (year_of(jd) >= y0) & (year_of(jd) < y1 + 1)
        e = np.abs(err[sel])
        worst = int(np.argmax(e))
        when = erfa.d2dtf('TT', 0, jd[sel][worst], 0)
        y, m, d, hmsf = when
        print(f'{name} {y0}-{y1}: {sel.sum()} events, mean |error| {e.mean():.3f} s, '
              f'rms {math.sqrt(np.mean(e * e)):.3f} s, worst {e[worst]:.3f} s '
              f'({int(y):04d}-{int(m):02d}-{int(d):02d} TT), bound {bound} s')
        if e[worst] > bound:
            failed = True
    return failed


def main():
    if len(sys.argv) < 3:
        sys.exit('usage: reference_check.py INSTANTS_PROGRAM ELP_FILE')
    program, elp = sys.argv[1], sys.argv[2]
    failed = False

    # Terms: k = 24 (year - 1999) is the spring equinox of the year.
    k, jd, _ = engine(program, 'term', 24 * (1600 - 1999), 24 * (2500 - 1999) + 23)
    target = k * math.pi / 12
    err = seconds_off(sun_apparent_longitude, jd, target)
    failed |= summarize('Sun', jd, err, SUN_BOUNDS)

    # New moons: k = 0 is the new moon of 2000-01-07.
    moon = Moon(elp)
    k, jd, _ = engine(program, 'newmoon', -1237, 1237)

    def elongation(x):
        return moon.apparent_minus_nutation(x) - (sun_apparent_longitude(x) - erfa.nut06a(
            np.full_like(x, J2000), x - J2000)[0])

    err = seconds_off(elongation, jd, 0.0)
    failed |= summarize('Moon', jd, err, MOON_BOUNDS)
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
