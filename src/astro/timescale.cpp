#include "astro/timescale.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/deltat_data.h"

namespace kesu::astro {

int32_t FloorInt(double x) { return static_cast<int32_t>(std::floor(x)); }

double JulianDayOf(int y, int m, double d) {
  // The calendar is decided on the date as given, before the month shift.
  // 588829 is the value of 1582-10-15.
  const bool gregorian = FloorInt(d) + 31 * m + 372 * y >= 588829;
  if (m <= 2) {
    m += 12;
    y -= 1;
  }
  int b = 0;
  if (gregorian) {
    const int g = y / 100;
    b = 2 - g + g / 4;
  }
  return FloorInt(365.25 * (y + 4716)) + FloorInt(30.6001 * (m + 1)) + d + b - 1524.5;
}

double CalendarTime::ToJulian() const {
  const double frac = ((second / 60.0 + minute) / 60.0 + hour) / 24.0;
  return JulianDayOf(year, month, day + frac);
}

CalendarTime CalendarOfJulianDay(double jd) {
  int32_t z = FloorInt(jd + 0.5);
  double f = jd + 0.5 - z;
  if (z >= 2299161) {
    const int32_t c = FloorInt((z - 1867216.25) / 36524.25);
    z += 1 + c - FloorInt(c / 4.0);
  }
  z += 1524;
  int32_t y = FloorInt((z - 122.1) / 365.25);
  z -= FloorInt(365.25 * y);
  int32_t m = FloorInt(z / 30.601);
  const int32_t day = z - FloorInt(30.601 * m);
  if (m > 13) {
    m -= 13;
    y -= 4715;
  } else {
    m -= 1;
    y -= 4716;
  }
  CalendarTime r;
  r.year = y;
  r.month = m;
  r.day = day;
  f *= 24.0;
  r.hour = FloorInt(f);
  f -= r.hour;
  f *= 60.0;
  r.minute = FloorInt(f);
  f -= r.minute;
  f *= 60.0;
  r.second = static_cast<int32_t>(f);
  return r;
}

DateTimeRec ToDateTimeRec(double jd) {
  CalendarTime c = CalendarOfJulianDay(jd);
  if (c.second > 30) {
    // Back to the whole minute, forward one minute and five seconds more, so the
    // second conversion lands safely inside the next minute.
    c = CalendarOfJulianDay(jd - c.second / 86400.0 + 1.0 / 1440.0 + 5.0 / 86400.0);
  }
  DateTimeRec r;
  r.year = static_cast<int16_t>(c.year);
  r.month = static_cast<int16_t>(c.month);
  r.day = static_cast<int16_t>(c.day);
  r.hour = static_cast<int16_t>(c.hour);
  r.minute = static_cast<int16_t>(c.minute);
  return r;
}

namespace {

// The long-term parabola of the Earth's slowing rotation, -320 + 32.5 u^2 seconds
// with u = (year - 1825) / 100: the trend the table joins at both ends.
double DeltaTLongTerm(double year) {
  const double u = (year - 1825) / 100;
  return -320 + 32.5 * u * u;
}

}  // namespace

double DeltaTSeconds(double y) {
  const DeltaTSegment* first = kDeltaTSegments;
  const DeltaTSegment* last = kDeltaTSegments + kDeltaTSegmentCount - 1;
  if (y < first->x0 || y > last->x1) return DeltaTLongTerm(y);
  // The last piece starting at or before y.
  const DeltaTSegment* s =
      std::upper_bound(first, last + 1, y, [](double v, const DeltaTSegment& g) { return v < g.x0; }) - 1;
  const double t = (y - s->x0) / (s->x1 - s->x0);
  return s->a0 + t * (s->a1 + t * (s->a2 + t * s->a3));
}

double DeltaTUncertaintySeconds(double y) {
  const double last = kDeltaTLastObservedYear;
  if (y >= last) {
    // Past the last observation the rotation is unknown: decade-long swings of
    // the day's length by about 1.4 ms add up to 0.5 s a year, and the spread of
    // the long-term slowing (0.56 ms a century) to 1.0 ms times the years squared.
    const double n = y - last;
    const double swing = 0.5 * n, trend = 1.02e-3 * n * n;
    return std::sqrt(0.1 * 0.1 + swing * swing + trend * trend);
  }
  if (y >= 1900) return 0.1;
  // Telescopic era: 5 s in 1700, 1 s in 1800, 0.1 s in 1900 and about 20 s
  // from 1300 to 1600, taken between those years as a straight line in log sigma.
  struct Anchor {
    double year, sigma;
  };
  constexpr Anchor kAnchors[] = {{1600, 20}, {1700, 5}, {1800, 1}, {1900, 0.1}};
  if (y >= 1600) {
    int i = 0;
    while (kAnchors[i + 1].year < y) ++i;
    const Anchor& a = kAnchors[i];
    const Anchor& b = kAnchors[i + 1];
    const double f = (y - a.year) / (b.year - a.year);
    return a.sigma * std::pow(b.sigma / a.sigma, f);
  }
  // Before: 0.8 u^2 seconds with u = (year - 1820) / 100, never below the 20 s
  // of the decade fluctuations.
  const double u = (y - 1820) / 100;
  return std::max(20.0, 0.8 * u * u);
}

double DeltaTDays(double dayCount) { return DeltaTSeconds(dayCount / 365.2425 + 2000) / 86400; }

double GreenwichSiderealTime(double d, double deltaTDays) {
  const double t = (d + deltaTDays) / 36525;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  return PI2 * (1.0027378119113546 * d + 0.779057273264) +
         (0.014506 + 4612.15739966 * t + 1.39667721 * t2 - 0.00009344 * t3 + 0.00001882 * t4) / ARCSEC_PER_RAD;
}

double CivilJulianDayOfTT(double t) {
  const double d = 36525 * t;
  return d + J2000 + BEIJING_OFFSET - DeltaTDays(d);
}

double TTCenturiesOfCivil(double civilJd) {
  const double u = civilJd - J2000 - BEIJING_OFFSET;
  return (u + DeltaTDays(u)) / 36525;
}

}  // namespace kesu::astro
