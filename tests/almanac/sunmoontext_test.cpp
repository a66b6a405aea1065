#include "almanac/sunmoontext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "almanac/kesus.h"

namespace kesu::almanac {
namespace {

SunMoonFacts Facts() {
  SunMoonFacts f;
  f.placeName = "北京";
  f.longitude = 116.4f;
  f.latitude = 39.9f;
  f.date = DateTimeRec{2025, 6, 21, 12, 0};
  const int times[10] = {446, 1946, 413, 2019, 332, 2101, 243, 2149, 105, 1508};
  for (int i = 0; i < 10; ++i) f.times[i] = times[i];
  f.illumination = 0.241;
  return f;
}

TEST(SunMoonText, WholeText) {
  EXPECT_EQ(SunMoonText(Facts()),
            "北京，经度116:24，纬度39:54。\r\n"
            "2025-6-21日月出没：\r\n"
            "-------------------------------------\r\n"
            "日出 4:46，日落 19:46，(昼62％-夜38％)\r\n\r\n"
            "民用晨光始 4:13，民用昏影终 20:19，(昼67％-夜33％)\r\n\r\n"
            "航海晨光始 3:32，航海昏影终 21:01，(昼72％-夜28％)\r\n\r\n"
            "天文晨光始 2:43，天文昏影终 21:49，(昼79％-夜21％)\r\n\r\n"
            "月出 1:05，月落 15:08，月面照亮 24.1％\r\n"
            "-------------------------------------\r\n"
            "提示：以上显示的是北京时间。\r\n");
}

TEST(SunMoonText, FivePastMidnightKeepsTwoMinuteDigits) {
  SunMoonFacts f = Facts();
  f.times[8] = 5;
  f.times[0] = 1000;
  const std::string s = SunMoonText(f);
  EXPECT_NE(s.find("月出 0:05，"), std::string::npos) << s;
  EXPECT_NE(s.find("日出 10:00，"), std::string::npos) << s;
}

TEST(SunMoonText, YearsBeforeOurEraReadHistorically) {
  SunMoonFacts f = Facts();
  for (const auto& [astronomical, line] :
       {std::pair{0, "\r\n-1-6-21日月出没："}, std::pair{-99, "\r\n-100-6-21日月出没："},
        std::pair{1, "\r\n1-6-21日月出没："}}) {
    f.date.year = static_cast<int16_t>(astronomical);
    EXPECT_NE(SunMoonText(f).find(line), std::string::npos) << SunMoonText(f);
  }
}

TEST(SunMoonText, DuskAfterMidnightStillGivesAShare) {
  // Sunrise 9:56, sunset 4:48 of the same clock day (60° N, 10° E in June, UTC+8).
  EXPECT_EQ(DayShare(956, 448), 78);
  SunMoonFacts f = Facts();
  f.times[0] = 956;
  f.times[1] = 448;
  EXPECT_NE(SunMoonText(f).find("日出 9:56，日落 4:48，(昼78％-夜22％)\r\n"), std::string::npos);
  EXPECT_EQ(DayShare(600, 1800), 50);
  EXPECT_EQ(DayShare(0, 2359), 99);
  EXPECT_EQ(DayShare(1200, 1200), 0);
}

TEST(SunMoonText, MissingMoonriseStillShowsMoonset) {
  SunMoonFacts f = Facts();
  f.times[8] = -1;
  EXPECT_NE(SunMoonText(f).find("\r\n\r\n月出：无，月落 15:08，月面照亮"), std::string::npos);
  f.times[8] = 105;
  f.times[9] = -1;
  EXPECT_NE(SunMoonText(f).find("月出 1:05，月落：无，月面照亮"), std::string::npos);
}

TEST(SunMoonText, MissingSunTimesShowNoneAndNoShare) {
  SunMoonFacts f = Facts();
  f.times[6] = -1;
  f.times[7] = -1;
  f.times[4] = 0;
  f.times[5] = -1;
  const std::string s = SunMoonText(f);
  EXPECT_NE(s.find("\r\n天文晨光始：无，天文昏影终：无，\r\n\r\n月出"), std::string::npos) << s;
  EXPECT_NE(s.find("\r\n航海晨光始 0:00，航海昏影终：无，\r\n\r\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("-1"), std::string::npos);
  EXPECT_EQ(DayShare(-1, 1200), -1);
  EXPECT_EQ(DayShare(600, -1), -1);
}

TEST(SunMoonText, DegreesAndMinutes) {
  EXPECT_EQ(DegreesMinutes(120), "120:00");
  EXPECT_EQ(DegreesMinutes(116.4f), "116:24");
  EXPECT_EQ(DegreesMinutes(30.5f), "30:30");
  // West and south keep the sign in front of the degrees only.
  EXPECT_EQ(DegreesMinutes(-73.5f), "-73:30");
  EXPECT_EQ(DegreesMinutes(-0.5f), "-0:30");
}

TEST(SunMoonText, EveryDegreeAndMinuteShowsAsWritten) {
  // Places reach the window as single-precision degrees: each D:M must come
  // back as D:M (119:19 once showed as 119:18), west and south too.
  for (int d = 0; d <= 180; ++d) {
    for (int m = 0; m < 60; ++m) {
      char text[16];
      std::snprintf(text, sizeof text, "%d:%02d", d, m);
      const float value = static_cast<float>(d + m / 60.0);
      ASSERT_EQ(DegreesMinutes(value), text);
      if (value > 0) {
        ASSERT_EQ(DegreesMinutes(-value), std::string("-") + text);
      }
    }
  }
}

TEST(SunMoonText, ScaleNamesInTheHint) {
  SunMoonFacts f = Facts();
  f.scale = 1;
  EXPECT_NE(SunMoonText(f).find("提示：以上显示的是真太阳时。\r\n"), std::string::npos);
  f.scale = 2;
  EXPECT_NE(SunMoonText(f).find("提示：以上显示的是地方时。\r\n"), std::string::npos);
  f.scale = 7;
  EXPECT_NE(SunMoonText(f).find("提示：以上显示的是北京时间。\r\n"), std::string::npos);
}

class SunMoonOfAlmanac : public ::testing::Test {
 protected:
  CKesus k;

  void At(DateTimeRec date, float lon, float lat, const char* place) {
    k.request.moment = date;
    k.request.longitude = lon;
    k.request.latitude = lat;
    k.request.placeName = place;
    ASSERT_TRUE(k.SetMoment());
  }
};

int Minutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

TEST_F(SunMoonOfAlmanac, LocalMeanTimeAtNinetyEastIsTwoHoursEarlier) {
  At(DateTimeRec{2025, 3, 10, 12, 0}, 90, 30, "拉萨");
  const SunMoonFacts civil = SunMoonFactsOf(k, 0);
  const SunMoonFacts local = SunMoonFactsOf(k, 2);
  const SunMoonFacts solar = SunMoonFactsOf(k, 1);
  int compared = 0;
  for (int i = 0; i < 10; ++i) {
    if (civil.times[i] < 0) continue;
    ASSERT_GE(local.times[i], 0) << i;
    // Two hours, give or take the rounding to the minute, across midnight too.
    const int d = (Minutes(civil.times[i]) - Minutes(local.times[i]) + 1440) % 1440;
    EXPECT_NEAR(d, 120, 1) << i;
    // True solar time differs from local mean time by the equation of time.
    const int e = (Minutes(solar.times[i]) - Minutes(local.times[i]) + 1440 + 720) % 1440 - 720;
    EXPECT_LE(std::abs(e), 17) << i;
    ++compared;
  }
  EXPECT_GE(compared, 9);
  EXPECT_EQ(civil.placeName, "拉萨");
  EXPECT_EQ(civil.date, (DateTimeRec{2025, 3, 10, 12, 0}));
  const std::string text = SunMoonText(k, 2);
  EXPECT_EQ(text.rfind("提示：以上显示的是地方时。\r\n"),
            text.size() - std::string("提示：以上显示的是地方时。\r\n").size());
  EXPECT_EQ(text.find("拉萨，经度90:00，纬度30:00。\r\n2025-3-10日月出没：\r\n"), 0u);
}

TEST_F(SunMoonOfAlmanac, NightWithoutMoonrise) {
  At(DateTimeRec{2025, 1, 21, 12, 0}, 116.4f, 39.9f, "北京");
  const std::string text = SunMoonText(k, 0);
  EXPECT_NE(text.find("月出：无，月落 10:57，"), std::string::npos) << text;
  EXPECT_NE(text.find("日出 7:31，日落 17:20，(昼"), std::string::npos) << text;
}

TEST_F(SunMoonOfAlmanac, DuskAfterMidnightAtSixtyNorth) {
  At(DateTimeRec{2025, 6, 21, 12, 0}, 10, 60, "奥斯陆");
  const SunMoonFacts f = SunMoonFactsOf(k, 0);
  ASSERT_GT(f.times[0], f.times[1]);  // the sunset falls in the early hours
  const int share = DayShare(f.times[0], f.times[1]);
  EXPECT_GT(share, 50);
  EXPECT_LT(share, 100);
  // The Sun does not sink to 18° below the horizon that night.
  EXPECT_NE(SunMoonText(k, 0).find("天文晨光始：无，天文昏影终：无，\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kesu::almanac
