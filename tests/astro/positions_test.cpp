#include "astro/positions.h"

#include <gtest/gtest.h>

#include "astro/constants.h"
#include "astro/series_data.h"
#include "astro/timescale.h"

namespace kesu::astro {
namespace {

TEST(Angles, Reductions) {
  EXPECT_DOUBLE_EQ(NormalizeAngle(-0.1), PI2 - 0.1);
  EXPECT_DOUBLE_EQ(NormalizeAngle(PI2), 0);
  EXPECT_DOUBLE_EQ(NormalizeSigned(PI), PI);
  EXPECT_DOUBLE_EQ(NormalizeSigned(-PI), PI);
  EXPECT_DOUBLE_EQ(SignedRemainder(1.5, 1), 0.5);
  EXPECT_DOUBLE_EQ(SignedRemainder(1.75, 1), -0.25);
  EXPECT_DOUBLE_EQ(SignedRemainder(2.25, 1), 0.25);
}

TEST(Obliquity, AtJ2000) { EXPECT_DOUBLE_EQ(Obliquity(0) * ARCSEC_PER_RAD, 84381.406); }

TEST(SeriesTables, CountsAndOrder) {
  const int earth[] = {372, 228, 120, 16, 8, 5};
  for (int k = 0; k < kEarthBlockCount; ++k) {
    EXPECT_EQ((kEarthBlocks[k].end - kEarthBlocks[k].first) / 3, earth[k]) << "L" << k;
    for (int v = kEarthBlocks[k].first + 3; v < kEarthBlocks[k].end; v += 3) {
      ASSERT_LE(kEarthLongitude[v], kEarthLongitude[v - 3]) << "L" << k << " not by amplitude";
    }
  }
  const int moon[3][4] = {{442, 149, 34, 2}, {206, 45, 12, 0}, {221, 52, 12, 0}};
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ((kMoonBlocks[c][k].end - kMoonBlocks[c][k].first) / 6, moon[c][k]);
      for (int v = kMoonBlocks[c][k].first + 6; v < kMoonBlocks[c][k].end; v += 6) {
        ASSERT_LE(kMoonTerms[v], kMoonTerms[v - 6]);
      }
    }
  }
}

TEST(Nutation, IauModelValues) {
  // Delta psi of the IAU 2000B model (ERFA nut00b) at J2000, 2025 and 1850, in
  // arcseconds; the full IAU 2000A values lie within 0.002" of them.
  const struct {
    double t, arcsec;
  } cases[] = {{0, -13.931663888969783}, {0.25, 0.1596239968233671}, {-1.5, -9.099666828413767}};
  for (const auto& c : cases) {
    // The engine turns arcseconds into radians by its own pi (3.14159265), also
    // in the arguments: a few 1e-5" here, nothing a second of time notices.
    EXPECT_NEAR(NutationLongitude(c.t) * 648000 / 3.14159265358979323846, c.arcsec, 2e-5) << c.t;
  }
}

TEST(Series, ValuesAtJ2000) {
  EXPECT_NEAR(NormalizeAngle(SunApparentLongitude(0, -1)), 4.89335, 5e-6);
  EXPECT_NEAR(EarthLongitude(0, -1), 1.75192, 5e-6);
  EXPECT_NEAR(NormalizeAngle(MoonSeries(kMoonLongitude, 0, -1)), 3.89765, 5e-6);
  EXPECT_NEAR(MoonSeries(kMoonLatitude, 0, -1), 0.09025, 5e-6);
  EXPECT_NEAR(MoonSeries(kMoonDistance, 0, -1), 402448.7, 0.05);
}

TEST(Series, AccuracyArgumentSelectsTerms) {
  // n = 0 uses no L0 term but one term of each higher block: at t = 0 only L0
  // counts (tau^0), so the result is just the constant correction.
  EXPECT_NEAR(EarthLongitude(0, 0), -0.0728 / ARCSEC_PER_RAD, 1e-15);
  // n = 1 is the L0 constant term alone at t = 0.
  EXPECT_NEAR(EarthLongitude(0, 1), 1.7534704567 - 0.0728 / ARCSEC_PER_RAD, 1e-12);
  // Beyond the block's size every term is used.
  const double t = 0.25;
  EXPECT_DOUBLE_EQ(EarthLongitude(t, 372), EarthLongitude(t, -1));
  // The full sum keeps more terms than the shares of the partial sums are
  // measured by; the partial sums of rise, set and the fast solvers stay.
  EXPECT_NE(EarthLongitude(t, 186), EarthLongitude(t, -1));
  EXPECT_DOUBLE_EQ(EarthLongitude(t, 10), 158.83481675937233);
  EXPECT_DOUBLE_EQ(EarthLongitude(t, 60), 158.834799071552);
  EXPECT_DOUBLE_EQ(EarthLongitude(-3.5, 50), -2197.4077834662598);
  EXPECT_DOUBLE_EQ(EarthLongitude(t, 5000), EarthLongitude(t, -1));
  EXPECT_DOUBLE_EQ(MoonSeries(kMoonLongitude, t, 442), MoonSeries(kMoonLongitude, t, -1));
  // Fewer terms, different (less accurate) values.
  EXPECT_NE(EarthLongitude(t, 10), EarthLongitude(t, -1));
  EXPECT_NEAR(EarthLongitude(t, 10), EarthLongitude(t, -1), 2e-5);
  EXPECT_NEAR(MoonSeries(kMoonLongitude, t, 20), MoonSeries(kMoonLongitude, t, -1), 3e-4);
}

TEST(EquationOfTime, FebruaryMinimumAndNovemberMaximum) {
  // t as for a civil moment (UTC+8) at 12:00.
  const auto eot = [](int y, int m, int d) {
    const double u = JulianDayOf(y, m, d + 0.5) - BEIJING_OFFSET - J2000;
    return 86400 * EquationOfTimeDays((u + DeltaTDays(u)) / 36525);
  };
  EXPECT_NEAR(eot(2000, 2, 11), -854, 1);
  EXPECT_NEAR(eot(2000, 11, 3), 986, 1);
}

TEST(Equatorial, EquinoxPointAndSolstice) {
  const double eps = Obliquity(0);
  const SphericalPoint q = EclipticToEquatorial({PI / 2, 0, 1}, eps);
  EXPECT_NEAR(q.lon, PI / 2, 1e-9);  // atan2 knows the true pi, the engine's is shorter
  EXPECT_NEAR(q.lat, eps, 1e-12);
  EXPECT_DOUBLE_EQ(q.dist, 1);
}

}  // namespace
}  // namespace kesu::astro
