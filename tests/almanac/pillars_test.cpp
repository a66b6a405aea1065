// The one reckoning of the four pillars and the 刻, and its users agreeing.
#include "almanac/pillars.h"

#include <gtest/gtest.h>

#include <string>

#include "almanac/kesus.h"
#include "almanac/names.h"
#include "search/searchday.h"

namespace kesu::almanac {
namespace {

DateTimeRec D(int y, int m, int d, int h = 12, int mi = 0) {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                     static_cast<int16_t>(mi)};
}

std::string Names(const Pillars& p) {
  return PillarName(p.year) + PillarName(p.month) + PillarName(p.day) + PillarName(p.hour) + PillarName(p.ke);
}

TEST(Pillars, YearPillarOfAYear) {
  const struct {
    int year;
    const char* name;
  } cases[] = {
      {1984, "甲子"},  {2024, "甲辰"}, {2043, "癸亥"}, {4, "甲子"},  {0, "庚申"},  // 1 BC
      {-2696, "甲子"},                                                             // 2697 BC, the first year of 黄帝
      {-4712, "戊子"}, {9999, "己亥"}, {1900, "庚子"}, {-1, "己未"},
  };
  for (const auto& c : cases) EXPECT_EQ(PillarName(YearPillarOf(c.year)), c.name) << c.year;
}

TEST(Pillars, NamesReadBack) {
  for (int n = 0; n < 60; ++n) EXPECT_EQ(PillarNumber(PillarName(n)), n) << n;
  for (const char* other : {"甲", "甲子子", "子甲", "", "甲丑"}) EXPECT_EQ(PillarNumber(other), 0) << other;
}

TEST(Pillars, Moments) {
  MYiDateEx cal;
  const struct {
    DateTimeRec moment;
    const char* names;  // year, month, day, hour, 刻
  } cases[] = {
      {D(2024, 2, 10, 12, 0), "甲辰丙寅甲辰庚午壬午"}, {D(2024, 2, 10, 12, 59), "甲辰丙寅甲辰庚午丁亥"},
      {D(2024, 2, 10, 13, 0), "甲辰丙寅甲辰辛未戊子"},  // an odd hour restarts the 刻 at 子
      {D(2024, 2, 9, 23, 30), "甲辰丙寅甲辰甲子丁卯"},  // 23:00 opens the next day's 子 hour
      {D(2024, 2, 10, 0, 30), "甲辰丙寅甲辰甲子癸酉"}, {D(2024, 2, 10, 22, 59), "甲辰丙寅甲辰乙亥丁亥"},
      {D(2025, 2, 3, 22, 10), "甲辰丁丑癸卯癸亥己未"},  // a minute before 立春's instant
      {D(2025, 2, 3, 22, 11), "乙巳戊寅癸卯癸亥己未"}, {D(2025, 2, 3, 23, 10), "乙巳戊寅甲辰甲子乙丑"},
      {D(1500, 2, 5, 12, 0), "庚申戊寅辛酉甲午庚午"},  // Julian; 立春 was on 01-26
      {D(1500, 1, 25, 12, 0), "己未丁丑庚戌壬午丙午"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Names(PillarsAt(cal, c.moment)), c.names) << c.moment.year << "-" << c.moment.month << "-" << c.moment.day
                                                        << " " << c.moment.hour << ":" << c.moment.minute;
  }
}

// Around every 立春 the year and the month change in the same instant, so the
// pair is always one the 五虎遁 allows: 丑 with the old year, 寅 with the new.
TEST(Pillars, YearAndMonthAgreeAtEverySpring) {
  MYiDateEx cal;
  auto check = [&](int y) {
    const DateTimeRec spring = cal.TermOfMonth(y, 2, true);
    const double j = cal.DateToJulian(spring);
    for (int minutes : {-2, -1, 0, 1, 2}) {
      DateTimeRec m;
      cal.JulianToDate(j + minutes / 1440.0, m);
      const Pillars p = PillarsAt(cal, m);
      const int branch = BranchOf(p.month);
      EXPECT_TRUE((p.pillarYear == y && branch == 3) || (p.pillarYear == y - 1 && branch == 2))
          << y << " " << minutes << ": " << Names(p);
      EXPECT_EQ(p.year, YearPillarOf(p.pillarYear));
      EXPECT_EQ(StemOf(p.month), Mod(2 * StemOf(p.year) + 1 + Mod(branch - 3, 12), 10)) << y;
      if (minutes < 0) {
        EXPECT_EQ(p.pillarYear, y - 1) << y;
      }
      if (minutes > 0) {
        EXPECT_EQ(p.pillarYear, y) << y;
      }
    }
  };
  for (int y = 1900; y <= 2100; ++y) check(y);
  for (int y : {-4711, -2000, 0, 500, 1000, 1582, 1583, 5000, 9999}) check(y);
}

// The day page, the day search and the function give the same pillars.
TEST(Pillars, UsersAgree) {
  CKesus page;
  search::MSearchDay searchDay;
  MYiDateEx cal;
  const DateTimeRec moments[] = {
      D(2025, 2, 3, 22, 10), D(2025, 2, 3, 22, 11), D(2024, 2, 9, 23, 30),  D(2024, 2, 10, 0, 0),
      D(1500, 2, 5, 12, 0),  D(-4712, 3, 1, 8, 0),  D(9999, 12, 31, 22, 0), D(2033, 12, 22, 23, 59),
  };
  for (const DateTimeRec& m : moments) {
    MomentRequest r;
    r.moment = m;
    ASSERT_TRUE(page.SetRequest(r));
    search::DayRequest q;
    q.year = m.year;
    q.month = m.month;
    q.day = m.day;
    q.hour = m.hour;
    q.minute = m.minute;
    std::string good, bad;
    ASSERT_TRUE(searchDay.DescribeDay(q, good, bad));
    const Pillars p = PillarsAt(cal, m);
    EXPECT_EQ(page.yearPillar, p.year) << m.year;
    EXPECT_EQ(page.monthPillar, p.month) << m.year;
    EXPECT_EQ(page.dayPillar, p.day) << m.year;
    EXPECT_EQ(page.hourPillar, p.hour) << m.year;
    EXPECT_EQ(page.ganZhiYear, p.pillarYear) << m.year;
    EXPECT_EQ(searchDay.yearPillar, p.year) << m.year;
    EXPECT_EQ(searchDay.monthPillar, p.month) << m.year;
    EXPECT_EQ(searchDay.dayPillar, p.day) << m.year;
  }
}

}  // namespace
}  // namespace kesu::almanac
