#include "astro/terms.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/positions.h"
#include "astro/timescale.h"

namespace kesu::astro {

double EarthAngularSpeed(double t) {
  const double f = 628.307585 * t;
  return 628.332 + 21 * std::sin(1.527 + f) + 0.44 * std::sin(1.48 + 2 * f) + 0.129 * t * std::sin(5.82 + f) +
         0.00055 * t * t * std::sin(4.21 + f);
}

double MoonSunSpeed(double t) {
  return 8399.71 - 914 * std::sin(0.7848 + 8328.691425 * t + 0.0001523 * t * t) -
         179 * std::sin(2.543 + 15542.7543 * t) - 160 * std::sin(0.1874 + 7214.0629 * t) -
         62 * std::sin(3.14 + 16657.3828 * t) - 34 * std::sin(4.827 + 16866.9323 * t) -
         22 * std::sin(4.9 + 23871.4457 * t) - 12 * std::sin(2.59 + 14914.4523 * t) -
         7 * std::sin(0.23 + 6585.7609 * t) - 5 * std::sin(0.9 + 25195.624 * t) - 5 * std::sin(2.32 - 7700.3895 * t) -
         5 * std::sin(3.88 + 8956.9934 * t) - 5 * std::sin(0.49 + 7771.3771 * t);
}

namespace {
constexpr double kSunRate = 628.3319653318;            // mean rate of the Sun, rad/century
constexpr double kSynodicRate = 7771.377145002040379;  // mean Moon-Sun rate, rad/century
}  // namespace

namespace {

// A target angle counts turns of the engine's pi, which is short of the true one
// by 3.6e-9: the positions are true radians, so the angle is taken as the same
// number of true turns. Left as it is, terms and new moons would drift by 3.6 s
// a century from J2000, four minutes by 4700 BC.
double TrueTurns(double w) { return w * (3.14159265358979323846 / PI); }

}  // namespace

double SunLongitudeTime(double w) {
  w = TrueTurns(w);
  double t = (w - 1.75347 - PI) / kSunRate;
  double v = EarthAngularSpeed(t);
  t += (w - SunApparentLongitude(t, 10)) / v;
  v = EarthAngularSpeed(t);
  t += (w - SunApparentLongitude(t, -1)) / v;
  return t;
}

double NewMoonTime(double w) {
  w = TrueTurns(w);
  double t = (w + 1.08472) / kSynodicRate;
  t += (w - MoonSunLongitudeDiff(t, 3, 3)) / kSynodicRate;
  const double v = MoonSunSpeed(t) - EarthAngularSpeed(t);
  t += (w - MoonSunLongitudeDiff(t, 20, 10)) / v;
  t += (w - MoonSunLongitudeDiff(t, -1, 60)) / v;
  return t;
}

double SunLongitudeTimeFast(double w) {
  w = TrueTurns(w);
  const double v = kSunRate;
  double t = (w - 1.75347 - PI) / v;
  t -= (0.000005297 * t * t + 0.0334166 * std::cos(4.669257 + 628.307585 * t) +
        0.0002061 * std::cos(2.67823 + 628.307585 * t) * t) /
       v;
  t += (w - EarthLongitude(t, 8) - PI + (20.5 + 17.2 * std::sin(2.1824 - 33.75705 * t)) / ARCSEC_PER_RAD) / v;
  return t;
}

double NewMoonTimeFast(double w) {
  w = TrueTurns(w);
  const double v = kSynodicRate;
  double t = (w + 1.08472) / v;
  t -= (-0.00003309 * t * t + 0.10976 * std::cos(0.784758 + 8328.6914246 * t + 0.000152292 * t * t) +
        0.02224 * std::cos(0.1874 + 7214.0628654 * t - 0.00021848 * t * t) -
        0.03342 * std::cos(4.669257 + 628.307585 * t)) /
       v;
  const double l = MoonLongitude(t, 20) - (4.8950632 + 628.3319653318 * t + 0.000005297 * t * t +
                                           0.0334166 * std::cos(4.669257 + 628.307585 * t) +
                                           0.0002061 * std::cos(2.67823 + 628.307585 * t) * t +
                                           0.000349 * std::cos(4.6261 + 1256.61517 * t) - 20.5 / ARCSEC_PER_RAD);
  t += (w - l) / (7771.38 - 914 * std::sin(0.7848 + 8328.691425 * t + 0.0001523 * t * t) -
                  179 * std::sin(2.543 + 15542.7543 * t) - 160 * std::sin(0.1874 + 7214.0629 * t));
  return t;
}

namespace {

// Seconds after civil midnight of a civil day count.
double SecondsIntoDay(double c) { return (c + 0.5 - FloorInt(c + 0.5)) * 86400; }

}  // namespace

double TermHigh(double w) {
  const double d = 36525 * SunLongitudeTimeFast(w);
  double c = d - DeltaTDays(d) + BEIJING_OFFSET;
  const double s = SecondsIntoDay(c);
  if (s < 1200 || s > 86400 - 1200) {
    // Near midnight the fast result could put the term on the wrong day.
    c = 36525 * SunLongitudeTime(w) - DeltaTDays(c) + BEIJING_OFFSET;
  }
  return c;
}

double NewMoonHigh(double w) {
  const double d = 36525 * NewMoonTimeFast(w);
  double c = d - DeltaTDays(d) + BEIJING_OFFSET;
  const double s = SecondsIntoDay(c);
  if (s < 1800 || s > 86400 - 1800) {
    c = 36525 * NewMoonTime(w) - DeltaTDays(c) + BEIJING_OFFSET;
  }
  return c;
}

namespace {

EventInstant InstantOf(double t, double seriesSeconds) {
  const double d = 36525 * t;
  const double year = 2000 + d / 365.2425;
  const double dt = DeltaTUncertaintySeconds(year);
  return {d - DeltaTDays(d) + BEIJING_OFFSET, std::sqrt(dt * dt + seriesSeconds * seriesSeconds)};
}

}  // namespace

double SeriesErrorSeconds(EventKind kind, double t) {
  // Against ERFA (the Sun) and every term of the lunar theory (the Moon): the
  // worst term of 1900-2100 was 0.5 s off and of 1600-2500 2.6 s, the worst new
  // moon of 1900-2100 2.1 s. Farther out the truncated series and the theories,
  // fitted to recent centuries, drift more.
  const bool term = kind == EventKind::kTerm;
  return std::max(term ? 1.0 : 3.0, (term ? 0.6 : 1.5) * std::fabs(t));
}

EventInstant TermInstant(double w) {
  const double t = SunLongitudeTime(w);
  return InstantOf(t, SeriesErrorSeconds(EventKind::kTerm, t));
}

EventInstant NewMoonInstant(double w) {
  const double t = NewMoonTime(w);
  return InstantOf(t, SeriesErrorSeconds(EventKind::kNewMoon, t));
}

double NewMoonLow(double w) {
  const double v = 7771.37714500204;
  double t = (w + 1.08472) / v;
  t -= (-0.0000331 * t * t + 0.10976 * std::cos(0.785 + 8328.6914 * t) + 0.02224 * std::cos(0.187 + 7214.0629 * t) -
        0.03342 * std::cos(4.669 + 628.3076 * t)) /
           v +
       (32 * (t + 1.8) * (t + 1.8) - 20) / 86400 / 36525;
  return 36525 * t + BEIJING_OFFSET;
}

double TermLow(double w) {
  const double v = kSunRate;
  double t = (w - 4.895062166) / v;
  t -= (53 * t * t + 334116 * std::cos(4.67 + 628.307585 * t) + 2061 * std::cos(2.678 + 628.3076 * t) * t) / v /
       10000000;
  const double l = 48950621.66 + 6283319653.318 * t + 53 * t * t + 334166 * std::cos(4.669257 + 628.307585 * t) +
                   3489 * std::cos(4.6261 + 1256.61517 * t) + 2060.6 * std::cos(2.67823 + 628.307585 * t) * t - 994 -
                   834 * std::sin(2.1824 - 33.75705 * t);
  t -= (l / 10000000 - w) / 628.332 + (32 * (t + 1.8) * (t + 1.8) - 20) / 86400 / 36525;
  return 36525 * t + BEIJING_OFFSET;
}

namespace {

struct MeanPair {
  double epoch, period;
};

// Mean terms of the old calendars: a term count k since an epoch falls on
// epoch + period k. Fitted to the calendars in use from -221 to 1645.
constexpr MeanPair kMeanTerms[] = {
    {1640650.479938, 15.218425},    {1642476.703182, 15.21874996},  {1683430.515601, 15.218750011},
    {1752157.640664, 15.218749978}, {1807675.003759, 15.218620279}, {1883627.765182, 15.218612292},
    {1907369.1281, 15.218449176},   {1936603.140413, 15.218425},    {1939145.52418, 15.218466998},
    {1947180.7983, 15.218524844},   {1964362.041824, 15.218533526}, {1987372.340971, 15.218513908},
    {1999653.819126, 15.218530782}, {2007445.469786, 15.218535181}, {2021324.917146, 15.218526248},
    {2047257.232342, 15.218519654}, {2070282.898213, 15.218425},    {2073204.87285, 15.218515221},
    {2080144.500926, 15.218530782}, {2086703.688963, 15.218523776}, {2110033.182763, 15.218425},
    {2111190.300888, 15.218425},    {2113731.271005, 15.218515671}, {2120670.840263, 15.218425},
    {2123973.309063, 15.218425},    {2125068.997336, 15.218477932}, {2136026.312633, 15.218472436},
    {2156099.495538, 15.218425},    {2159021.324663, 15.218425},    {2162308.575254, 15.218461742},
    {2178485.706538, 15.218425},    {2178759.662849, 15.218445786}, {2185334.0208, 15.218425},
    {2187525.481425, 15.218425},    {2188621.191481, 15.218437494},
};
constexpr double kMeanTermsEnd = 2322147.76;

// Mean new moons of the old calendars, from -722 to 619.
constexpr MeanPair kMeanNewMoons[] = {
    {1457698.231017, 29.53067166}, {1546082.512234, 29.53085106}, {1640640.7353, 29.5306},
    {1642472.151543, 29.53085439}, {1683430.5093, 29.53086148},   {1752148.041079, 29.53085097},
    {1807665.420323, 29.53059851}, {1883618.1141, 29.5306},       {1907360.7047, 29.5306},
    {1936596.2249, 29.5306},       {1939135.6753, 29.5306},
};
constexpr double kMeanNewMoonsEnd = 1947168;

constexpr double kFullFrom = 2436935;  // 1960-01-01 12:00

template <int N>
int MeanDay(const MeanPair (&table)[N], double end, double j, double p) {
  int i = 0;
  while (i < N) {
    const double next = i + 1 < N ? table[i + 1].epoch : end;
    if (next > j + p) break;
    ++i;
  }
  if (i == N) i = N - 1;  // callers stay below end - p, so this only guards the table
  const double e = table[i].epoch;
  const double per = table[i].period;
  double dd = e + per * FloorInt((j + p - e) / per);
  int day = FloorInt(dd + 0.5);
  // The calendar of that year moved this one mean new moon a day later.
  if (day == 1683460) day = 1683461;
  return day - static_cast<int>(J2000);
}

}  // namespace

namespace {

struct EraBounds {
  double f1, f2, f3, p;
};

EraBounds BoundsOf(EventKind kind) {
  const bool term = kind == EventKind::kTerm;
  const double p = term ? 7 : 14;
  return {(term ? kMeanTerms[0].epoch : kMeanNewMoons[0].epoch) - p, (term ? kMeanTermsEnd : kMeanNewMoonsEnd) - p,
          kFullFrom, p};
}

}  // namespace

CalendarEra EraOf(double d, EventKind kind) {
  const double j = d + J2000;
  const EraBounds b = BoundsOf(kind);
  if (j < b.f1) return CalendarEra::kComputedEarly;
  if (j >= b.f3) return CalendarEra::kComputed;
  if (j < b.f2) return CalendarEra::kMean;
  return CalendarEra::kCorrected;
}

int TermOrNewMoonDayWith(double d, EventKind kind, std::string_view corrections) {
  const double j = d + J2000;
  const bool term = kind == EventKind::kTerm;
  const EraBounds b = BoundsOf(kind);

  // Count of terms from the spring equinox of 1999 (day 2451259), or of
  // lunations from the new moon of 2000-01-07 (day 2451551).
  const int k = term ? FloorInt((j + b.p - 2451259) / 365.2422 * 24) : FloorInt((j + b.p - 2451551) / 29.5306);

  switch (EraOf(d, kind)) {
    case CalendarEra::kComputedEarly:
    case CalendarEra::kComputed:
      return term ? FloorInt(TermHigh(k * PI / 12) + 0.5) : FloorInt(NewMoonHigh(k * PI2) + 0.5);
    case CalendarEra::kMean:
      return term ? MeanDay(kMeanTerms, kMeanTermsEnd, j, b.p) : MeanDay(kMeanNewMoons, kMeanNewMoonsEnd, j, b.p);
    case CalendarEra::kCorrected: break;
  }
  int result;
  long i;
  if (term) {
    result = FloorInt(TermLow(k * PI / 12) + 0.5);
    i = FloorInt((j - b.f2) / 365.2422 * 24);
  } else {
    result = FloorInt(NewMoonLow(k * PI2) + 0.5);
    i = FloorInt((j - b.f2) / 29.5306);
  }
  const char c = i >= 0 && static_cast<size_t>(i) < corrections.size() ? corrections[i] : '0';
  if (c == '1') return result + 1;
  if (c == '2') return result - 1;
  return result;
}

}  // namespace kesu::astro
