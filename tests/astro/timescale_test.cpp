#include "astro/timescale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kesu::astro {
namespace {

struct JdCase {
  int y, m;
  double d;
  double jd;
  int backY, backM, backD;  // what CalendarOfJulianDay gives back
};

TEST(JulianDay, KnownDatesAndBack) {
  const JdCase cases[] = {
      {2000, 1, 1.5, 2451545.0, 2000, 1, 1},
      {1582, 10, 15, 2299160.5, 1582, 10, 15},
      {1582, 10, 4, 2299159.5, 1582, 10, 4},
      // A day of the reform gap reads as a Julian date: the same day as the 15th.
      {1582, 10, 5, 2299160.5, 1582, 10, 15},
      {-4712, 1, 1.5, 0.0, -4712, 1, 1},
      {0, 1, 1, 1721057.5, 0, 1, 1},
      {1, 1, 1, 1721423.5, 1, 1, 1},
      {9999, 12, 31, 5373483.5, 9999, 12, 31},
  };
  for (const JdCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    EXPECT_DOUBLE_EQ(JulianDayOf(c.y, c.m, c.d), c.jd);
    const CalendarTime t = CalendarOfJulianDay(c.jd);
    EXPECT_EQ(t.year, c.backY);
    EXPECT_EQ(t.month, c.backM);
    EXPECT_EQ(t.day, c.backD);
  }
}

TEST(JulianDay, JulianLeapYearsRunBackWithoutLimit) {
  // Years 0, -4, -8 ... are leap years; -1 is not.
  EXPECT_DOUBLE_EQ(JulianDayOf(0, 3, 1) - JulianDayOf(0, 2, 28), 2);
  EXPECT_DOUBLE_EQ(JulianDayOf(-4, 3, 1) - JulianDayOf(-4, 2, 28), 2);
  EXPECT_DOUBLE_EQ(JulianDayOf(-1, 3, 1) - JulianDayOf(-1, 2, 28), 1);
  EXPECT_DOUBLE_EQ(JulianDayOf(1900, 3, 1) - JulianDayOf(1900, 2, 28), 1);
}

TEST(JulianDay, NegativeJulianDaysUseATrueFloor) {
  // Before -4712-01-01 12:00 the Julian day is negative.
  const double jd = JulianDayOf(-4713, 6, 15.25);
  ASSERT_LT(jd, 0);
  const CalendarTime t = CalendarOfJulianDay(jd);
  EXPECT_EQ(t.year, -4713);
  EXPECT_EQ(t.month, 6);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 6);
  EXPECT_EQ(FloorInt(-0.5), -1);
  EXPECT_EQ(FloorInt(-2.0), -2);
}

TEST(JulianDay, EveryDayRoundTripsAcrossTheRange) {
  // Every 37th day from -4712 to 9999 comes back as itself, and consecutive
  // Julian days give consecutive dates across the reform.
  for (double jd = 0.5; jd < 5373484; jd += 37) {
    const CalendarTime t = CalendarOfJulianDay(jd);
    ASSERT_DOUBLE_EQ(JulianDayOf(t.year, t.month, t.day), jd) << jd;
  }
  const CalendarTime before = CalendarOfJulianDay(2299159.5);
  const CalendarTime after = CalendarOfJulianDay(2299160.5);
  EXPECT_EQ(before.day, 4);
  EXPECT_EQ(after.day, 15);
}

TEST(ToDateTimeRec, RoundsToTheMinuteAndCarries) {
  const double midnight = JulianDayOf(2024, 12, 31) + 1;  // 2025-01-01 00:00
  // Seconds are truncated first, so 23:59:31.5 counts as 31 and 23:59:30.5 as 30.
  const DateTimeRec up = ToDateTimeRec(midnight - 28.5 / 86400);
  EXPECT_EQ(up, (DateTimeRec{2025, 1, 1, 0, 0}));
  const DateTimeRec down = ToDateTimeRec(midnight - 29.5 / 86400);
  EXPECT_EQ(down, (DateTimeRec{2024, 12, 31, 23, 59}));
  // The carry runs through the month and the year.
  EXPECT_EQ(ToDateTimeRec(JulianDayOf(2025, 2, 28) + 1 - 28.5 / 86400), (DateTimeRec{2025, 3, 1, 0, 0}));
}

TEST(DeltaT, TableParabolaAndJoin) {
  const struct {
    double year, seconds, tolerance;
  } cases[] = {
      {2000, 63.87, 1e-9}, {2005, 64.7, 1e-9}, {2010, 66.7, 1e-9},    {2015, 69.0, 1e-12},     {2115, 249.7775, 1e-9},
      {1600, 120.0, 1e-9}, {1900, -2.3, 1e-9}, {-500, 17201.0, 1e-9}, {-4000, 108371.7, 1e-9}, {-5000, 148819.7, 0.05},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, c.tolerance) << c.year;
  }
  // No jump where the joined stretch meets the plain parabola.
  EXPECT_NEAR(DeltaTSeconds(2115 - 1e-9), DeltaTSeconds(2115 + 1e-9), 1e-6);
  EXPECT_DOUBLE_EQ(DeltaTDays(0), DeltaTSeconds(2000) / 86400);
}

TEST(TimeScales, CivilAndTTConvertBothWays) {
  // TT is ahead of civil-minus-8-hours by Delta T.
  const double civil = JulianDayOf(2000, 1, 1.5);
  const double t = TTCenturiesOfCivil(civil);
  const double u = -1.0 / 3;
  EXPECT_NEAR(t * 36525, u + DeltaTDays(u), 1e-12);
  EXPECT_NEAR(DeltaTDays(u) * 86400, 64.5, 0.01);  // the 1980 row, just before 2000
  EXPECT_NEAR(CivilJulianDayOfTT(t), civil, 1e-8);
}

TEST(SiderealTime, GreenwichAtJ2000) {
  // 18h 41m 50.55s at 2000-01-01 12:00 UT.
  const double gst = GreenwichSiderealTime(0, 0);
  EXPECT_NEAR(std::fmod(gst, 2 * 3.14159265) * 12 / 3.14159265, 18.697375, 2e-5);
}

}  // namespace
}  // namespace kesu::astro
