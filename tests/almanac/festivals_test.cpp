#include <gtest/gtest.h>

#include "almanac/kesus.h"

namespace kesu::almanac {
namespace {

TEST(Festivals, FestivalText) {
  CKesus k;
  const struct {
    int year, solarMonth, solarDay, lunarMonth, lunarDay;
    const char* text;
    bool leap = false;
  } cases[] = {
      {1948, 10, 1, 8, 29, ""},
      {1949, 10, 1, 8, 10, "国庆节*"},
      {2024, 7, 2, 5, 27, ""},
      {2024, 1, 1, 11, 20, "元旦*"},
      // The two mended names.
      {2024, 3, 31, 2, 22, "安全教育日*"},
      {2024, 9, 8, 8, 6, "国际扫盲日*"},
      // 母亲节 is May's second Sunday, 父亲节 June's third, joined to a fixed day by "*".
      {2022, 5, 8, 4, 8, "红十字日*母亲节*"},
      {2005, 5, 8, 4, 1, "红十字日*母亲节*"},
      {2024, 5, 8, 4, 1, "红十字日*"},
      {2024, 5, 12, 4, 5, "国际护士节*母亲节*"},
      {2025, 5, 11, 4, 14, "母亲节*"},
      {2025, 5, 18, 4, 21, ""},
      {2024, 6, 16, 5, 11, "父亲节*"},
      {2024, 6, 26, 5, 21, "国际禁毒日*"},  // 26 June, the UN's day against drugs
      {2024, 6, 25, 5, 20, "全国土地日*"},
      {2025, 6, 15, 5, 20, "父亲节*"},
      {2025, 6, 8, 5, 13, ""},
      // Lunar festivals come after the solar ones, in the ordinary month only.
      {2020, 10, 1, 8, 15, "国庆节*中秋节*"},
      {2023, 1, 1, 1, 1, "元旦*春节*"},
      {2009, 5, 28, 5, 5, "端午节*"},
      {2009, 6, 27, 5, 5, "", true},             // 闰五月初五
      {2023, 3, 23, 2, 2, "国际气象日*", true},  // 闰二月初二: no 龙抬头
      {2006, 8, 30, 7, 7, "", true},             // 闰七月初七: no 七夕
      {2006, 9, 7, 7, 15, "", true},             // 闰七月十五: no 中元
      {2014, 11, 1, 9, 9, "", true},             // 闰九月初九: no 重阳
      {2017, 8, 1, 6, 10, "建军节*", true},      // solar days still count in a leap month
      {2012, 1, 23, 1, 1, "春节*"},
      {2024, 2, 18, 1, 9, "天公生*"},
      {2024, 2, 24, 1, 15, "元宵节*"},
      {2024, 3, 11, 2, 2, "龙抬头*"},
      {2024, 8, 10, 7, 7, "七夕日*"},
      {2024, 8, 18, 7, 15, "中元节*"},
      {2024, 10, 11, 9, 9, "重阳节*"},
      {2024, 11, 1, 10, 1, "寒衣节*"},
      {2025, 1, 7, 12, 8, "腊八节*"},
      {2024, 12, 25, 11, 25, "圣诞节*"},
  };
  for (const auto& c : cases) {
    k.solarMoment = DateTimeRec{static_cast<int16_t>(c.year), static_cast<int16_t>(c.solarMonth),
                                static_cast<int16_t>(c.solarDay), 12, 0};
    EXPECT_EQ(k.FestivalText(c.solarMonth, c.solarDay, c.lunarMonth, c.lunarDay, c.leap), c.text)
        << c.year << "-" << c.solarMonth << "-" << c.solarDay;
  }
}

}  // namespace
}  // namespace kesu::almanac
