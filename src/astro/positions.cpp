#include "astro/positions.h"

#include <cmath>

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

struct NutationRow {
  double c0, c1, c2, a;
};
// Amplitudes in 0.01"; the first row's amplitude also has -1.742 t.
constexpr NutationRow kNutation[] = {
    {2.1824, -33.75705, 0.000036, -1720},
    {3.5069, 1256.66393, 0.000011, -132},
    {1.3375, 16799.4182, -0.000051, -23},
    {4.3649, -67.5141, 0.000072, 21},
    {0.04, -628.302, 0, -14},
    {2.36, 8328.691, 0, 7},
    {3.46, 1884.966, 0, -5},
    {5.44, 16833.175, 0, -4},
    {3.69, 25128.11, 0, -3},
    {3.55, 628.362, 0, 2},
};

}  // namespace

double NutationLongitude(double t) {
  double s = 0;
  bool first = true;
  for (const NutationRow& r : kNutation) {
    const double a = r.a + (first ? -1.742 * t : 0.0);
    first = false;
    s += a * std::sin(r.c0 + r.c1 * t + r.c2 * t * t);
  }
  return s * 0.01 / ARCSEC_PER_RAD;
}

double EarthLongitude(double t, int n) {
  const double tau = t / 10;
  const int m0 = (kEarthBlocks[0].end - kEarthBlocks[0].first) / 3;
  double sum = 0;
  double power = 1;
  for (int k = 0; k < kEarthBlockCount; ++k) {
    const int first = kEarthBlocks[k].first;
    const int size = kEarthBlocks[k].end - first;  // values, three per term
    int limit = size;
    if (n >= 0) {
      const int mk = size / 3;
      limit = FloorInt(3.0 * n * mk / m0 + 0.5) + (k >= 1 ? 3 : 0);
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
  return -20.49552 * (1 + e * std::cos(v)) / ARCSEC_PER_RAD;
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
