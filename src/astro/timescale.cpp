#include "astro/timescale.h"

#include <cmath>

#include "astro/constants.h"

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

// Cubic fits of Delta T (seconds), each valid from its start year to the next
// row's; x = (year - start) / (next - start) * 10.
struct DeltaTRow {
  double year, c0, c1, c2, c3;
};
constexpr DeltaTRow kDeltaT[] = {
    {-4000, 108371.7, -13036.80, 392.000, 0.0000},
    {-500, 17201.0, -627.82, 16.170, -0.3413},
    {-150, 12200.6, -346.41, 5.403, -0.1593},
    {150, 9113.8, -328.13, -1.647, 0.0377},
    {500, 5707.5, -391.41, 0.915, 0.3145},
    {900, 2203.4, -283.45, 13.034, -0.1778},
    {1300, 490.1, -57.35, 2.085, -0.0072},
    {1600, 120.0, -9.81, -1.532, 0.1403},
    {1700, 10.2, -0.91, 0.510, -0.0370},
    {1800, 13.4, -0.72, 0.202, -0.0193},
    {1830, 7.8, -1.81, 0.416, -0.0247},
    {1860, 8.3, -0.13, -0.406, 0.0292},
    {1880, -5.4, 0.32, -0.183, 0.0173},
    {1900, -2.3, 2.06, 0.169, -0.0135},
    {1920, 21.2, 1.69, -0.304, 0.0167},
    {1940, 24.2, 1.22, -0.064, 0.0031},
    {1960, 33.2, 0.51, 0.231, -0.0109},
    {1980, 51.0, 1.29, -0.026, 0.0032},
    {2000, 63.87, 0.1, 0, 0},
    {2005, 64.7, 0.4, 0, 0},
};
constexpr int kDeltaTRows = sizeof(kDeltaT) / sizeof(kDeltaT[0]);
constexpr double kDeltaTFinalYear = 2015;
constexpr double kDeltaTFinalValue = 69;
constexpr double kDeltaTAcceleration = 31;

}  // namespace

double DeltaTParabola(double year, double c) {
  const double u = (year - 1820) / 100;
  return -20 + c * u * u;
}

double DeltaTSeconds(double y) {
  const double y0 = kDeltaTFinalYear;
  if (y > y0 + 100) return DeltaTParabola(y, kDeltaTAcceleration);
  if (y >= y0) {
    // Joins the table to the parabola without a jump at y0; plain parabola at y0+100.
    return DeltaTParabola(y, kDeltaTAcceleration) -
           (DeltaTParabola(y0, kDeltaTAcceleration) - kDeltaTFinalValue) * (y0 + 100 - y) / 100;
  }
  int i = 0;
  for (int k = 0; k < kDeltaTRows; ++k) {
    if (kDeltaT[k].year <= y) i = k;
  }
  const DeltaTRow& r = kDeltaT[i];
  const double y2 = i + 1 < kDeltaTRows ? kDeltaT[i + 1].year : y0;
  const double x = (y - r.year) / (y2 - r.year) * 10;
  return r.c0 + x * (r.c1 + x * (r.c2 + x * r.c3));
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
