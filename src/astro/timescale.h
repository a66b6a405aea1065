#pragma once
// Julian days, the engine's clock record, Delta T, sidereal time and the
// conversions between TT, UT and civil time (UTC+8).
#include <cstdint>

#include "astro/datetimerec.h"

namespace kesu::astro {

// Largest integer not above x (a true floor, also for negative x).
int32_t FloorInt(double x);

// Julian day of a calendar date; d may carry a fraction (0.5 = noon). Dates from
// 1582-10-15 on are Gregorian, earlier ones Julian (proleptic without limit, leap
// years every fourth astronomical year). 1582-10-05..14 read as Julian dates.
double JulianDayOf(int y, int m, double d);

// The engine's clock record: year, month, day, hour, minute, second.
struct CalendarTime {
  int32_t year = 2000;
  int32_t month = 1;
  int32_t day = 1;
  int32_t hour = 12;
  int32_t minute = 0;
  int32_t second = 0;

  double ToJulian() const;
};

// Calendar date and time of a Julian day; seconds truncated, not rounded.
CalendarTime CalendarOfJulianDay(double jd);

// Date and time of a Julian day rounded to the minute: 30 seconds round down,
// 31 round up, carrying into hour, day, month and year.
DateTimeRec ToDateTimeRec(double jd);

// Delta T = TT - UT1 in seconds for a fractional year (2000.0 = J2000, years of
// 365.2425 days): the measured values 1973-2023, the reconstruction from ancient
// and medieval observations back to -720, the long-term parabola beyond, joined
// continuously in value and slope (table written by tools/gen_deltat.py).
double DeltaTSeconds(double year);
// One standard deviation of DeltaTSeconds(year), in seconds: 0.1 s where the
// rotation was measured, the published estimates for the past, and for years
// after the last measurement a spread growing with the years since.
double DeltaTUncertaintySeconds(double year);
// Delta T in days for a day count from J2000.
double DeltaTDays(double dayCount);

// Greenwich sidereal time (radians, not reduced) for a UT day count d from J2000
// and Delta T in days. Nutation is left out.
double GreenwichSiderealTime(double d, double deltaTDays);

// Civil Julian day of a TT instant given in Julian centuries from J2000.
double CivilJulianDayOfTT(double t);
// TT Julian centuries from J2000 of a civil Julian day.
double TTCenturiesOfCivil(double civilJd);

}  // namespace kesu::astro
