#include "platform/systime.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

// Setting the clock and the zone is not tried here: the tests may run with the
// rights to do it.

namespace kesu::platform {
namespace {

// Runs the test in a time zone given as a POSIX TZ value (no zone files needed)
// and puts the old one back.
class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("TZ")) saved_ = v;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void Use(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(ZoneTest, BiasOfUtc8IsMinus480) {
  Use("CST-8");
  EXPECT_EQ(TimeZoneBiasMinutes(), -480);
}

TEST_F(ZoneTest, BiasOfUtcIsZero) {
  Use("UTC0");
  EXPECT_EQ(TimeZoneBiasMinutes(), 0);
}

TEST_F(ZoneTest, BiasIsOfStandardTime) {
  // New York in summer is UTC-4; its bias stays that of standard time, as on Windows.
  Use("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(TimeZoneBiasMinutes(), 300);
  Use("IST-5:30");
  EXPECT_EQ(TimeZoneBiasMinutes(), -330);
}

TEST_F(ZoneTest, LocalWallSecondsFollowTheZone) {
  Use("CST-8");
  const std::int64_t beijing = LocalWallSeconds();
  const std::int64_t utc = std::time(nullptr);
  EXPECT_NEAR(static_cast<double>(beijing - utc), 8 * 3600, 2);
  Use("UTC0");
  EXPECT_NEAR(static_cast<double>(LocalWallSeconds() - std::time(nullptr)), 0, 2);
}

TEST(FormatWallSeconds, DateAndTime) {
  EXPECT_EQ(FormatWallSeconds(0), "1970-01-01 00:00:00");
  EXPECT_EQ(FormatWallSeconds(1735689600 + 8 * 3600), "2025-01-01 08:00:00");
  EXPECT_EQ(FormatWallSeconds(1735689600 - 1), "2024-12-31 23:59:59");
  EXPECT_EQ(FormatWallSeconds(951782400), "2000-02-29 00:00:00");
  EXPECT_EQ(FormatWallSeconds(-1), "1969-12-31 23:59:59");
  EXPECT_EQ(FormatWallSeconds(-2208988800LL), "1900-01-01 00:00:00");
  EXPECT_EQ(FormatWallSeconds(4102444800LL), "2100-01-01 00:00:00");
}

TEST(InternetConnected, Answers) {
  // The answer depends on the machine; it must come, and twice the same.
  EXPECT_EQ(InternetConnected(), InternetConnected());
}

}  // namespace
}  // namespace kesu::platform
