#include "almanac/clocktime.h"

#include <gtest/gtest.h>

#include <string>

#include "almanac/almanacday.h"
#include "almanac/zonecities.h"
#include "calendar/moment_text.h"

namespace kesu::almanac {
namespace {

DateTimeRec At(const char* text) { return *calendar::ParseMoment(text).value; }

// The hour pillar of the day page ("乙巳") for a clock time at a zone.
std::string HourPillar(const char* zone, const char* clock, ClockFold fold) {
  MomentRequest r;
  r.moment = At(clock);
  r.longitude = 116.4f;
  r.latitude = 39.9f;
  r.placeName = "北京市北京";
  r.clockZone = zone;
  r.clockFold = static_cast<uint8_t>(fold);
  const AlmanacDay day = ComputeAlmanacDay(r, DaySettings{});
  if (!day.valid) return day.message;
  const std::string& text = day.Text(platform::DayTarget::stxtganzhi);
  const size_t end = text.find("时\r\n");
  return end == std::string::npos || end < 6 ? text : text.substr(end - 6, 6);
}

// Births in the hour after the clocks changed, checked by hand: the Beijing
// time is the clock less the summer hour; the day's stem from the day count
// (1949-10-01 was 甲子), the hour's stem from the day's by 五鼠遁, and from
// 23:00 the next day's.
TEST(ClockTime, HourPillarsAfterTheClocksChanged) {
  const auto F = ClockFold::First, S = ClockFold::Second;
  const struct {
    const char* zone;
    const char* clock;
    ClockFold fold;
    const char* hour;
  } cases[] = {
      {"Asia/Shanghai", "1988-07-01 11:30", F, "乙巳"},  // 10:30 Beijing, not 丙午
      {"Asia/Shanghai", "1919-04-13 01:30", F, "丙子"},
      {"Asia/Shanghai", "1919-09-30 23:30", F, "丁亥"},  // 22:30
      {"Asia/Shanghai", "1919-09-30 23:30", S, "戊子"},  // 23:30: the next day's 子
      {"Asia/Shanghai", "1940-06-01 01:30", F, "丙子"},
      {"Asia/Shanghai", "1940-10-12 23:30", F, "癸亥"},
      {"Asia/Shanghai", "1940-10-12 23:30", S, "甲子"},
      {"Asia/Shanghai", "1986-05-04 03:30", F, "癸丑"},
      {"Asia/Shanghai", "1986-09-14 01:30", F, "戊子"},
      {"Asia/Shanghai", "1986-09-14 01:30", S, "己丑"},
      {"Asia/Shanghai", "1987-04-12 03:30", F, "己丑"},
      {"Asia/Shanghai", "1987-09-13 01:30", F, "丙子"},
      {"Asia/Shanghai", "1987-09-13 01:30", S, "丁丑"},
      {"Asia/Shanghai", "1988-04-17 03:30", F, "辛丑"},
      {"Asia/Shanghai", "1988-09-11 01:30", F, "甲子"},
      {"Asia/Shanghai", "1988-09-11 01:30", S, "乙丑"},
      {"Asia/Shanghai", "1989-04-16 03:30", F, "己丑"},
      {"Asia/Shanghai", "1989-09-17 01:30", F, "丙子"},
      {"Asia/Shanghai", "1989-09-17 01:30", S, "丁丑"},
      {"Asia/Shanghai", "1990-04-15 03:30", F, "丁丑"},
      {"Asia/Shanghai", "1990-09-16 01:30", F, "甲子"},
      {"Asia/Shanghai", "1990-09-16 01:30", S, "乙丑"},
      {"Asia/Shanghai", "1991-04-14 03:30", F, "乙丑"},
      {"Asia/Shanghai", "1991-09-15 01:30", F, "壬子"},
      {"Asia/Shanghai", "1991-09-15 01:30", S, "癸丑"},
      {"Asia/Hong_Kong", "1970-04-19 05:00", F, "丙寅"},  // forward at 03:30
      {"Asia/Hong_Kong", "1970-10-18 03:00", F, "己丑"},
      {"Asia/Hong_Kong", "1970-10-18 03:00", S, "庚寅"},
      {"Asia/Macau", "1979-05-13 05:00", F, "戊寅"},
      {"Asia/Macau", "1979-10-21 03:00", F, "己丑"},
      {"Asia/Macau", "1979-10-21 03:00", S, "庚寅"},
      {"Asia/Taipei", "1974-04-01 01:30", F, "庚子"},
      {"Asia/Taipei", "1974-09-30 23:30", F, "乙亥"},
      {"Asia/Taipei", "1974-09-30 23:30", S, "丙子"},
      {"Asia/Taipei", "1979-07-01 01:30", F, "甲子"},
      {"Asia/Taipei", "1979-09-30 23:30", F, "丁亥"},
      {"Asia/Taipei", "1979-09-30 23:30", S, "戊子"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.clock);
    EXPECT_EQ(HourPillar(c.zone, c.clock, c.fold), c.hour);
  }
}

TEST(ClockTime, SkippedAndRepeatedTimesAreRefusedWithTheirReason) {
  const ClockConversion skipped = ConvertClockTime("Asia/Shanghai", At("1988-04-17 02:30"), 116.4, ClockFold::First);
  EXPECT_FALSE(skipped.valid);
  EXPECT_FALSE(skipped.repeated);
  EXPECT_EQ(
      skipped.message,
      "钟表时间 1988-04-17 02:30 在 Asia/Shanghai 不存在：那时时钟从 UTC+8 拨快到 UTC+9（夏令时开始），跳过了这段时间");

  const ClockConversion repeated = ConvertClockTime("Asia/Shanghai", At("1988-09-11 01:30"), 116.4);
  EXPECT_FALSE(repeated.valid);
  EXPECT_TRUE(repeated.repeated);
  EXPECT_EQ(repeated.message,
            "钟表时间 1988-09-11 01:30 在 Asia/Shanghai 出现过两次（时钟从 UTC+9 拨回 UTC+8）："
            "第一次是北京时间 1988-09-11 00:30，第二次是北京时间 1988-09-11 01:30");
  EXPECT_EQ(repeated.beijingFirst, At("1988-09-11 00:30"));
  EXPECT_EQ(repeated.beijingSecond, At("1988-09-11 01:30"));

  // The almanac refuses them as well, with the same words.
  MomentRequest r;
  r.moment = At("1988-04-17 02:30");
  r.clockZone = kBeijingZone;
  const AlmanacDay day = ComputeAlmanacDay(r, DaySettings{});
  EXPECT_FALSE(day.valid);
  EXPECT_EQ(day.message, skipped.message);

  const ClockConversion unknown = ConvertClockTime("Nowhere/City", At("1988-07-01 11:30"), 116.4);
  EXPECT_FALSE(unknown.valid);
  EXPECT_NE(unknown.message.find("Nowhere/City"), std::string::npos);
}

// Places abroad across their changes of summer time, and the line the page shows.
TEST(ClockTime, PlacesAbroadAcrossTheirChanges) {
  const struct {
    const char* zone;
    const char* clock;
    ClockFold fold;
    bool valid;
    const char* beijing;
    const char* line;
  } cases[] = {
      {"America/New_York", "1988-04-03 01:30", ClockFold::Ask, true, "1988-04-03 14:30",
       "钟表时间 1988-04-03 01:30（America/New_York UTC-5）→ 北京时间 14:30"},
      {"America/New_York", "1988-04-03 02:30", ClockFold::First, false, "", ""},
      {"America/New_York", "1988-04-03 03:30", ClockFold::Ask, true, "1988-04-03 15:30",
       "钟表时间 1988-04-03 03:30（America/New_York 夏令时 UTC-4）→ 北京时间 15:30"},
      {"America/New_York", "1988-10-30 01:30", ClockFold::First, true, "1988-10-30 13:30", nullptr},
      {"America/New_York", "1988-10-30 01:30", ClockFold::Second, true, "1988-10-30 14:30", nullptr},
      {"America/New_York", "1988-10-30 20:00", ClockFold::Ask, true, "1988-10-31 09:00",
       "钟表时间 1988-10-30 20:00（America/New_York UTC-5）→ 北京时间 1988-10-31 09:00"},
      {"Europe/London", "1988-03-27 00:30", ClockFold::Ask, true, "1988-03-27 08:30", nullptr},
      {"Europe/London", "1988-03-27 01:30", ClockFold::First, false, "", ""},
      {"Europe/London", "1988-03-27 02:30", ClockFold::Ask, true, "1988-03-27 09:30", nullptr},
      {"Europe/London", "1988-10-23 01:30", ClockFold::First, true, "1988-10-23 08:30", nullptr},
      {"Europe/London", "1988-10-23 01:30", ClockFold::Second, true, "1988-10-23 09:30", nullptr},
      // Malaysia moved from UTC+7:30 to Singapore's UTC+8 at the start of 1982.
      {"Asia/Kuala_Lumpur", "1970-07-01 12:00", ClockFold::Ask, true, "1970-07-01 12:30",
       "钟表时间 1970-07-01 12:00（Asia/Kuala_Lumpur UTC+7:30）→ 北京时间 12:30"},
      {"Asia/Kuala_Lumpur", "1981-12-31 23:50", ClockFold::First, false, "", ""},
      {"Asia/Kuala_Lumpur", "1982-01-01 00:15", ClockFold::Ask, true, "1982-01-01 00:15",
       "钟表时间 1982-01-01 00:15（Asia/Kuala_Lumpur）→ 北京时间 00:15"},
      {"Asia/Shanghai", "1988-07-01 11:30", ClockFold::Ask, true, "1988-07-01 10:30",
       "钟表时间 1988-07-01 11:30（夏令时）→ 北京时间 10:30"},
      {"Asia/Shanghai", "1988-01-15 09:00", ClockFold::Ask, true, "1988-01-15 09:00",
       "钟表时间 1988-01-15 09:00 → 北京时间 09:00"},
      {"Asia/Hong_Kong", "1970-07-01 12:00", ClockFold::Ask, true, "1970-07-01 11:00",
       "钟表时间 1970-07-01 12:00（Asia/Hong_Kong 夏令时）→ 北京时间 11:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.clock);
    const ClockConversion k = ConvertClockTime(c.zone, At(c.clock), 0, c.fold);
    EXPECT_EQ(k.valid, c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(calendar::FormatDateTime(k.beijing), c.beijing);
    if (c.line != nullptr) EXPECT_EQ(k.Line(), c.line);
  }
}

TEST(ClockTime, BeforeStandardTimeClocksKeptThePlacesMeanTime) {
  // Beijing at 116.4°E: 7 h 45 min 36 s ahead of Greenwich, 14 min behind UTC+8.
  const ClockConversion c = ConvertClockTime("Asia/Shanghai", At("1850-01-15 09:00"), 116.4);
  ASSERT_TRUE(c.valid);
  EXPECT_TRUE(c.localMeanTime);
  EXPECT_EQ(c.beijing, At("1850-01-15 09:14"));
  EXPECT_EQ(c.Line(), "钟表时间 1850-01-15 09:00（地方平时）→ 北京时间 09:14");
}

TEST(ClockTime, TheDayShowsTheChainOfCorrections) {
  MomentRequest r;
  r.moment = At("1988-07-01 11:30");
  r.longitude = 116.4f;
  r.latitude = 39.9f;
  r.placeName = "北京市北京";
  const AlmanacDay beijing = ComputeAlmanacDay(r, DaySettings{});
  EXPECT_TRUE(beijing.correctionLine.empty());  // Beijing time, as before
  r.clockZone = kBeijingZone;
  r.trueSolarTime = 1;
  const AlmanacDay day = ComputeAlmanacDay(r, DaySettings{});
  ASSERT_TRUE(day.valid);
  EXPECT_EQ(day.clockMoment, At("1988-07-01 10:30"));
  EXPECT_EQ(day.correctionLine,
            "钟表时间 1988-07-01 11:30（夏令时）→ 北京时间 10:30 → 真太阳时 " + calendar::FormatClock(day.solarMoment));
  EXPECT_EQ(day.solarMoment.hour, 10);
  // The picture's short form, with the clock's date when Beijing's is another.
  EXPECT_EQ(day.clock.ShortLine(), "钟表 11:30(夏令时) → 北京 10:30");
  const ClockConversion ny = ConvertClockTime("America/New_York", At("1988-10-30 20:00"), -74);
  EXPECT_EQ(ny.ShortLine(), "钟表 10-30 20:00(UTC-5) → 北京 09:00");
}

TEST(ClockTime, ZonesOfProvincesAndZoneCities) {
  EXPECT_EQ(ZoneOfProvince("北京市", false), "Asia/Shanghai");
  EXPECT_EQ(ZoneOfProvince("新疆", false), "Asia/Shanghai");
  EXPECT_EQ(ZoneOfProvince("新疆", true), "Asia/Urumqi");
  EXPECT_EQ(ZoneOfProvince("西藏", true), "Asia/Shanghai");
  EXPECT_EQ(ZoneOfProvince("香港", false), "Asia/Hong_Kong");
  EXPECT_EQ(ZoneOfProvince("澳门", false), "Asia/Macau");
  EXPECT_EQ(ZoneOfProvince("台湾省", false), "Asia/Taipei");

  for (const char* name : {"America/New_York", "New York", "new_york", "NEW YORK"}) {
    const ZoneCity* c = FindZoneCity(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_STREQ(c->zone, "America/New_York");
    EXPECT_NEAR(c->latitude, 40.71, 0.01);
    EXPECT_NEAR(c->longitude, -74.01, 0.01);
  }
  ASSERT_NE(FindZoneCity("Kuala Lumpur"), nullptr);  // from zone.tab
  EXPECT_EQ(FindZoneCity("York"), nullptr);
  EXPECT_EQ(FindZoneCity(""), nullptr);
}

}  // namespace
}  // namespace kesu::almanac
