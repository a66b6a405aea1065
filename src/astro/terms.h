#pragma once
// Instants of solar terms and new moons, and the civil day on which the
// calendar of each era places them.
//
// A target angle W is accumulated, not reduced to one turn: for the Sun it is the
// unreduced apparent longitude (W = 2pi (Y - 2000 + 1) is the spring equinox of
// year Y); for the Moon-Sun difference W = 0 is the new moon of civil 2000-01-07
// and W = 2 pi k the k-th one after it. Times t are TT centuries from J2000;
// "civil day counts" are civil (UTC+8) days from J2000 as doubles.
#include <string_view>

namespace kesu::astro {

double EarthAngularSpeed(double t);  // radians per century
double MoonSunSpeed(double t);       // radians per century

double SunLongitudeTime(double w);      // full accuracy
double SunLongitudeTimeFast(double w);  // within about ten minutes
double NewMoonTime(double w);
double NewMoonTimeFast(double w);

// Civil day count of the event; the full series are used only when the fast
// result lies within 20 (terms) or 30 (new moons) minutes of civil midnight.
double TermHigh(double w);
double NewMoonHigh(double w);
// The civil instant of a term or new moon from the full series, to the second,
// with how far it may be off. w as for SunLongitudeTime / NewMoonTime.
struct EventInstant {
  // Civil (UTC+8) day count from J2000, as TermHigh gives (x.5 is midnight):
  // TT from the full series minus Delta T plus eight hours.
  double civilDay = 0;
  // Seconds: one standard deviation of Delta T combined (root of the sum of
  // squares) with the series' error, the worst found against an independent
  // computation (terms 1 s, new moons 3 s near J2000, more with the centuries).
  double uncertaintySeconds = 0;
};
EventInstant TermInstant(double w);
EventInstant NewMoonInstant(double w);

// Civil day count by the fitted low-precision formulas of the old calendars,
// which carry their own Delta T parabola.
double TermLow(double w);
double NewMoonLow(double w);

enum class EventKind { kTerm, kNewMoon };

// The series' own error in seconds of time at TT centuries t: the worst found
// against an independent computation near J2000 (terms 1 s, new moons 3 s),
// growing by 0.6 s (terms) or 1.5 s (new moons) a century farther out.
double SeriesErrorSeconds(EventKind kind, double t);

// How the calendar of the time placed its terms or new moons.
enum class CalendarEra {
  kComputedEarly,  // before the first epoch of the old calendars: full computation
  kMean,           // mean terms / mean new moons from the fitted epochs
  kCorrected,      // low-precision formula with the stored day corrections
  kComputed,       // from 1960-01-01: full computation
};
// The era that day count d belongs to; a d exactly on a bound belongs to the later era.
CalendarEra EraOf(double d, EventKind kind);

// The day number (civil day, 0 = 2000-01-01) on which the calendar places the
// term or new moon nearest day count d. The era (full computation, mean tables,
// corrected low formula, full computation from 1960) is chosen by d. The
// corrections hold one character per term or lunation of the corrected era:
// '1' one day later, '2' one day earlier; anything else, or past the end, keeps.
int TermOrNewMoonDayWith(double d, EventKind kind, std::string_view corrections);

}  // namespace kesu::astro
