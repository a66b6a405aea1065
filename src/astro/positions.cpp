#include "astro/positions.h"

#include <cmath>
#include <iterator>

#include "astro/constants.h"
#include "astro/series_data.h"
#include "astro/timescale.h"

namespace kesu::astro {

double NormalizeAngle(double x) {
  const double k = std::trunc(x / PI2);
  const double r = x - PI2 * k;
  return r < 0 ? r + PI2 : r;
}

double NormalizeSigned(double x) {
  const double k = std::trunc(x / PI2);
  const double r = x - PI2 * k;
  if (r <= -PI) return r + PI2;
  if (r > PI) return r - PI2;
  return r;
}

double SignedRemainder(double x, double p) {
  const double q = x / p;
  const double f = q - std::floor(q);
  return f > 0.5 ? p * (f - 1) : p * f;
}

SphericalPoint EclipticToEquatorial(const SphericalPoint& e, double eps) {
  SphericalPoint q;
  q.lon =
      NormalizeAngle(std::atan2(std::sin(e.lon) * std::cos(eps) - std::tan(e.lat) * std::sin(eps), std::cos(e.lon)));
  q.lat = std::asin(std::cos(eps) * std::sin(e.lat) + std::sin(eps) * std::cos(e.lat) * std::sin(e.lon));
  q.dist = e.dist;
  return q;
}

double Obliquity(double t) {
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
  return (84381.406 - 46.836769 * t - 0.0001831 * t2 + 0.0020034 * t3 - 0.000000576 * t4 - 0.0000000434 * t5) /
         ARCSEC_PER_RAD;
}

namespace {

// Nutation in longitude, IAU 2000B (McCarthy & Luzum 2003, Celest. Mech. Dyn.
// Astron. 85, 37): multiples of the Delaunay arguments l, l', F, D, Omega, then
// the sine amplitude, its rate per century and the cosine amplitude, in units
// of 0.1 microarcsecond. Within 1 mas of the full IAU 2000A series, which a
// second of time (0.04" of the Sun's longitude) needs: ten rounded terms left
// errors up to 0.09".
struct NutationRow {
  signed char l, lp, f, d, om;
  double ps, pst, pc;
};
constexpr NutationRow kNutation[] = {
    {0, 0, 0, 0, 1, -172064161, -174666, 33386},
    {0, 0, 2, -2, 2, -13170906, -1675, -13696},
    {0, 0, 2, 0, 2, -2276413, -234, 2796},
    {0, 0, 0, 0, 2, 2074554, 207, -698},
    {0, 1, 0, 0, 0, 1475877, -3633, 11817},
    {0, 1, 2, -2, 2, -516821, 1226, -524},
    {1, 0, 0, 0, 0, 711159, 73, -872},
    {0, 0, 2, 0, 1, -387298, -367, 380},
    {1, 0, 2, 0, 2, -301461, -36, 816},
    {0, -1, 2, -2, 2, 215829, -494, 111},
    {0, 0, 2, -2, 1, 128227, 137, 181},
    {-1, 0, 2, 0, 2, 123457, 11, 19},
    {-1, 0, 0, 2, 0, 156994, 10, -168},
    {1, 0, 0, 0, 1, 63110, 63, 27},
    {-1, 0, 0, 0, 1, -57976, -63, -189},
    {-1, 0, 2, 2, 2, -59641, -11, 149},
    {1, 0, 2, 0, 1, -51613, -42, 129},
    {-2, 0, 2, 0, 1, 45893, 50, 31},
    {0, 0, 0, 2, 0, 63384, 11, -150},
    {0, 0, 2, 2, 2, -38571, -1, 158},
    {0, -2, 2, -2, 2, 32481, 0, 0},
    {-2, 0, 0, 2, 0, -47722, 0, -18},
    {2, 0, 2, 0, 2, -31046, -1, 131},
    {1, 0, 2, -2, 2, 28593, 0, -1},
    {-1, 0, 2, 0, 1, 20441, 21, 10},
    {2, 0, 0, 0, 0, 29243, 0, -74},
    {0, 0, 2, 0, 0, 25887, 0, -66},
    {0, 1, 0, 0, 1, -14053, -25, 79},
    {-1, 0, 0, 2, 1, 15164, 10, 11},
    {0, 2, 2, -2, 2, -15794, 72, -16},
    {0, 0, -2, 2, 0, 21783, 0, 13},
    {1, 0, 0, -2, 1, -12873, -10, -37},
    {0, -1, 0, 0, 1, -12654, 11, 63},
    {-1, 0, 2, 2, 1, -10204, 0, 25},
    {0, 2, 0, 0, 0, 16707, -85, -10},
    {1, 0, 2, 2, 2, -7691, 0, 44},
    {-2, 0, 2, 0, 0, -11024, 0, -14},
    {0, 1, 2, 0, 2, 7566, -21, -11},
    {0, 0, 2, 2, 1, -6637, -11, 25},
    {0, -1, 2, 0, 2, -7141, 21, 8},
    {0, 0, 0, 2, 1, -6302, -11, 2},
    {1, 0, 2, -2, 1, 5800, 10, 2},
    {2, 0, 2, -2, 2, 6443, 0, -7},
    {-2, 0, 0, 2, 1, -5774, -11, -15},
    {2, 0, 2, 0, 1, -5350, 0, 21},
    {0, -1, 2, -2, 1, -4752, -11, -3},
    {0, 0, 0, -2, 1, -4940, -11, -21},
    {-1, -1, 0, 2, 0, 7350, 0, -8},
    {2, 0, 0, -2, 1, 4065, 0, 6},
    {1, 0, 0, 2, 0, 6579, 0, -24},
    {0, 1, 2, -2, 1, 3579, 0, 5},
    {1, -1, 0, 0, 0, 4725, 0, -6},
    {-2, 0, 2, 0, 2, -3075, 0, -2},
    {3, 0, 2, 0, 2, -2904, 0, 15},
    {0, -1, 0, 2, 0, 4348, 0, -10},
    {1, -1, 2, 0, 2, -2878, 0, 8},
    {0, 0, 0, 1, 0, -4230, 0, 5},
    {-1, -1, 2, 2, 2, -2819, 0, 7},
    {-1, 0, 2, 0, 0, -4056, 0, 5},
    {0, -1, 2, 2, 2, -2647, 0, 11},
    {-2, 0, 0, 0, 1, -2294, 0, -10},
    {1, 1, 2, 0, 2, 2481, 0, -7},
    {2, 0, 0, 0, 1, 2179, 0, -2},
    {-1, 1, 0, 1, 0, 3276, 0, 1},
    {1, 1, 0, 0, 0, -3389, 0, 5},
    {1, 0, 2, 0, 0, 3339, 0, -13},
    {-1, 0, 2, -2, 1, -1987, 0, -6},
    {1, 0, 0, 0, 2, -1981, 0, 0},
    {-1, 0, 0, 1, 0, 4026, 0, -353},
    {0, 0, 2, 1, 2, 1660, 0, -5},
    {-1, 0, 2, 4, 2, -1521, 0, 9},
    {-1, 1, 0, 1, 1, 1314, 0, 0},
    {0, -2, 2, -2, 1, -1283, 0, 0},
    {1, 0, 2, 2, 1, -1331, 0, 8},
    {-2, 0, 2, 2, 2, 1383, 0, -2},
    {-1, 0, 0, 0, 2, 1405, 0, 4},
    {1, 1, 2, -2, 2, 1290, 0, 0},
};
// Fixed offset standing in for the planetary terms, in arcseconds.
constexpr double kNutationPlanetary = -0.000135;

}  // namespace

double NutationLongitude(double t) {
  // Delaunay arguments (Simon et al. 1994), arcseconds.
  const double l = (485868.249036 + 1717915923.2178 * t) / ARCSEC_PER_RAD;
  const double lp = (1287104.79305 + 129596581.0481 * t) / ARCSEC_PER_RAD;
  const double f = (335779.526232 + 1739527262.8478 * t) / ARCSEC_PER_RAD;
  const double d = (1072260.70369 + 1602961601.2090 * t) / ARCSEC_PER_RAD;
  const double om = (450160.398036 - 6962890.5431 * t) / ARCSEC_PER_RAD;
  double s = 0;
  // Smallest terms first, for the rounding.
  for (int i = static_cast<int>(std::size(kNutation)) - 1; i >= 0; --i) {
    const NutationRow& r = kNutation[i];
    const double arg = r.l * l + r.lp * lp + r.f * f + r.d * d + r.om * om;
    s += (r.ps + r.pst * t) * std::sin(arg) + r.pc * std::cos(arg);
  }
  return (s * 1e-7 + kNutationPlanetary) / ARCSEC_PER_RAD;
}

double EarthLongitude(double t, int n) {
  const double tau = t / 10;
  // A partial sum (n >= 0) takes from each higher block this share of n, so the
  // shorter sums of rise, set and the fast solvers stay as they are whatever the
  // full sum keeps.
  constexpr int kShare[kEarthBlockCount] = {186, 114, 60, 8, 4, 4};
  double sum = 0;
  double power = 1;
  for (int k = 0; k < kEarthBlockCount; ++k) {
    const int first = kEarthBlocks[k].first;
    const int size = kEarthBlocks[k].end - first;  // values, three per term
    int limit = size;
    if (n >= 0) {
      limit = FloorInt(3.0 * n * kShare[k] / kShare[0] + 0.5) + (k >= 1 ? 3 : 0);
      if (limit > size) limit = size;
    }
    double s = 0;
    for (int v = 0; v < limit; v += 3) {
      const double* term = kEarthLongitude + first + v;
      s += term[0] * std::cos(term[1] + term[2] * tau);
    }
    sum += s * power;
    power *= tau;
  }
  const double tau2 = tau * tau, tau3 = tau2 * tau;
  return sum / kEarthLongitude[0] + (-0.0728 - 2.7702 * tau - 1.1019 * tau2 - 0.0996 * tau3) / ARCSEC_PER_RAD;
}

double MoonSeries(int c, double t, int n) {
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
  double s = 0;  // arcseconds (or km)
  if (c == kMoonLongitude) {
    s = (3.81034409 + 8399.684730072 * t - 0.00003319 * t2 + 0.0000000311 * t3 - 0.0000000002033 * t4) *
            ARCSEC_PER_RAD +
        5028.792262 * t + 1.1124406 * t2 + 0.00007699 * t3 - 0.000023479 * t4 - 0.0000000178 * t5;
    if (t > 10) s += -0.866 + 1.43 * (t - 10) + 0.054 * (t - 10) * (t - 10);
  }
  const SeriesBlock* blocks = kMoonBlocks[c];
  const int size0 = blocks[0].end - blocks[0].first;  // 6 m0 values
  const int cap = n < 0 ? size0 : 6 * n;
  double power = 1;
  for (int k = 0; k < 4; ++k) {
    const int first = blocks[k].first;
    const int size = blocks[k].end - first;
    int limit = k == 0 ? cap : (size0 > 0 ? cap * size / size0 + 6 : 0);
    if (limit > size) limit = size;
    double sum = 0;
    for (int v = 0; v < limit; v += 6) {
      const double* term = kMoonTerms + first + v;
      sum += term[0] * std::cos(term[1] + term[2] * t + term[3] * t2 / 1e4 + term[4] * t3 / 1e8 + term[5] * t4 / 1e8);
    }
    s += sum * power;
    power *= t;
  }
  if (c == kMoonDistance) return s;
  return s / ARCSEC_PER_RAD;
}

SphericalPoint MoonEcliptic(double t, int nL, int nB, int nR) {
  return {MoonSeries(kMoonLongitude, t, nL), MoonSeries(kMoonLatitude, t, nB), MoonSeries(kMoonDistance, t, nR)};
}

double MoonLongitude(double t, int n) { return MoonSeries(kMoonLongitude, t, n); }

double SunAberration(double t) {
  const double v = -0.043126 + 628.301955 * t - 0.000002732 * t * t;
  const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
  // Two smaller terms a second of time needs: the Earth's swing about the
  // Earth-Moon barycentre (with the Moon's mean elongation D) and the second
  // order of the eccentricity.
  const double d = 5.198466741 + 7771.3771468 * t;
  const double s = std::sin(v);
  return (-20.49552 * (1 + e * std::cos(v)) - 0.00858 * std::cos(d) + 0.01144 * s * s) / ARCSEC_PER_RAD;
}

double MoonAberration(double) { return -0.0000034; }

double SunApparentLongitude(double t, int n) {
  return EarthLongitude(t, n) + NutationLongitude(t) + SunAberration(t) + PI;
}

double MoonSunLongitudeDiff(double t, int nMoon, int nSun) {
  return MoonLongitude(t, nMoon) + MoonAberration(t) - (EarthLongitude(t, nSun) + SunAberration(t) + PI);
}

double EquationOfTimeDays(double t) {
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
  const double meanL =
      (1753470142 + 628331965331.8 * t + 5296.74 * t2 + 0.432 * t3 - 0.1124 * t4 - 0.00009 * t5) * 1e-9 + PI -
      20.5 / ARCSEC_PER_RAD;
  const double f = 2.1824 - 33.75705 * t;
  const double dpsi = -17.2 / ARCSEC_PER_RAD * std::sin(f);
  const double deps = 9.2 / ARCSEC_PER_RAD * std::cos(f);
  const double eps = Obliquity(t) + deps;
  SphericalPoint sun;
  sun.lon = EarthLongitude(t, 50) + PI + SunAberration(t) + dpsi;
  sun.lat = -(2796 * std::cos(3.1987 + 8433.46616 * t) + 1016 * std::cos(5.4225 + 550.75532 * t) +
              804 * std::cos(3.88 + 522.3694 * t)) *
            1e-9;
  sun.dist = 1;
  SphericalPoint eq = EclipticToEquatorial(sun, eps);
  eq.lon -= dpsi * std::cos(eps);
  return NormalizeSigned(meanL - eq.lon) / PI2;
}

}  // namespace kesu::astro
