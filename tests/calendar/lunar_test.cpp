#include <gtest/gtest.h>

#include <vector>

#include "calendar/yidateex.h"

namespace kesu {
namespace {

DateTimeRec D(int y, int m, int d, int h = 0, int mi = 0) {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                     static_cast<int16_t>(mi)};
}

TEST(SolarToLunar, KnownDates) {
  const struct {
    DateTimeRec solar;
    int y, m, d;
    bool leap;
  } cases[] = {
      {D(2025, 1, 29), 2025, 1, 1, false},  {D(2025, 1, 28), 2024, 12, 29, false}, {D(2023, 3, 22), 2023, 2, 1, true},
      {D(2025, 7, 25), 2025, 6, 1, true},   {D(2025, 8, 22), 2025, 6, 29, true},   {D(2033, 12, 22), 2033, 11, 1, true},
      {D(2020, 5, 23), 2020, 4, 1, true},   {D(2000, 1, 1), 1999, 11, 25, false},  {D(2025, 6, 25), 2025, 6, 1, false},
      {D(1949, 10, 1), 1949, 8, 10, false},
  };
  MYiDateEx cal;
  for (const auto& c : cases) {
    DateTimeRec l;
    const bool leap = cal.SolarToLunar(c.solar, l);
    EXPECT_EQ(l.year, c.y) << c.solar.year << "-" << c.solar.month << "-" << c.solar.day;
    EXPECT_EQ(l.month, c.m) << c.solar.year << "-" << c.solar.month << "-" << c.solar.day;
    EXPECT_EQ(l.day, c.d) << c.solar.year << "-" << c.solar.month << "-" << c.solar.day;
    EXPECT_EQ(leap, c.leap) << c.solar.year << "-" << c.solar.month << "-" << c.solar.day;
  }
  DateTimeRec l;
  int length = 0;
  cal.SolarToLunar(D(2025, 1, 29, 8, 30), l, &length);
  EXPECT_EQ(length, 30);
  EXPECT_EQ(l.hour, 8);
  EXPECT_EQ(l.minute, 30);
}

TEST(BuildLunarYear, LeapMonthsOf2023And2025) {
  MYiDateEx cal;
  DateTimeRec l;
  cal.SolarToLunar(D(2023, 6, 1), l);
  EXPECT_EQ(cal.leapIndex, 4);
  EXPECT_EQ(std::vector<int>(cal.monthNumber, cal.monthNumber + 7), (std::vector<int>{11, 12, 1, 2, 2, 3, 4}));
  cal.SolarToLunar(D(2025, 6, 1), l);
  EXPECT_EQ(cal.leapIndex, 8);
  EXPECT_EQ(std::vector<int>(cal.monthNumber, cal.monthNumber + 11),
            (std::vector<int>{11, 12, 1, 2, 3, 4, 5, 6, 6, 7, 8}));
}

std::vector<int> MonthsOfTable(MYiDateEx& cal, int year) {
  DateTimeRec l;
  cal.SolarToLunar(D(year, 6, 1), l);
  return std::vector<int>(cal.monthNumber, cal.monthNumber + 14);
}

TEST(BuildLunarYear, AncientNumbering) {
  MYiDateEx cal;
  // -700: the civil year begins with the month after the solstice month... the
  // table from the solstice of -701 reads 1, 2, ... 12, 1, 2.
  EXPECT_EQ(MonthsOfTable(cal, -700), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}));
  EXPECT_EQ(MonthsOfTable(cal, -200), (std::vector<int>{11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(MonthsOfTable(cal, -150), (std::vector<int>{11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 11}));
  EXPECT_EQ(cal.leapIndex, 0);
}

TEST(LunarToSolar, KnownDatesAndRefusals) {
  MYiDateEx cal;
  const struct {
    DateTimeRec lunar;
    bool leap;
    bool ok;
    DateTimeRec solar;
  } cases[] = {
      {D(2025, 1, 1, 8, 30), false, true, D(2025, 1, 29, 8, 30)},
      {D(2025, 6, 1), true, true, D(2025, 7, 25)},
      {D(2025, 6, 1), false, true, D(2025, 6, 25)},
      {D(2025, 2, 30), false, false, {}},
      {D(2025, 7, 1), true, false, {}},
      {D(2024, 12, 30), false, false, {}},
      {D(2033, 11, 1), true, true, D(2033, 12, 22)},
  };
  for (const auto& c : cases) {
    DateTimeRec s;
    std::string message;
    const bool ok = cal.LunarToSolar(c.lunar, s, c.leap, message);
    ASSERT_EQ(ok, c.ok) << c.lunar.year << "/" << c.lunar.month << "/" << c.lunar.day;
    if (ok) {
      EXPECT_EQ(s, c.solar);
      EXPECT_TRUE(message.empty());
    } else {
      EXPECT_EQ(message, "不存在这个农历日期，无法转换到公历！");
    }
  }
}

TEST(Terms, TermOfMonth) {
  MYiDateEx cal;
  EXPECT_EQ(cal.TermOfMonth(2025, 2, true), D(2025, 2, 3, 22, 10));
  EXPECT_EQ(cal.TermOfMonth(2025, 12, false), D(2025, 12, 21, 23, 3));
  EXPECT_EQ(cal.TermOfMonth(2000, 3, false), D(2000, 3, 20, 15, 35));
}

TEST(Terms, YearTerms) {
  MYiDateEx cal;
  const std::vector<TermEntry> rows = cal.YearTerms(2025);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows.front().number, 0);
  EXPECT_EQ(rows.front().date, D(2025, 1, 5, 10, 33));  // 10:32:46
  EXPECT_EQ(rows[23].number, 23);
  EXPECT_EQ(rows[23].date, D(2025, 12, 21, 23, 3));
  EXPECT_EQ(rows[24].date.year, kTermListEnd);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(rows[i].number, i);
  const std::vector<TermEntry> y1999 = cal.YearTerms(1999);
  ASSERT_EQ(y1999.size(), 25u);
  EXPECT_EQ(y1999[23].date, D(1999, 12, 22, 15, 44));
}

TEST(Terms, JieSpanTermNearAndSolarMonth) {
  MYiDateEx cal;
  DateTimeRec open, mid, close;
  // Just before and at the minute of 立春 2025 (22:10).
  EXPECT_EQ(cal.JieSpan(D(2025, 2, 3, 22, 9), open, mid, close), 2);  // 丑
  EXPECT_EQ(open.month, 1);
  EXPECT_EQ(close, D(2025, 2, 3, 22, 10));
  EXPECT_EQ(cal.JieSpan(D(2025, 2, 3, 22, 11), open, mid, close), 3);  // 寅
  EXPECT_EQ(open, D(2025, 2, 3, 22, 10));
  EXPECT_EQ(mid.month, 2);
  EXPECT_EQ(mid.day, 18);  // 雨水
  // Early January lies in the month of 大雪 (子).
  EXPECT_EQ(cal.JieSpan(D(2025, 1, 2), open, mid, close), 1);
  EXPECT_EQ(mid, D(2024, 12, 21, 17, 21));  // 17:20:34
  EXPECT_EQ(cal.SolarMonthOf(D(2025, 1, 2)), 12);
  EXPECT_EQ(cal.SolarMonthOf(D(2025, 1, 6)), 1);
  EXPECT_EQ(cal.SolarMonthOf(D(2025, 2, 4)), 2);
  const TermEntry winter = cal.TermNear(D(2025, 12, 10), false, 0);
  EXPECT_EQ(winter.date, D(2025, 12, 21, 23, 3));
  EXPECT_EQ(winter.number, 12);
  const TermEntry next = cal.TermNear(D(2025, 12, 10), true, 2);
  EXPECT_EQ(next.date.month, 2);  // 立春 2026
  EXPECT_EQ(next.number, 2);
}

TEST(TrueSolarTime, MeanAndTrueTime) {
  MYiDateEx cal;
  DateTimeRec r = D(2000, 2, 11, 12, 0);
  EXPECT_EQ(cal.TrueSolarTime(120, r, ClockMode::LocalMean), 0);
  EXPECT_EQ(r, D(2000, 2, 11, 12, 0));
  r = D(2000, 2, 11, 12, 0);
  cal.TrueSolarTime(90, r, ClockMode::LocalMean);
  EXPECT_EQ(r, D(2000, 2, 11, 10, 0));
  r = D(2000, 2, 11, 12, 0);
  const int e = cal.TrueSolarTime(120, r, ClockMode::TrueSolar);
  EXPECT_EQ(e, -(14 * 60 + 14));
  EXPECT_EQ(r, D(2000, 2, 11, 11, 46));
}

TEST(LunarCalendar, InvariantsFrom1900To2100) {
  MYiDateEx cal;
  DateTimeRec day = D(1900, 1, 1, 12, 0);
  DateTimeRec prev;
  bool prevLeap = false;
  int monthDays = 0;
  bool first = true;
  std::string message;
  while (day.year <= 2100) {
    DateTimeRec l;
    int length = 0;
    const bool leap = cal.SolarToLunar(day, l, &length);
    ASSERT_TRUE(length == 29 || length == 30);
    ASSERT_GE(l.day, 1);
    ASSERT_LE(l.day, length);
    // The year's table: 12 or 13 months to the next solstice, one leap month when 13.
    const bool thirteen = cal.newMoonDay[13] <= cal.termDay[24];
    ASSERT_EQ(cal.leapIndex != 0, thirteen);
    // The month holding the winter solstice is month 11 (never a leap month).
    for (int i = 0; i < 14; ++i) {
      if (cal.newMoonDay[i] <= cal.termDay[0] && cal.termDay[0] < cal.newMoonDay[i + 1]) {
        ASSERT_EQ(cal.monthNumber[i], 11);
        ASSERT_TRUE(cal.leapIndex == 0 || cal.leapIndex != i);
      }
    }
    if (!first) {
      if (l.day == 1) {
        ASSERT_EQ(prev.day, monthDays);  // no gap at the month's end
        if (leap) {
          ASSERT_EQ(l.month, prev.month);
        } else {
          ASSERT_EQ(l.month, prev.month % 12 + 1);
          ASSERT_EQ(l.year, prev.year + (l.month == 1 ? 1 : 0));
        }
      } else {
        ASSERT_EQ(l.day, prev.day + 1);
        ASSERT_EQ(l.month, prev.month);
        ASSERT_EQ(leap, prevLeap);
      }
    }
    // Round trip, on every 7th day (LunarToSolar walks up to 181 days).
    if (day.day % 7 == 0) {
      DateTimeRec back;
      ASSERT_TRUE(cal.LunarToSolar(l, back, leap, message));
      ASSERT_EQ(back, day);
    }
    prev = l;
    prevLeap = leap;
    monthDays = length;
    first = false;
    cal.NextDay(day);
  }
}

TEST(LunarCalendar, NoMonthChangesItsNumberInTheMiddle) {
  // Day by day through the ancient civil years (-721 .. -104) and the tables
  // around them: within a month the number and the leap flag stay and the day
  // counts on; a month begins only after the last day of the one before.
  // -0722-12-27/28, where the first tables of the ancient years meet, once
  // went from 十一月十一 to 正月十二.
  MYiDateEx cal;
  DateTimeRec day = D(-800, 1, 1, 12, 0);
  DateTimeRec prev;
  bool prevLeap = false;
  int prevLength = 0;
  bool first = true;
  while (day.year <= -50) {
    DateTimeRec l;
    int length = 0;
    const bool leap = cal.SolarToLunar(day, l, &length);
    SCOPED_TRACE(testing::Message() << day.year << "-" << day.month << "-" << day.day);
    if (!first) {
      if (l.day == 1) {
        ASSERT_EQ(prev.day, prevLength);
      } else {
        ASSERT_EQ(l.day, prev.day + 1);
        ASSERT_EQ(l.month, prev.month);
        ASSERT_EQ(leap, prevLeap);
        ASSERT_EQ(l.year, prev.year);
      }
    }
    prev = l;
    prevLeap = leap;
    prevLength = length;
    first = false;
    cal.NextDay(day);
  }
  // The month of the meeting, day by day, is 正月 of civil year -721.
  DateTimeRec l;
  cal.SolarToLunar(D(-722, 12, 27, 12, 0), l);
  EXPECT_EQ(l.month, 1);
  EXPECT_EQ(l.day, 11);
  cal.SolarToLunar(D(-722, 12, 28, 12, 0), l);
  EXPECT_EQ(l.month, 1);
  EXPECT_EQ(l.day, 12);
}

TEST(LunarCalendar, CachedTablesEqualComputedOnes) {
  MYiDateEx cached, plain;
  plain.SetUseYearCache(false);
  auto same = [&](const DateTimeRec& day) {
    DateTimeRec a, b;
    int la = 0, lb = 0;
    const bool leapA = cached.SolarToLunar(day, a, &la);
    const bool leapB = plain.SolarToLunar(day, b, &lb);
    return a == b && leapA == leapB && la == lb && cached.leapIndex == plain.leapIndex;
  };
  // Every 3rd day of 1600-2200 (each table is hit many times through the cache).
  DateTimeRec day = D(1600, 1, 1, 12, 0);
  for (; day.year < 2200;) {
    ASSERT_TRUE(same(day)) << day.year << "-" << day.month << "-" << day.day;
    cached.NextDay(day);
    cached.NextDay(day);
    cached.NextDay(day);
  }
  // A sample across the whole range, visited twice so the second visit is cached.
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = -4712; y <= 9999; y += 97) {
      for (int m = 1; m <= 12; m += 5) {
        ASSERT_TRUE(same(D(y, m, 17, 12, 0))) << y << "-" << m;
      }
    }
  }
}

}  // namespace
}  // namespace kesu
