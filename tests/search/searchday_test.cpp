#include "search/searchday.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "almanac/pillars.h"
#include "almanac/strings.h"
#include "platform/gbk.h"
#include "search/activities.h"

namespace kesu::search {
namespace {

// A day table whose every entry names its own key in each field, so a text
// shows which entry was read.
almanac::AlmanacStrings KeyedTable() {
  std::string text;
  for (int k = 3000; k < 3720; ++k) {
    const std::string n = std::to_string(k);
    text += n + "\tP*吉" + n + "*宜" + n + "*凶" + n + "*忌" + n + "\n";
  }
  return almanac::AlmanacStrings::FromText(text);
}

DayRequest Gregorian(int y, int m, int d, int h, int min) {
  DayRequest r;
  r.year = static_cast<int16_t>(y);
  r.month = static_cast<int16_t>(m);
  r.day = static_cast<int16_t>(d);
  r.hour = static_cast<int16_t>(h);
  r.minute = static_cast<int16_t>(min);
  return r;
}

DayRequest Lunar(int y, int m, int d, bool leap) {
  DayRequest r = Gregorian(y, m, d, 12, 0);
  r.lunarInput = 1;
  r.leapMonth = leap ? 1 : 0;
  return r;
}

TEST(MSearchDay, MomentAndPillars) {
  const almanac::AlmanacStrings table = KeyedTable();
  MSearchDay s;
  s.SetStrings(&table);
  const struct {
    DayRequest request;
    int yearPillar, monthPillar, dayPillar;
    DateTimeRec lunar;  // year, month, day of the lunar date
    int leap, key;
    DateTimeRec solar;  // the Gregorian date the moment is set to
  } cases[] = {
      // 戊午 day of the 丙子 month of 己卯 (1999).
      {Gregorian(2000, 1, 1, 12, 0), 16, 13, 55, {1999, 11, 25}, 0, 3654, {2000, 1, 1, 12, 0}},
      // From 23:00 the next day's pillar and lunar date (正月初一), but the year
      // and month stay those of the moment: 甲辰, 丁丑.
      {Gregorian(2025, 1, 28, 22, 59), 41, 14, 34, {2024, 12, 29}, 0, 3000 + 60 * 11 + 33, {2025, 1, 28, 22, 59}},
      {Gregorian(2025, 1, 28, 23, 30), 41, 14, 35, {2025, 1, 1}, 0, 3000 + 60 * 11 + 34, {2025, 1, 28, 23, 30}},
      // 癸亥 (0) is the last place of a block: the 寅 month's 3059.
      {Gregorian(2025, 2, 23, 12, 0), 42, 15, 0, {2025, 1, 26}, 0, 3059, {2025, 2, 23, 12, 0}},
      // Lunar input: the leap and the ordinary sixth month of 2025.
      {Lunar(2025, 6, 1, true), 42, 20, 32, {2025, 6, 1}, 1, 3000 + 60 * 5 + 31, {2025, 7, 25, 12, 0}},
      {Lunar(2025, 6, 1, false), 42, 19, 2, {2025, 6, 1}, 0, 3000 + 60 * 4 + 1, {2025, 6, 25, 12, 0}},
  };
  for (const auto& c : cases) {
    std::string good, bad;
    const DayRequest& r = c.request;
    SCOPED_TRACE(std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day) + " " +
                 std::to_string(r.hour) + ":" + std::to_string(r.minute) + (r.lunarInput ? " lunar" : ""));
    ASSERT_TRUE(s.DescribeDay(r, good, bad)) << s.ErrorText;
    EXPECT_EQ(s.yearPillar, c.yearPillar);
    EXPECT_EQ(s.monthPillar, c.monthPillar);
    EXPECT_EQ(s.dayPillar, c.dayPillar);
    EXPECT_EQ(s.lunarDate.year, c.lunar.year);
    EXPECT_EQ(s.lunarDate.month, c.lunar.month);
    EXPECT_EQ(s.lunarDate.day, c.lunar.day);
    EXPECT_EQ(s.leapMonth, c.leap);
    EXPECT_EQ(s.DayTableKey(), c.key);
    EXPECT_EQ(s.solarDate, c.solar);
    if (c.solar.hour != 23) {
      EXPECT_EQ(s.solarCopy, c.solar);
    }
    EXPECT_EQ(good, "★值日吉星：吉" + std::to_string(c.key) + "\r\n\r\n今日宜：宜" + std::to_string(c.key));
  }
  // From 23:00 the day the 四离/四绝 test compares is the next one, like the pillar.
  std::string good, bad;
  ASSERT_TRUE(s.DescribeDay(Gregorian(2025, 1, 28, 23, 30), good, bad));
  EXPECT_EQ(s.solarCopy, (DateTimeRec{2025, 1, 29, 23, 30}));
}

// The year and the 寅 month begin together at the instant of 立春, not at its day.
TEST(MSearchDay, SpringMinute) {
  MSearchDay s;
  MYiDateEx cal;
  for (const int y : {1984, 2024, 2025, 2026}) {
    const DateTimeRec spring = cal.TermOfMonth(y, 2, true);
    const double at = cal.DateToJulian(spring);
    DateTimeRec before, after;
    cal.JulianToDate(at - 1.0 / 1440, before);
    cal.JulianToDate(at + 1.0 / 1440, after);
    const int oldYear = almanac::YearPillarOf(y - 1), newYear = almanac::YearPillarOf(y);
    std::string good, bad;
    ASSERT_TRUE(s.DescribeDay(Gregorian(before.year, before.month, before.day, before.hour, before.minute), good, bad));
    EXPECT_EQ(s.yearPillar, oldYear) << y;
    EXPECT_EQ(s.monthPillar % 12, 2) << y << ": 丑";
    EXPECT_EQ(s.SolarMonthNumber(), 12) << y;
    ASSERT_TRUE(s.DescribeDay(Gregorian(after.year, after.month, after.day, after.hour, after.minute), good, bad));
    EXPECT_EQ(s.yearPillar, newYear) << y;
    EXPECT_EQ(s.monthPillar % 12, 3) << y << ": 寅";
    EXPECT_EQ(s.SolarMonthNumber(), 1) << y;
    // The 寅 month's stem: 丙 for 甲 and 己 years, 甲 for 戊 and 癸 years.
    const int firstStem[10] = {1, 3, 5, 7, 9, 1, 3, 5, 7, 9};  // by year stem, 癸 first
    EXPECT_EQ(s.monthPillar % 10, firstStem[newYear % 10]) << y;
  }
}

TEST(MSearchDay, Failures) {
  const struct {
    DayRequest request;
    const char* error;
  } cases[] = {
      {Gregorian(1582, 10, 10, 12, 0), "不存在这个日期"},
      {Gregorian(2023, 2, 29, 12, 0), "不存在这个日期"},
      {Gregorian(2025, 4, 31, 12, 0), "不存在这个日期"},
      // Numbers no picker offers.
      {Gregorian(2025, 13, 1, 12, 0), "不存在这个日期"},
      {Gregorian(2025, 1, 0, 12, 0), "不存在这个日期"},
      {Gregorian(2025, 1, 1, 24, 0), "不存在这个日期"},
      {Gregorian(2025, 1, 1, 12, 60), "不存在这个日期"},
      // The lunar day of the last evening falls in 10000.
      {Gregorian(9999, 12, 31, 23, 30), "公、农历正常转换年份在-4713到9999之间"},
      {Gregorian(-4714, 12, 31, 12, 0), "公、农历正常转换年份在-4713到9999之间"},
      {Lunar(2025, 7, 1, true), "不存在这个农历日期，无法转换到公历！"},
      {Lunar(2025, 2, 30, false), "不存在这个农历日期，无法转换到公历！"},
      {Lunar(9999, 12, 20, false), "时间越界，年份在-4713到9999之间"},
  };
  MSearchDay s;
  for (const auto& c : cases) {
    std::string good = "old good", bad = "old bad";
    EXPECT_FALSE(s.DescribeDay(c.request, good, bad)) << c.error;
    EXPECT_EQ(s.ErrorText, c.error);
    EXPECT_EQ(good, "old good");
    EXPECT_EQ(bad, "old bad");
  }
  std::string good, bad;
  EXPECT_TRUE(s.DescribeDay(Gregorian(9999, 12, 31, 22, 59), good, bad));
  EXPECT_TRUE(s.DescribeDay(Gregorian(-4712, 1, 1, 12, 0), good, bad)) << s.ErrorText;
  EXPECT_EQ(s.ErrorText, "");
}

// 四离 the day before 春分, 夏至, 秋分, 冬至; 四绝 the day before 立春, 立夏, 立秋,
// 立冬; the term's own day gets neither. The mark joins the bad stars.
TEST(MSearchDay, SeasonMarks) {
  const almanac::AlmanacStrings table = KeyedTable();
  MSearchDay s;
  s.SetStrings(&table);
  const struct {
    DayRequest request;
    const char* mark;
  } cases[] = {
      {Gregorian(2025, 12, 20, 12, 0), "-四离"},  // 冬至 2025-12-21 23:03
      {Gregorian(2025, 12, 20, 0, 0), "-四离"},
      // At 23:30 the pillar is the next day's, and so is the mark.
      {Gregorian(2025, 12, 20, 23, 30), ""},
      {Gregorian(2025, 12, 19, 23, 30), "-四离"},
      {Gregorian(2025, 2, 1, 23, 30), "-四绝"},
      {Gregorian(2025, 2, 2, 23, 30), ""},
      {Gregorian(2025, 12, 21, 12, 0), ""},
      {Gregorian(2025, 12, 19, 12, 0), ""},
      {Gregorian(2025, 2, 2, 12, 0), "-四绝"},  // 立春 2025-02-03 22:10
      {Gregorian(2025, 2, 3, 12, 0), ""},
      {Gregorian(2025, 3, 19, 12, 0), "-四离"},  // 春分 03-20
      {Gregorian(2025, 6, 20, 12, 0), "-四离"},  // 夏至 06-21
      {Gregorian(2025, 9, 22, 12, 0), "-四离"},  // 秋分 09-23
      {Gregorian(2025, 5, 4, 12, 0), "-四绝"},   // 立夏 05-05
      {Gregorian(2025, 8, 6, 12, 0), "-四绝"},   // 立秋 08-07
      {Gregorian(2025, 11, 6, 12, 0), "-四绝"},  // 立冬 11-07
      {Gregorian(2025, 1, 4, 12, 0), ""},        // before 小寒
      {Gregorian(2025, 10, 7, 12, 0), ""},       // before 寒露
  };
  for (const auto& c : cases) {
    std::string good, bad;
    const DayRequest& r = c.request;
    ASSERT_TRUE(s.DescribeDay(r, good, bad));
    const std::string key = std::to_string(s.DayTableKey());
    EXPECT_EQ(bad, "●值日凶星：凶" + key + c.mark + "\r\n\r\n今日忌：忌" + key)
        << r.year << "-" << r.month << "-" << r.day << " " << r.hour << ":" << r.minute;
  }
}

TEST(MSearchDay, Texts) {
  const struct {
    const char* entry;
    DayRequest request;
    const char* good;
    const char* bad;
  } cases[] = {
      {"戊午*天德-月恩*祭祀-出行*天刑*嫁娶-安葬", Gregorian(2000, 1, 1, 12, 0),
       "★值日吉星：天德-月恩\r\n\r\n今日宜：祭祀-出行", "●值日凶星：天刑\r\n\r\n今日忌：嫁娶-安葬"},
      // An empty last field; a trailing "*" after it changes nothing.
      {"戊午*天德*祭祀*天刑*", Gregorian(2000, 1, 1, 12, 0), "★值日吉星：天德\r\n\r\n今日宜：祭祀",
       "●值日凶星：天刑\r\n\r\n今日忌："},
      {"戊午*天德*祭祀*天刑*诸事*", Gregorian(2000, 1, 1, 12, 0), "★值日吉星：天德\r\n\r\n今日宜：祭祀",
       "●值日凶星：天刑\r\n\r\n今日忌：诸事"},
      {"戊午**余事*天刑*", Gregorian(2000, 1, 1, 12, 0), "★值日吉星：\r\n\r\n今日宜：余事",
       "●值日凶星：天刑\r\n\r\n今日忌："},
      {"戊午*天德", Gregorian(2000, 1, 1, 12, 0), "★值日吉星：天德\r\n\r\n今日宜：", "●值日凶星：\r\n\r\n今日忌："},
      // With an empty bad-star field the mark still comes as "-四离".
      {"*天德*祭祀**", Gregorian(2025, 12, 20, 12, 0), "★值日吉星：天德\r\n\r\n今日宜：祭祀",
       "●值日凶星：-四离\r\n\r\n今日忌："},
  };
  for (const auto& c : cases) {
    MSearchDay probe;
    std::string good, bad;
    ASSERT_TRUE(probe.DescribeDay(c.request, good, bad));
    const almanac::AlmanacStrings table =
        almanac::AlmanacStrings::FromText(std::to_string(probe.DayTableKey()) + "\t" + c.entry + "\n");
    MSearchDay s;
    s.SetStrings(&table);
    ASSERT_TRUE(s.DescribeDay(c.request, good, bad));
    EXPECT_EQ(good, c.good) << c.entry;
    EXPECT_EQ(bad, c.bad) << c.entry;
  }
}

// The table the program carries is read by default: 2024-03-01 is the 寅 month's
// 甲子 day, entry 3000.
TEST(MSearchDay, BuiltinTable) {
  const std::string entry = almanac::AlmanacStrings::Builtin().Get(3000);
  ASSERT_FALSE(entry.empty());
  MSearchDay s;
  std::string good, bad;
  ASSERT_TRUE(s.DescribeDay(Gregorian(2024, 3, 1, 12, 0), good, bad));
  EXPECT_EQ(s.DayTableKey(), 3000);
  EXPECT_EQ(good,
            "★值日吉星：" + std::string(EntryField(entry, 2)) + "\r\n\r\n今日宜：" + std::string(EntryField(entry, 3)));
  EXPECT_EQ(bad,
            "●值日凶星：" + std::string(EntryField(entry, 4)) + "\r\n\r\n今日忌：" + std::string(EntryField(entry, 5)));
}

TEST(MSearchDay, EntryFields) {
  const std::string_view e = "甲子*吉-星*宜*凶*忌";
  const char* want[] = {"甲子", "吉-星", "宜", "凶", "忌"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(EntryField(e, n), want[n - 1]) << n;
  EXPECT_EQ(EntryField("", 3), "");
  EXPECT_EQ(EntryField("a*b", 4), "");
}

TEST(ActivityNames, Vocabulary) {
  // The first name of each group of ten, and the near-duplicates, in place.
  const struct {
    int number;  // 1-based
    const char* name;
  } spots[] = {
      {1, "嫁娶"},       {11, "求医"},  {21, "求嗣"},  {31, "安床"},  {41, "除服"},  {51, "乘船"},
      {61, "上粱"},      {71, "求婚"},  {81, "服药"},  {91, "会客"},  {101, "架墙"}, {111, "疗病"},
      {121, "绘塑"},     {131, "起筑"}, {141, "驱邪"}, {151, "装载"}, {161, "施恩"}, {171, "针刺"},
      {181, "筑堤"},     {191, "考满"}, {201, "畋鼠"}, {202, "归火"}, {107, "上梁"}, {55, "平治道涂"},
      {130, "平治道凃"}, {105, "针灸"}, {127, "针炙"}, {6, "动土"},   {119, "动士"}, {147, "造雷尺令牌"},
      {176, "上册受封"}, {117, "受封"},
  };
  for (const auto& s : spots) EXPECT_STREQ(ActivityNames[s.number - 1], s.name) << s.number;
  std::set<std::string> distinct;
  for (const char* name : ActivityNames) {
    ASSERT_NE(name, nullptr);
    distinct.insert(name);
    EXPECT_GE(platform::gbkLength(name), 4) << name;
    EXPECT_LE(platform::gbkLength(name), kActivityNameMaxBytes) << name;
    EXPECT_EQ(platform::GbkToUtf8(platform::Utf8ToGbk(name)), name) << name << " is not GBK";
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kActivityCount));
}

}  // namespace
}  // namespace kesu::search
