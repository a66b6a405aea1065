#include "astro/eph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/calsunmoon.h"
#include "astro/constants.h"
#include "astro/positions.h"
#include "astro/timescale.h"

namespace kesu::astro {
namespace {

constexpr float kBeijingLon = 116.4f;
constexpr float kBeijingLat = 39.9f;
constexpr double kMinute = 1.0 / 1440;

SunMoonTimes Times(const DateTimeRec& date, float lon, float lat) { return MCalSunMoon().Compute(date, lon, lat); }

bool SameDate(const DateTimeRec& a, const DateTimeRec& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Civil clock time of a civil Julian day, in minutes after midnight.
int ClockMinutes(double civilJd) {
  const DateTimeRec r = ToDateTimeRec(civilJd);
  return r.hour * 60 + r.minute;
}

TEST(EphSun, BeijingAgainstPublishedTimes) {
  const struct {
    DateTimeRec date;
    int rise, set;  // civil clock minutes
  } cases[] = {
      {{2025, 6, 21, 0, 0}, 4 * 60 + 46, 19 * 60 + 46},
      {{2025, 12, 21, 0, 0}, 7 * 60 + 33, 16 * 60 + 53},
  };
  for (const auto& c : cases) {
    const SunMoonTimes t = Times(c.date, kBeijingLon, kBeijingLat);
    EXPECT_TRUE(SameDate(ToDateTimeRec(t.t[kSunrise]), c.date)) << c.date.month;
    EXPECT_NEAR(ClockMinutes(t.t[kSunrise]), c.rise, 2) << c.date.month;
    EXPECT_NEAR(ClockMinutes(t.t[kSunset]), c.set, 2) << c.date.month;
  }
}

TEST(EphSun, TwilightPairsVanishWhenTheAltitudeIsNeverReached) {
  const struct {
    DateTimeRec date;
    float lon, lat;
    bool present[4];  // rise/set, civil, nautical, astronomical
  } cases[] = {
      {{2025, 12, 21, 0, 0}, kBeijingLon, kBeijingLat, {true, true, true, true}},
      // White nights: the Sun stays above -18° all night.
      {{2025, 6, 21, 0, 0}, 122.5f, 53.0f, {true, true, true, false}},
      // Midnight sun: above every altitude all day.
      {{2025, 6, 21, 0, 0}, 20.0f, 70.0f, {false, false, false, false}},
      // Polar night: the Sun never rises, but the twilights still happen.
      {{2025, 12, 21, 0, 0}, 20.0f, 70.0f, {false, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date.month << "/" << c.lat);
    const SunMoonTimes t = Times(c.date, c.lon, c.lat);
    for (int k = 0; k < 4; ++k) {
      const double dawn = t.t[2 * k], dusk = t.t[2 * k + 1];
      if (!c.present[k]) {
        EXPECT_FALSE(t.Happens(2 * k)) << k;
        EXPECT_FALSE(t.Happens(2 * k + 1)) << k;
        continue;
      }
      EXPECT_TRUE(SameDate(ToDateTimeRec(dawn), c.date)) << k;
      EXPECT_TRUE(SameDate(ToDateTimeRec(dusk), c.date)) << k;
      EXPECT_LT(dawn, dusk) << k;
      // Each deeper twilight begins earlier and ends later than the one before.
      if (k > 0 && c.present[k - 1]) {
        EXPECT_LT(dawn, t.t[2 * k - 2]) << k;
        EXPECT_GT(dusk, t.t[2 * k - 1]) << k;
      }
    }
  }
}

TEST(EphSun, FirstAndLastDaysOfTheRangeHaveTheirEvents) {
  // -4712-01-01 is Julian day 0: the civil morning of that date lies before
  // day 0, so its times are negative numbers, not absences.
  const DateTimeRec days[] = {{-4712, 1, 1, 0, 0}, {-4712, 1, 2, 0, 0}, {9999, 12, 31, 0, 0}};
  const float longitudes[] = {-179.5f, -120.0f, 0.0f, 120.0f, 179.5f};
  for (const DateTimeRec& date : days) {
    for (const float lon : longitudes) {
      SCOPED_TRACE(testing::Message() << date.year << "-" << date.day << " lon " << lon);
      const SunMoonTimes t = Times(date, lon, 0.0f);
      // At the equator every Sun event of every day happens. They are those of
      // the local day, which is the civil date only near the zone's meridian.
      for (int k = kSunrise; k <= kAstronomicalDusk; ++k) {
        ASSERT_TRUE(t.Happens(k)) << k;
        if (lon > 100) {
          EXPECT_TRUE(SameDate(ToDateTimeRec(t.t[k]), date)) << k;
        }
      }
      // The Moon misses at most one of its two events on a date.
      EXPECT_TRUE(t.Happens(kMoonrise) || t.Happens(kMoonset));
      for (int k = kMoonrise; k <= kMoonset; ++k) {
        if (t.Happens(k)) {
          EXPECT_TRUE(SameDate(ToDateTimeRec(t.t[k]), date)) << k;
        }
      }
    }
  }
  EXPECT_LT(Times(days[0], 120.0f, 0.0f).t[kSunrise], 0.0);
  EXPECT_LT(Times(days[0], -120.0f, 0.0f).t[kSunset], 0.0);
}

TEST(EphSun, NoteNamesEveryMissingEvent) {
  RiseSetCalc c;
  c.L = 20 * PI / 180;
  c.phi = 70 * PI / 180;
  const double d = JulianDayOf(2025, 6, 21.5) - J2000;
  EXPECT_EQ(SunRiseSet(c, d).note, "无升起.无降落.无民用晨.无民用昏.无航海晨.无航海昏.无天文晨.无天文昏.");
  c.phi = 40 * PI / 180;
  EXPECT_EQ(SunRiseSet(c, d).note, "");
}

TEST(EphSun, EquatorAtTheZoneMeridianTransitsAtNoonLessEquationOfTime) {
  // At 120° E civil time is local mean time, so the Sun crosses the meridian at
  // 12:00 minus the equation of time; at the equator the day is 12 hours plus
  // the few minutes that the -50' horizon adds.
  const DateTimeRec dates[] = {
      {2000, 2, 11, 0, 0}, {2000, 11, 3, 0, 0}, {2025, 3, 20, 0, 0},
      {2025, 6, 21, 0, 0}, {2025, 9, 23, 0, 0}, {2025, 12, 21, 0, 0},
  };
  for (const DateTimeRec& date : dates) {
    const SunMoonTimes t = Times(date, 120.0f, 0.0f);
    const double noon = JulianDayOf(date.year, date.month, date.day + 0.5);
    const double eot = EquationOfTimeDays(TTCenturiesOfCivil(noon));
    const double transit = (t.t[kSunrise] + t.t[kSunset]) / 2;
    EXPECT_NEAR(transit, noon - eot, 0.5 * kMinute) << date.month << "/" << date.day;
    const double halfDay = (t.t[kSunset] - t.t[kSunrise]) / 2;
    EXPECT_GT(halfDay, 0.25) << date.month;
    EXPECT_LT(halfDay, 0.25 + 6 * kMinute) << date.month;
  }
}

TEST(EphMoon, EveryTimeFallsOnTheAskedDate) {
  // Four months at Beijing: the Moon rises about 50 minutes later each day, so a
  // few dates have no moonrise or no moonset; they must show none rather than an
  // event of the day before or after.
  const double first = JulianDayOf(2025, 1, 1.5);
  int noRise = 0, noSet = 0;
  for (int i = 0; i < 120; ++i) {
    const DateTimeRec date = ToDateTimeRec(first + i);
    SCOPED_TRACE(testing::Message() << date.month << "/" << date.day);
    const SunMoonTimes t = Times(date, kBeijingLon, kBeijingLat);
    for (int k = 0; k < kSunMoonTimeCount; ++k) {
      if (t.Happens(k)) {
        EXPECT_TRUE(SameDate(ToDateTimeRec(t.t[k]), date)) << k;
      }
    }
    if (!t.Happens(kMoonrise)) {
      ++noRise;
      EXPECT_TRUE(t.Happens(kMoonset));
    }
    if (!t.Happens(kMoonset)) {
      ++noSet;
      EXPECT_TRUE(t.Happens(kMoonrise));
    }
  }
  EXPECT_GE(noRise, 3);
  EXPECT_GE(noSet, 3);
}

TEST(EphMoon, NoTimesWhenTheMoonStaysBelowTheHorizon) {
  // 70 N in late December, Moon near new (declination about -25): it never
  // rises, so neither time may be shown, although the sun twilights exist.
  for (int day = 19; day <= 22; ++day) {
    const SunMoonTimes t = Times(DateTimeRec{2025, 12, static_cast<int16_t>(day), 0, 0}, 20.0f, 70.0f);
    EXPECT_FALSE(t.Happens(kMoonrise)) << day;
    EXPECT_FALSE(t.Happens(kMoonset)) << day;
    EXPECT_GT(t.t[kCivilDawn], 0) << day;
  }
}

TEST(EphMoon, RisesWithTheSunAtNewMoonAndAtSunsetWhenFull) {
  const struct {
    DateTimeRec date;
    SunMoonIndex companion;  // the Sun event the moonrise keeps company with
  } cases[] = {
      {{2025, 1, 29, 0, 0}, kSunrise},  // new moon 20:36 civil
      {{2025, 1, 14, 0, 0}, kSunset},   // full moon 06:27 civil
      {{2025, 7, 25, 0, 0}, kSunrise},  // new moon 03:11 civil
      {{2025, 7, 11, 0, 0}, kSunset},   // full moon 04:37 civil
  };
  for (const auto& c : cases) {
    const SunMoonTimes t = Times(c.date, kBeijingLon, kBeijingLat);
    EXPECT_NEAR(t.t[kMoonrise], t.t[c.companion], 1.0 / 24) << c.date.month << "/" << c.date.day;
  }
}

// Altitudes at Beijing from longer series and the plain altitude formula,
// independent of the hour-angle iteration under test. The Moon's is measured
// from its own horizon (0.7275 parallax - 34').
struct Sky {
  double sun;
  double moon;
};
Sky BeijingSky(double civilJd) {
  const double lon = kBeijingLon * PI / 180, lat = kBeijingLat * PI / 180;
  const double u = civilJd - J2000 - BEIJING_OFFSET;
  const double dt = DeltaTDays(u);
  const double t = (u + dt) / 36525;
  const auto altitude = [&](const SphericalPoint& ecl) {
    const SphericalPoint eq = EclipticToEquatorial(ecl, Obliquity(t));
    const double ha = GreenwichSiderealTime(u, dt) + lon - eq.lon;
    return std::asin(std::sin(lat) * std::sin(eq.lat) + std::cos(lat) * std::cos(eq.lat) * std::cos(ha));
  };
  const SphericalPoint moon = MoonEcliptic(t, 120, 60, 60);
  return {altitude({SunApparentLongitude(t, 50), 0, 1}),
          altitude(moon) - (0.7275 * EARTH_RADIUS_KM / moon.dist - 34.0 / 60 * PI / 180)};
}

TEST(EphReference, EventsAreTheHorizonCrossingsOfTheDate) {
  // Every time shown must be the crossing of its horizon, in its direction, on
  // that civil date; none exactly when there is no such crossing.
  const double sunHorizon[4] = {-50.0 / 60 * PI / 180, -6 * PI / 180, -12 * PI / 180, -18 * PI / 180};
  const double step = 15 * kMinute;
  const double margin = 2 * kMinute;  // crossings this close to midnight may fall either side
  const int samples = 98;             // from midnight - margin, past the next midnight + margin
  for (int day = 0; day < 120; ++day) {
    const double midnight = JulianDayOf(2025, 1, 1) + day;
    const DateTimeRec date = ToDateTimeRec(midnight);
    SCOPED_TRACE(testing::Message() << date.month << "/" << date.day);
    const SunMoonTimes t = Times(date, kBeijingLon, kBeijingLat);
    Sky sky[samples];
    for (int j = 0; j < samples; ++j) sky[j] = BeijingSky(midnight - margin + j * step);

    for (int k = 0; k < kSunMoonTimeCount; ++k) {
      const bool moon = k >= kMoonrise;
      const bool rising = k % 2 == 0;
      const auto above = [&](const Sky& s) { return moon ? s.moon > 0 : s.sun > sunHorizon[k / 2]; };
      double crossing = -1;
      for (int j = 0; j + 1 < samples && crossing < 0; ++j) {
        if (above(sky[j]) == rising || above(sky[j + 1]) != rising) continue;
        double a = midnight - margin + j * step, b = a + step;
        while (b - a > 0.05 * kMinute) {
          const double m = (a + b) / 2;
          if (above(BeijingSky(m)) == rising) {
            b = m;
          } else {
            a = m;
          }
        }
        crossing = (a + b) / 2;
      }
      if (crossing >= midnight + 1 + margin) crossing = -1;
      if (crossing >= 0 && (crossing < midnight + margin || crossing > midnight + 1 - margin)) continue;
      if (crossing < 0) {
        EXPECT_FALSE(t.Happens(k)) << k;
      } else {
        // The Sun's single refinement lands within seconds; the Moon's within a minute.
        EXPECT_NEAR(t.t[k], crossing, moon ? kMinute : 0.25 * kMinute) << k;
      }
    }
  }
}

TEST(EphMoonIllumination, FollowsThePhase) {
  const struct {
    int y, m;
    double dayUt;
    double fraction, tolerance;
  } cases[] = {
      {2000, 1, 6 + (18 * 60 + 14) / 1440.0, 0, 0.001},    // new moon
      {2000, 1, 14 + (13 * 60 + 34) / 1440.0, 0.5, 0.02},  // first quarter
      {2000, 1, 21 + (4 * 60 + 40) / 1440.0, 1, 0.001},    // full moon
  };
  for (const auto& c : cases) {
    const double civil = JulianDayOf(c.y, c.m, c.dayUt) + BEIJING_OFFSET;
    EXPECT_NEAR(MoonIllumination(TTCenturiesOfCivil(civil)), c.fraction, c.tolerance) << c.dayUt;
  }
}

}  // namespace
}  // namespace kesu::astro
