#include "calendar/yidateex.h"

#include <gtest/gtest.h>

#include "astro/constants.h"
#include "calendar/corrections.h"

namespace kesu {
namespace {

DateTimeRec D(int y, int m, int d, int h = 0, int mi = 0) {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                     static_cast<int16_t>(mi)};
}

TEST(MYiDateEx, WeekDayAndDayPillar) {
  MYiDateEx cal;
  EXPECT_EQ(cal.WeekDay(D(2000, 1, 1)), 6);
  EXPECT_EQ(cal.WeekDay(D(1582, 10, 15)), 5);
  EXPECT_EQ(cal.WeekDay(D(1582, 10, 4)), 4);
  EXPECT_EQ(cal.DayGanZhi(D(2000, 1, 1)), 55);  // 戊午
  EXPECT_EQ(cal.DayGanZhi(D(1949, 10, 1)), 1);  // 甲子
  EXPECT_EQ(cal.DayGanZhi(D(1949, 9, 30)), 0);  // 癸亥
  // The time of day does not move the civil day.
  EXPECT_EQ(cal.DayGanZhi(D(1949, 10, 1, 23, 59)), 1);
  EXPECT_EQ(cal.DayGanZhi(D(-4712, 1, 1)), (0 + 50) % 60);
}

TEST(MYiDateEx, CombineGanZhi) {
  MYiDateEx cal;
  EXPECT_EQ(cal.CombineGanZhi(5, 7), 55);
  EXPECT_EQ(cal.CombineGanZhi(1, 1), 1);
  EXPECT_EQ(cal.CombineGanZhi(0, 0), 0);
  EXPECT_EQ(cal.CombineGanZhi(1, 11), 11);
  // Every number of the cycle is found back from its stem and branch.
  for (int n = 0; n < 60; ++n) {
    EXPECT_EQ(cal.CombineGanZhi(static_cast<int16_t>(n % 10), static_cast<int16_t>(n % 12)), n);
  }
}

TEST(MYiDateEx, IsValidSolarDate) {
  MYiDateEx cal;
  const struct {
    DateTimeRec d;
    bool valid;
  } cases[] = {
      {D(2023, 2, 29), false},  {D(2024, 2, 29), true},   {D(1900, 2, 29), false}, {D(2000, 2, 29), true},
      {D(1500, 2, 29), true},   {D(1582, 10, 10), false}, {D(1582, 10, 5), false}, {D(1582, 10, 14), false},
      {D(1582, 10, 4), true},   {D(1582, 10, 15), true},  {D(1582, 10, 31), true}, {D(-4, 2, 29), true},
      {D(-1, 2, 29), false},    {D(2025, 4, 31), false},  {D(2025, 6, 31), false}, {D(2025, 9, 31), false},
      {D(2025, 11, 31), false}, {D(2025, 12, 31), true},  {D(9999, 12, 31), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cal.IsValidSolarDate(c.d), c.valid) << c.d.year << "-" << c.d.month << "-" << c.d.day;
  }
}

TEST(MYiDateEx, NextDayAndJulianDays) {
  MYiDateEx cal;
  DateTimeRec r = D(1582, 10, 4, 13, 45);
  cal.NextDay(r);
  EXPECT_EQ(r, D(1582, 10, 15, 13, 45));
  r = D(2024, 12, 31, 23, 59);
  cal.NextDay(r);
  EXPECT_EQ(r, D(2025, 1, 1, 23, 59));
  EXPECT_DOUBLE_EQ(cal.DateToJulian(D(2000, 1, 1, 12, 0)), 2451545 + 1.0 / 86400);
  DateTimeRec back;
  EXPECT_EQ(cal.JulianToDate(2451545 + 1.0 / 86400, back), D(2000, 1, 1, 12, 0));
}

TEST(MYiDateEx, ChineseNumeral) {
  MYiDateEx cal;
  const struct {
    int n;
    const char* text;
  } cases[] = {
      {1, "一"},     {10, "十"},        {11, "十一"}, {20, "二十"},      {21, "廿一"}, {30, "三十"},       {31, "三一"},
      {100, "一○○"}, {2025, "二○二五"}, {0, "○○○○"},  {-120, "前一二○"}, {-5, "前五"}, {9999, "九九九九"},
  };
  for (const auto& c : cases) EXPECT_EQ(cal.ChineseNumeral(static_cast<int16_t>(c.n)), c.text) << c.n;
}

TEST(Corrections, ExpansionReplacesEverySymbolByItsRun) {
  EXPECT_EQ(calendar::ExpandCorrections(""), "");
  EXPECT_EQ(calendar::ExpandCorrections("0a1c"),
            "01100"
            "1");
  EXPECT_EQ(calendar::ExpandCorrections("B2A"), "0222");
  EXPECT_EQ(calendar::ExpandCorrections("U").size(), 10u);
  EXPECT_EQ(calendar::ExpandCorrections("ZZ"), std::string(120, '0'));
  // Expanded strings hold nothing but the three digits.
  const std::string e = calendar::ExpandCorrections("tTUaZ1");
  EXPECT_EQ(e.find_first_not_of("012"), std::string::npos);
  EXPECT_EQ(e.size(), 20u + 20 + 10 + 1 + 60 + 1);
}

TEST(Corrections, ObjectsCarryTheStoredStrings) {
  MYiDateEx cal;
  EXPECT_EQ(cal.NewMoonCorrections(), calendar::ExpandedNewMoonCorrections());
  EXPECT_EQ(cal.TermCorrections(), calendar::ExpandedTermCorrections());
  EXPECT_EQ(cal.NewMoonCorrections().find_first_not_of("012"), std::string::npos);
  EXPECT_EQ(cal.TermCorrections().find_first_not_of("012"), std::string::npos);
}

}  // namespace
}  // namespace kesu
