#include "astro/eph.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/positions.h"
#include "astro/timescale.h"

namespace kesu::astro {

namespace {

constexpr double kArcmin = PI / 180 / 60;
constexpr double kDegree = PI / 180;

// Horizon altitudes of the Sun: rise/set (refraction plus semidiameter), then
// civil, nautical and astronomical twilight.
constexpr double kSunAltitude[4] = {-50 * kArcmin, -6 * kDegree, -12 * kDegree, -18 * kDegree};

constexpr const char* kSunNotes[SunRiseSetResult::kEventCount] = {
    "无升起.", "无降落.", "无民用晨.", "无民用昏.", "无航海晨.", "无航海昏.", "无天文晨.", "无天文昏.",
};

}  // namespace

double HourAngleAt(const RiseSetCalc& c, double h, double dec) {
  const double x = (std::sin(h) - std::sin(c.phi) * std::sin(dec)) / (std::cos(c.phi) * std::cos(dec));
  if (std::fabs(x) > 1) return PI;
  return std::acos(x);
}

void SunCoord(const RiseSetCalc& c, double d, int which, SunHourAngles& out) {
  // Geocentric Sun from the Earth's heliocentric longitude, with a fixed
  // aberration of 20.5".
  const SphericalPoint ecl{EarthLongitude((d + c.deltaT) / 36525, 5) + PI - 20.5 / ARCSEC_PER_RAD, 0, 1};
  const SphericalPoint eq = EclipticToEquatorial(ecl, c.eps);
  out.H = NormalizeSigned(GreenwichSiderealTime(d, c.deltaT) + c.L - eq.lon);
  for (int k = 1; k <= 4; ++k) {
    if (which == k || which == kAllSunAltitudes) out.Hk[k - 1] = HourAngleAt(c, kSunAltitude[k - 1], eq.lat);
  }
}

SunRiseSetResult SunRiseSet(RiseSetCalc& c, double d) {
  c.deltaT = DeltaTDays(d);
  c.eps = Obliquity(d / 36525);
  d -= SignedRemainder(d + c.L / PI2, 1);  // the nearest local noon

  SunRiseSetResult r;
  for (double& t : r.t) t = d;

  const double v = PI2;
  SunHourAngles a;
  SunCoord(c, d, kAllSunAltitudes, a);
  for (int i = 0; i < SunRiseSetResult::kEventCount; ++i) {
    const double s = i % 2 == 0 ? -1 : 1;
    r.t[i] += (s * a.Hk[i / 2] - a.H) / v;
  }

  // One correction at each first estimate, in event order; the hour angles left
  // behind are those of the dusk/set evaluation of each altitude.
  for (int i = 0; i < SunRiseSetResult::kEventCount; ++i) {
    const int k = i / 2 + 1;
    const double s = i % 2 == 0 ? -1 : 1;
    SunCoord(c, r.t[i], k, a);
    r.t[i] += NormalizeSigned(s * a.Hk[k - 1] - a.H) / v;
    if (a.Hk[k - 1] == PI) r.note += kSunNotes[i];
  }
  for (int k = 0; k < 4; ++k) r.H[k] = a.Hk[k];
  return r;
}

void MoonCoord(const RiseSetCalc& c, double d, bool wantH0, MoonHourAngles& out) {
  const SphericalPoint ecl = MoonEcliptic((d + c.deltaT) / 36525, 40, 30, 8);
  const SphericalPoint eq = EclipticToEquatorial(ecl, c.eps);
  out.H = NormalizeSigned(GreenwichSiderealTime(d, c.deltaT) + c.L - eq.lon);
  if (wantH0) {
    // EARTH_RADIUS_KM / r is the horizontal parallax in radians.
    out.H0 = HourAngleAt(c, 0.7275 * EARTH_RADIUS_KM / eq.dist - 34 * kArcmin, eq.lat);
  }
}

MoonRiseSetResult MoonRiseSet(RiseSetCalc& c, double d) {
  c.deltaT = DeltaTDays(d);
  c.eps = Obliquity(d / 36525);
  // The Moon's upper transit nearest local noon, from its mean hour-angle rate
  // (0.966 of the Sun's: it transits about 50 minutes later each day).
  d -= SignedRemainder(0.1726222 + 0.966136808032357 * d - 0.0366 * c.deltaT + c.L / PI2, 1);

  MoonRiseSetResult r;
  r.rise = d;
  r.set = d;
  const double v = PI2 * 0.966;
  MoonHourAngles a;
  MoonCoord(c, d, true, a);
  r.rise += (-a.H0 - a.H) / v;
  r.set += (a.H0 - a.H) / v;

  MoonCoord(c, r.rise, true, a);
  r.rise += NormalizeSigned(-a.H0 - a.H) / v;
  r.riseH0 = a.H0;
  MoonCoord(c, r.set, true, a);
  r.set += NormalizeSigned(a.H0 - a.H) / v;
  r.setH0 = a.H0;

  r.H = a.H;
  r.H0 = a.H0;
  return r;
}

double MoonIllumination(double t) {
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  // Mean anomalies of Moon and Sun and the Moon's mean elongation.
  const double mm = (134.9634114 + 477198.8676313 * t + 0.008997 * t2 + t3 / 69699 - t4 / 14712000) * kDegree;
  const double m = (357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000) * kDegree;
  const double dd = (297.8502042 + 445267.1115168 * t - 0.00163 * t2 + t3 / 545868 - t4 / 113065000) * kDegree;
  // Phase angle: 180° less the elongation, with its six largest periodic terms.
  const double i = PI - dd +
                   (-6.289 * std::sin(mm) + 2.1 * std::sin(m) - 1.274 * std::sin(2 * dd - mm) -
                    0.658 * std::sin(2 * dd) - 0.214 * std::sin(2 * mm) - 0.11 * std::sin(dd)) *
                       kDegree;
  return (1 + std::cos(i)) / 2;
}

}  // namespace kesu::astro
