#include "astro/calsunmoon.h"

#include <cmath>

#include "astro/civilminute.h"
#include "astro/constants.h"
#include "astro/eph.h"
#include "astro/timescale.h"

namespace kesu::astro {

namespace {

// The working state every MCalSunMoon shares. The program computes on its one
// GUI thread; thread_local only keeps tests that run in parallel apart.
thread_local RiseSetCalc gCalc;
thread_local CalendarTime gClock;

// pi/180 to single precision: the places' coordinates have always been
// converted with it, and the times shown should not move.
constexpr double kDegreeFactor = 0.017453292;

bool OnDate(double civilJd, const CalendarTime& date) {
  const DateTimeRec r = CivilMinute(civilJd);
  return r.year == date.year && r.month == date.month && r.day == date.day;
}

}  // namespace

SunMoonTimes MCalSunMoon::Compute(const DateTimeRec& date, float lonDeg, float latDeg) const {
  gCalc.L = lonDeg * kDegreeFactor;
  gCalc.phi = latDeg * kDegreeFactor;

  gClock = CalendarTime{date.year, date.month, date.day, 0, 0, 0};
  const double z = -8.0 / 24;  // the civil time zone, west negative
  const double j0 = JulianDayOf(gClock.year, gClock.month, gClock.day);
  const int32_t u = FloorInt(j0 - J2000 - z + 0.5);  // the date's day number

  // UT day count to civil Julian day.
  const double toCivil = J2000 + BEIJING_OFFSET;

  SunMoonTimes r;
  const SunRiseSetResult sun = SunRiseSet(gCalc, u + z);  // civil noon of the date
  for (int i = 0; i < SunRiseSetResult::kEventCount; ++i) r.t[i] = sun.t[i] + toCivil;
  // A pair is absent when the refinement left the "never reached" hour angle.
  for (int k = 0; k < 4; ++k) {
    if (std::fabs(sun.H[k] - PI) < 0.00001) {
      r.t[2 * k] = SunMoonTimes::kNoEvent;
      r.t[2 * k + 1] = SunMoonTimes::kNoEvent;
    }
  }

  // The Moon transits about 50 minutes later each day, so a date can have no
  // moonrise or moonset, or its event may come from the pass of the day before
  // or after. Take the first event of each kind that falls on the date itself.
  double& rise = r.t[kMoonrise];
  double& set = r.t[kMoonset];
  rise = SunMoonTimes::kNoEvent;
  set = SunMoonTimes::kNoEvent;
  for (int i = -1; i <= 1; ++i) {
    const MoonRiseSetResult moon = MoonRiseSet(gCalc, u + z + i);
    const double mr = moon.rise + toCivil;
    const double ms = moon.set + toCivil;
    // Far north the Moon can stay above or below the horizon all day; the
    // refinement then leaves the "never" hour angle and its time means nothing.
    const bool riseHappens = std::fabs(moon.riseH0 - PI) >= 0.00001;
    const bool setHappens = std::fabs(moon.setH0 - PI) >= 0.00001;
    if (!r.Happens(kMoonrise) && riseHappens && OnDate(mr, gClock)) rise = mr;
    if (!r.Happens(kMoonset) && setHappens && OnDate(ms, gClock)) set = ms;
    if (r.Happens(kMoonrise) && r.Happens(kMoonset)) break;
  }
  return r;
}

}  // namespace kesu::astro
