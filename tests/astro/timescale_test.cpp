#include "astro/timescale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"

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

// Decimal year of a civil date as the engine counts it (2000.0 = J2000).
double YearOf(int y, int m, int d) { return 2000 + (JulianDayOf(y, m, d) - J2000) / 365.2425; }

TEST(DeltaT, ValuesOfTheSourcesAndTheParabola) {
  const struct {
    const char* what;
    double year, seconds, tolerance;
  } cases[] = {
      // The reconstruction's splines at their knots (a0 of the segment).
      {"spline -720", -720, 20371.848, 1e-9},
      {"spline 1000", 1000, 1650.393, 1e-9},
      {"spline 1800", 1800, 18.367, 1e-9},
      {"spline 1900", 1900, -1.977, 1e-9},
      // Measured values, first of the month.
      {"observed 1973-02", YearOf(1973, 2, 1), 43.4724, 1e-9},
      {"observed 2000-01", YearOf(2000, 1, 1), 63.8285, 1e-9},
      {"observed 2015-07", YearOf(2015, 7, 1), 67.8606, 1e-9},
      {"observed 2023-09", YearOf(2023, 9, 1), 69.0878, 1e-9},
      // Level after the last measurement, bending slowly upwards.
      {"2024", 2024, 69.09, 0.01},
      // The long-term parabola -320 + 32.5 ((y - 1825) / 100)^2, from 2500 on and before -1520.
      {"parabola 2500", 2500, 1160.78125, 1e-6},
      {"parabola 3000", 3000, 4167.03125, 1e-6},
      {"parabola -3000", -3000, 75342.03125, 1e-6},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, c.tolerance) << c.what;
  }
  EXPECT_DOUBLE_EQ(DeltaTDays(0), DeltaTSeconds(2000) / 86400);
}

TEST(DeltaT, JoinsKeepValueAndSlope) {
  // Where parabola, reconstruction, measurements and the future curve meet.
  const double joins[] = {-1520, -720, 1971, YearOf(1973, 2, 1), YearOf(2023, 9, 1), 2500};
  const double h = 1e-4;
  for (const double y : joins) {
    const double left = DeltaTSeconds(y - h), right = DeltaTSeconds(y + h);
    EXPECT_NEAR(left, right, 1e-3 + 1e-4 * std::fabs(right)) << y;
    const double slopeLeft = (DeltaTSeconds(y - h) - DeltaTSeconds(y - 3 * h)) / (2 * h);
    const double slopeRight = (DeltaTSeconds(y + 3 * h) - DeltaTSeconds(y + h)) / (2 * h);
    EXPECT_NEAR(slopeLeft, slopeRight, 0.01 + 1e-3 * std::fabs(slopeRight)) << y;
  }
  // The future curve neither dips below today's value nor falls once it rises.
  double last = DeltaTSeconds(2024);
  for (double y = 2024; y <= 2600; y += 0.5) {
    const double v = DeltaTSeconds(y);
    ASSERT_GT(v, 68.9) << y;
    if (y > 2030) ASSERT_GE(v, last) << y;
    last = v;
  }
}

TEST(DeltaT, UncertaintyByEpoch) {
  const struct {
    double year, sigma, tolerance;
  } cases[] = {
      {-500, 430.592, 1e-3},                    // 0.8 ((y - 1820) / 100)^2
      {1000, 53.792, 1e-3},  {1500, 20, 1e-9},  // the decade fluctuations' floor
      {1700, 5, 1e-9},       {1800, 1, 1e-9},  {1950, 0.1, 1e-9}, {2020, 0.1, 1e-9},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DeltaTUncertaintySeconds(c.year), c.sigma, c.tolerance) << c.year;
  }
  // After the last measurement it only grows: seconds within a few years,
  // about a quarter of a minute by 2057, minutes by 2200.
  EXPECT_LT(DeltaTUncertaintySeconds(2025), 1.5);
  EXPECT_NEAR(DeltaTUncertaintySeconds(2057), 17, 1);
  EXPECT_GT(DeltaTUncertaintySeconds(2200), 90);
  double last = DeltaTUncertaintySeconds(2023.5);
  for (double y = 2023.5; y < 3000; y += 1) {
    const double s = DeltaTUncertaintySeconds(y);
    ASSERT_GE(s, last) << y;
    last = s;
  }
  // No step where one estimate hands over to the next.
  for (const double y : {1300.0, 1600.0, 1900.0, YearOf(2023, 9, 1)}) {
    EXPECT_NEAR(DeltaTUncertaintySeconds(y - 1e-6), DeltaTUncertaintySeconds(y + 1e-6), 1e-3) << y;
  }
}

TEST(TimeScales, CivilAndTTConvertBothWays) {
  // TT is ahead of civil-minus-8-hours by Delta T.
  const double civil = JulianDayOf(2000, 1, 1.5);
  const double t = TTCenturiesOfCivil(civil);
  const double u = -1.0 / 3;
  EXPECT_NEAR(t * 36525, u + DeltaTDays(u), 1e-12);
  EXPECT_NEAR(DeltaTDays(u) * 86400, 63.83, 0.01);  // measured on 2000-01-01
  EXPECT_NEAR(CivilJulianDayOfTT(t), civil, 1e-8);
}

TEST(SiderealTime, GreenwichAtJ2000) {
  // 18h 41m 50.55s at 2000-01-01 12:00 UT.
  const double gst = GreenwichSiderealTime(0, 0);
  EXPECT_NEAR(std::fmod(gst, 2 * 3.14159265) * 12 / 3.14159265, 18.697375, 2e-5);
}

}  // namespace
}  // namespace kesu::astro
