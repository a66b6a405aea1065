#pragma once
// The day's rise, set and twilight times of Sun and Moon, as the almanac shows them.
#include <cmath>
#include <limits>

#include "astro/datetimerec.h"

namespace kesu::astro {

// Indices into SunMoonTimes::t.
enum SunMoonIndex {
  kSunrise = 0,
  kSunset,
  kCivilDawn,
  kCivilDusk,
  kNauticalDawn,
  kNauticalDusk,
  kAstronomicalDawn,
  kAstronomicalDusk,
  kMoonrise,
  kMoonset,
  kSunMoonTimeCount
};

// Civil (UTC+8) Julian days, in the order of SunMoonIndex: sunrise, sunset,
// civil dawn, civil dusk, nautical dawn, nautical dusk, astronomical dawn,
// astronomical dusk, moonrise, moonset. kNoEvent (not a number) when the
// event does not happen on that civil date: every finite value is a time,
// negative Julian days included (the range opens at -4712-01-01, day 0).
struct SunMoonTimes {
  static constexpr double kNoEvent = std::numeric_limits<double>::quiet_NaN();
  double t[kSunMoonTimeCount] = {};
  bool Happens(int i) const { return !std::isnan(t[i]); }
};

// Works on state shared by all instances (one per thread), so it holds nothing.
class MCalSunMoon {
 public:
  // Times for the civil date of `date` (hour and minute are ignored) at the place
  // given in degrees, east and north positive.
  SunMoonTimes Compute(const DateTimeRec& date, float lonDeg, float latDeg) const;
};

}  // namespace kesu::astro
