#pragma once
// Rise, set and twilight of the Sun and rise and set of the Moon at a place.
//
// Times are UT day counts from J2000. The horizon is a fixed altitude: -50' for
// the Sun's rise and set, -6, -12 and -18 degrees for civil, nautical and
// astronomical twilight, and 0.7275 times the horizontal parallax minus 34' for
// the Moon. Nutation is left out of both sidereal time and coordinates, and the
// series are truncated hard (5 Sun terms, 40/30/8 Moon terms): these times are
// for display to the minute, not for the calendar's day decisions.
#include <string>

namespace kesu::astro {

// Working state of one computation.
struct RiseSetCalc {
  double L = 0;              // longitude, radians, east positive
  double phi = 0;            // latitude, radians, north positive
  double deltaT = 0;         // TT - UT, days
  double eps = 0.409092614;  // obliquity of the ecliptic, radians
};

// Hour angle at which a body of declination dec stands at altitude h, or PI when
// it never reaches that altitude (always above or always below).
double HourAngleAt(const RiseSetCalc& c, double h, double dec);

// Which altitudes SunCoord evaluates: 1 (-50'), 2 (-6°), 3 (-12°), 4 (-18°) or all.
inline constexpr int kAllSunAltitudes = 10;

// The Sun's hour angle H and the hour angles of the four horizon altitudes;
// Hk[k - 1] belongs to altitude k.
struct SunHourAngles {
  double H = 0;
  double Hk[4] = {0, 0, 0, 0};
};

// Fills H and the requested altitude hour angles at UT day count d; the others
// keep their values.
void SunCoord(const RiseSetCalc& c, double d, int which, SunHourAngles& out);

struct SunRiseSetResult {
  // Events in the order the refinement visits them. Event i belongs to altitude
  // i / 2 + 1; even indices are risings (dawn), odd ones settings (dusk).
  enum Event {
    kRise = 0,
    kSet,
    kCivilDawn,
    kCivilDusk,
    kNauticalDawn,
    kNauticalDusk,
    kAstronomicalDawn,
    kAstronomicalDusk,
    kEventCount
  };
  double t[kEventCount] = {};  // UT day counts, indexed by Event
  // H1..H4: the hour angle last computed for each altitude (-50', -6°, -12°,
  // -18°); PI when the Sun never reached it.
  double H[4] = {0, 0, 0, 0};
  std::string note;  // "无升起." etc. for each event that does not occur
};

// Sun events of the day whose local noon is nearest UT day count d. Needs L and
// phi set; sets deltaT and eps of c.
SunRiseSetResult SunRiseSet(RiseSetCalc& c, double d);

// The Moon's hour angle H and its rise/set hour angle H0.
struct MoonHourAngles {
  double H = 0;
  double H0 = 0;
};

// Fills H, and H0 when wanted, at UT day count d; H0 otherwise keeps its value.
void MoonCoord(const RiseSetCalc& c, double d, bool wantH0, MoonHourAngles& out);

struct MoonRiseSetResult {
  double rise = 0;  // UT day counts
  double set = 0;
  double H = 0;  // of the last evaluation
  double H0 = 0;
  // H0 of the rise and of the set refinement: PI when the Moon stayed above or
  // below its horizon there, so that the event did not happen.
  double riseH0 = 0;
  double setH0 = 0;
};

// Moonrise and moonset around the Moon's upper transit nearest the local noon
// nearest UT day count d. Needs L and phi set; sets deltaT and eps of c.
MoonRiseSetResult MoonRiseSet(RiseSetCalc& c, double d);

// Illuminated fraction of the Moon's disc (0 to 1) at TT centuries t.
double MoonIllumination(double t);

}  // namespace kesu::astro
