#include "astro/terms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "astro/constants.h"
#include "astro/timescale.h"

namespace kesu::astro {
namespace {

DateTimeRec Civil(double tt) { return ToDateTimeRec(CivilJulianDayOfTT(tt)); }

TEST(Solvers, TermInstants) {
  const struct {
    double w;
    DateTimeRec civil;
  } cases[] = {
      {PI2 * (25 + 1 - 45.0 / 360), {2025, 2, 3, 22, 10}},    // 立春 2025
      {PI2, {2000, 3, 20, 15, 35}},                           // spring equinox 2000
      {PI2 * (25 + 1 + 270.0 / 360), {2025, 12, 21, 23, 3}},  // winter solstice 2025
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Civil(SunLongitudeTime(c.w)), c.civil) << c.w;
    // The fast solver is within about ten minutes.
    EXPECT_NEAR(SunLongitudeTimeFast(c.w), SunLongitudeTime(c.w), 10.0 / 1440 / 36525);
  }
}

TEST(Solvers, NewMoonInstants) {
  // W = 0 is the new moon of 2000-01-07 civil (2000-01-06 18:14 UT).
  EXPECT_EQ(Civil(NewMoonTime(0)), (DateTimeRec{2000, 1, 7, 2, 14}));
  EXPECT_NEAR(NewMoonHigh(0), 5.5937, 1e-4);
  EXPECT_EQ(ToDateTimeRec(NewMoonHigh(0) + J2000), (DateTimeRec{2000, 1, 7, 2, 15}));
  // New moon of 2025-01-29 civil, 12:36 UT -> 20:36 civil.
  const double w = PI2 * 310;
  EXPECT_EQ(Civil(NewMoonTime(w)).day, 29);
  EXPECT_NEAR(NewMoonTimeFast(w), NewMoonTime(w), 10.0 / 1440 / 36525);
}

// An instant to the second, the second cut.
std::string Seconds(double civilDayCount) {
  const CalendarTime c = CalendarOfJulianDay(civilDayCount + J2000);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

TEST(Instants, ToTheSecondWithTheirUncertainty) {
  // Events within two minutes of midnight and two far from it. The uncertainty
  // is that of Delta T (0.1 s where measured, growing after 2023) with the
  // series' own error.
  const struct {
    const char* what;
    bool term;
    double w;
    const char* civil;
    double minSigma, maxSigma;
  } cases[] = {
      {"雨水 1923", true, PI2 * (1923 - 2000 - 30.0 / 360 + 1), "1923-02-19 23:59:40", 0.9, 1.5},
      {"春分 2000", true, PI2, "2000-03-20 15:35:14", 0.9, 1.5},
      {"春分 2084", true, PI2 * 85, "2084-03-20 00:00:28", 25, 50},
      {"new moon 2000-01-07", false, 0, "2000-01-07 02:13:38", 2.9, 3.5},
      {"new moon 2057-09-29", false, PI2 * 714, "2057-09-29 00:00:37", 12, 25},
      {"new moon 2097-08-08", false, PI2 * 1207, "2097-08-08 00:01:20", 30, 50},
  };
  for (const auto& c : cases) {
    const EventInstant e = c.term ? TermInstant(c.w) : NewMoonInstant(c.w);
    EXPECT_EQ(Seconds(e.civilDay), c.civil) << c.what;
    EXPECT_GE(e.uncertaintySeconds, c.minSigma) << c.what;
    EXPECT_LE(e.uncertaintySeconds, c.maxSigma) << c.what;
    // The same instant as the solver's, and the same day as the calendar's.
    const double t = c.term ? SunLongitudeTime(c.w) : NewMoonTime(c.w);
    EXPECT_NEAR(e.civilDay + J2000, CivilJulianDayOfTT(t), 1e-9) << c.what;
    const double high = c.term ? TermHigh(c.w) : NewMoonHigh(c.w);
    EXPECT_EQ(FloorInt(e.civilDay + 0.5), FloorInt(high + 0.5)) << c.what;
  }
}

TEST(Solvers, HighKeepsTheFastResultAwayFromMidnight) {
  // The equinox of 2000 lies far from midnight: the fast answer (15:31) stands.
  EXPECT_EQ(ToDateTimeRec(TermHigh(PI2) + J2000), (DateTimeRec{2000, 3, 20, 15, 31}));
}

TEST(Solvers, HighAgreesWithFullSolutionOnTheCivilDay) {
  // Over 60 years of terms and lunations, TermHigh/NewMoonHigh put every event
  // on the civil day of the full solution.
  for (int k = -240; k < 1200; ++k) {
    const double w = k * PI / 12;
    const double full = 36525 * SunLongitudeTime(w);
    const double c = full - DeltaTDays(full) + BEIJING_OFFSET;
    ASSERT_EQ(FloorInt(TermHigh(w) + 0.5), FloorInt(c + 0.5)) << "term " << k;
  }
  for (int k = -120; k < 620; ++k) {
    const double w = k * PI2;
    const double full = 36525 * NewMoonTime(w);
    const double c = full - DeltaTDays(full) + BEIJING_OFFSET;
    ASSERT_EQ(FloorInt(NewMoonHigh(w) + 0.5), FloorInt(c + 0.5)) << "lunation " << k;
  }
}

TEST(TermOrNewMoonDay, ModernDaysFromAnyNearbyCount) {
  for (int d = 9150; d <= 9170; ++d) {
    EXPECT_EQ(TermOrNewMoonDayWith(d, EventKind::kNewMoon, ""), 9160) << d;  // 2025-01-29
  }
  for (int d = 9481; d <= 9491; ++d) {
    EXPECT_EQ(TermOrNewMoonDayWith(d, EventKind::kTerm, ""), 9486) << d;  // 2025-12-21
  }
}

int JdOf(int y, int m, int d) { return FloorInt(JulianDayOf(y, m, d) + 0.5); }

TEST(TermOrNewMoonDay, MeanEra) {
  const double j2000 = J2000;
  // The one mean new moon the calendar of -103 moved a day later.
  EXPECT_EQ(TermOrNewMoonDayWith(1683460 - j2000, EventKind::kNewMoon, "") + j2000, 1683461);
  EXPECT_EQ(JdOf(-103, 1, 24), 1683461);
  EXPECT_EQ(TermOrNewMoonDayWith(JdOf(500, 6, 1) - j2000, EventKind::kNewMoon, "") + j2000, 1903847);
  EXPECT_EQ(JdOf(500, 6, 13), 1903847);
  EXPECT_EQ(TermOrNewMoonDayWith(JdOf(1000, 3, 20) - j2000, EventKind::kTerm, "") + j2000, 2086384);
  EXPECT_EQ(JdOf(1000, 3, 17), 2086384);
}

TEST(TermOrNewMoonDay, EraBoundsBelongToTheLaterEra) {
  const double j2000 = J2000;
  const struct {
    EventKind kind;
    double bound;
    CalendarEra below, at;
  } cases[] = {
      {EventKind::kTerm, 1640643.479938, CalendarEra::kComputedEarly, CalendarEra::kMean},
      {EventKind::kTerm, 2322140.76, CalendarEra::kMean, CalendarEra::kCorrected},
      {EventKind::kTerm, 2436935, CalendarEra::kCorrected, CalendarEra::kComputed},
      {EventKind::kNewMoon, 1457684.231017, CalendarEra::kComputedEarly, CalendarEra::kMean},
      {EventKind::kNewMoon, 1947154, CalendarEra::kMean, CalendarEra::kCorrected},
      {EventKind::kNewMoon, 2436935, CalendarEra::kCorrected, CalendarEra::kComputed},
  };
  for (const auto& c : cases) {
    const double d = c.bound - j2000;
    EXPECT_EQ(EraOf(d, c.kind), c.at) << c.bound;
    EXPECT_EQ(EraOf(d - 1e-6, c.kind), c.below) << c.bound;
  }
}

TEST(TermOrNewMoonDay, CorrectionsMoveTheDay) {
  // A day in the corrected new-moon era: lunation index i from the era start.
  const double d = 1960000 - J2000;
  const long i = FloorInt((d + J2000 - (1947168 - 14)) / 29.5306);
  const int plain = TermOrNewMoonDayWith(d, EventKind::kNewMoon, "");
  std::string later(i + 1, '0'), earlier(i + 1, '0');
  later[i] = '1';
  earlier[i] = '2';
  EXPECT_EQ(TermOrNewMoonDayWith(d, EventKind::kNewMoon, later), plain + 1);
  EXPECT_EQ(TermOrNewMoonDayWith(d, EventKind::kNewMoon, earlier), plain - 1);
  // A character for another lunation leaves this one alone.
  std::string other(i + 2, '0');
  other[i + 1] = '1';
  EXPECT_EQ(TermOrNewMoonDayWith(d, EventKind::kNewMoon, other), plain);
}

}  // namespace
}  // namespace kesu::astro
