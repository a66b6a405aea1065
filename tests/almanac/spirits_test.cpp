#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanac/kesus.h"
#include "platform/map_view.h"

namespace kesu::almanac {
namespace {

DateTimeRec D(int y, int m, int d, int h = 12, int mi = 0) {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d),
                     static_cast<int16_t>(h), static_cast<int16_t>(mi)};
}

// Line n (1..9) of the spirits text, with its "\n".
std::string SpiritLine(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) + 1 - start);
}

class Spirits : public ::testing::Test {
 protected:
  platform::MapDayView view{400, 600};
  CKesus k{view};

  void Year(int clockYear, int yearPillar, int monthPillar) {
    k.clockMoment = D(clockYear, 6, 1);
    k.yearPillar = static_cast<int16_t>(yearPillar);
    k.monthPillar = static_cast<int16_t>(monthPillar);
  }
};

TEST_F(Spirits, YearMonthSpiritsOf2024FirstMonth) {
  Year(2024, 41, 3);  // 甲辰 year, 丙寅 month
  EXPECT_EQ(k.YearMonthSpirits(),
            "1:太岁-辰，岁破-戌。\n"
            "2:月破-申。\n"
            "3:年三煞-巳、午、未方。\n"
            "4:月三煞-亥、子、丑方。\n"
            "5:当月真太岁临-震。\n"
            "6:戊都天-辰，己都天-巳，夹都天-巽。\n"
            "7:年五黄-兑方，年九星-三碧。\n"
            "8:力士-巽方。\n"
            "9:小儿煞-中方。\n");
}

TEST_F(Spirits, YearMonthSpiritLines) {
  const struct {
    int clockYear, yearPillar, monthPillar, line;
    const char* text;
  } cases[] = {
      // 都天 by year stem; 乙 and 庚 years print the fixed line.
      {2025, 42, 15, 6, "6:戊都天-子寅，己都天-丑卯，夹都天-癸甲。\n"},
      {2030, 47, 15, 6, "6:戊都天-子寅，己都天-丑卯，夹都天-癸甲。\n"},
      {2026, 43, 15, 6, "6:戊都天-戌，己都天-亥，夹都天-乾。\n"},
      {2027, 44, 15, 6, "6:戊都天-申，己都天-酉，夹都天-庚。\n"},
      {2028, 45, 15, 6, "6:戊都天-午，己都天-未，夹都天-丁。\n"},
      {2033, 50, 15, 6, "6:戊都天-午，己都天-未，夹都天-丁。\n"},  // 癸 (stem 0)
      // Before 立春 the year pillar is the previous year's, and so is the year star.
      {2024, 40, 2, 7, "7:年五黄-乾方，年九星-四绿。\n"},
      {2025, 42, 3, 7, "7:年五黄-艮方，年九星-二黑。\n"},
      // 三煞 of the four branch groups.
      {2026, 43, 3, 3, "3:年三煞-亥、子、丑方。\n"},  // 午
      {2027, 44, 3, 3, "3:年三煞-申、酉、戌方。\n"},  // 未
      {2025, 42, 3, 3, "3:年三煞-寅、卯、辰方。\n"},  // 巳
      {2024, 41, 4, 4, "4:月三煞-申、酉、戌方。\n"},  // 卯 month
      {2024, 41, 4, 2, "2:月破-酉。\n"},
      // The month's 真太岁 moves with the month branch and the year number.
      {2024, 41, 4, 5, "5:当月真太岁临-巽。\n"},
      {2024, 40, 2, 5, "5:当月真太岁临-震。\n"},
      // 力士 by the year branch's season.
      {2031, 48, 3, 8, "8:力士-艮方。\n"},  // 亥
      {2025, 42, 3, 8, "8:力士-坤方。\n"},  // 巳
      {2028, 45, 3, 8, "8:力士-乾方。\n"},  // 申
      {2025, 42, 3, 1, "1:太岁-巳，岁破-亥。\n"},
      // 小儿煞: an even branch year shifts by four palaces.
      {2025, 42, 15, 9, "9:小儿煞-离方。\n"},  // 巳 year, 寅 month
      {2024, 41, 4, 9, "9:小儿煞-乾方。\n"},  // 辰 year, 卯 month
  };
  for (const auto& c : cases) {
    Year(c.clockYear, c.yearPillar, c.monthPillar);
    EXPECT_EQ(SpiritLine(k.YearMonthSpirits(), c.line), c.text) << c.clockYear << " " << c.yearPillar;
  }
}

TEST_F(Spirits, TaisuiName) {
  const struct {
    int pillar;
    const char* name;
  } cases[] = {{0, "虞程"}, {1, "金辨"}, {40, "皮时"}, {41, "李城"}, {59, "洪充"}};
  for (const auto& c : cases) {
    k.yearPillar = static_cast<int16_t>(c.pillar);
    EXPECT_EQ(k.TaisuiName(), c.name) << c.pillar;
  }
}

TEST_F(Spirits, DogDays) {
  const struct {
    DateTimeRec day;
    int value;
  } cases[] = {
      // 2024: 夏至 丙 day, 初伏 07-15; 立秋 08-07 癸 day, 末伏 08-14.
      {D(2024, 7, 14), -1}, {D(2024, 7, 15, 0, 5), 0}, {D(2024, 7, 24), 9},
      {D(2024, 7, 25), 10}, {D(2024, 8, 3, 23, 50), 19},
      {D(2024, 8, 4), -1},  // after 中伏's tenth day, before 末伏
      {D(2024, 8, 13), -1}, {D(2024, 8, 14), 20}, {D(2024, 8, 23), 29}, {D(2024, 8, 24), -1},
      // 2023: 夏至 is itself a 庚 day and counts as the first.
      {D(2023, 7, 10), -1}, {D(2023, 7, 11), 0},
      // 2025: 夏至 a 辛 day, the third 庚 is 29 days on.
      {D(2025, 7, 19), -1}, {D(2025, 7, 20), 0},
      // 2014: 立秋 (08-07) is a 庚 day and opens 末伏 straight after 中伏.
      {D(2014, 8, 6), 19}, {D(2014, 8, 7), 20}, {D(2014, 8, 16), 29}, {D(2014, 8, 17), -1},
      {D(2024, 1, 20), -1}, {D(2024, 12, 1), -1},
  };
  for (const auto& c : cases) {
    k.clockMoment = c.day;
    EXPECT_EQ(k.DogDays(), c.value) << c.day.year << "-" << c.day.month << "-" << c.day.day;
  }
}

TEST_F(Spirits, NineNines) {
  const struct {
    DateTimeRec day;
    int value;
  } cases[] = {
      // 冬至 2023-12-22 at 11:27; the whole day counts as day one.
      {D(2023, 12, 21, 23, 59), -1}, {D(2023, 12, 22, 0, 10), 0},
      {D(2024, 1, 1), 10},  // January continues the previous year's count
      {D(2024, 3, 11), 80}, {D(2024, 3, 12), -1},
      {D(2024, 12, 20), -1}, {D(2024, 12, 21), 0}, {D(2024, 12, 31), 10},
      {D(2024, 7, 1), -1},
  };
  for (const auto& c : cases) {
    k.clockMoment = c.day;
    EXPECT_EQ(k.NineNines(), c.value) << c.day.year << "-" << c.day.month << "-" << c.day.day;
  }
}

TEST_F(Spirits, YearPillarChart) {
  // 2024-02-10 12:00: 甲辰 year, 丙寅 month, 甲辰 day, 庚午 hour.
  k.yearPillar = 41;
  k.monthPillar = 3;
  k.dayPillar = 41;
  k.hourPillar = 7;
  EXPECT_EQ(k.YearPillarChart(),
            "　　　甲辰年　甲辰年　丙寅月　甲辰日　庚午时　\r\n\r\n"
            "真禄　丙寅　　离宫　　中宫　　离宫　　兑宫　　\r\n\r\n"
            "真马　丙寅　　离宫　　中宫　　离宫　　兑宫　　\r\n\r\n"
            "阳贵　辛未　　中宫　　坎宫　　中宫　　乾宫　　\r\n\r\n"
            "阴贵　丁丑　　坤宫　　兑宫　　坤宫　　震宫　　\r\n\r\n");

  // The 真马 row follows the year branch; 癸 years read the first table row.
  const struct {
    int yearPillar;
    const char* rows;
  } cases[] = {
      {31, "真马　壬申"},  // 甲午: f = 1
      {51, "真马　壬申"},  // 甲寅
      {21, "真马　丙寅"},  // 甲申: f = 0
      {40, "真禄　甲子"},  // 癸卯
      {40, "真马　丁巳"},
      {40, "阴贵　乙卯"},
      {30, "真马　癸亥"},  // 癸巳: f = 1
      {37, "阳贵　己丑"},  // 庚子
  };
  for (const auto& c : cases) {
    k.yearPillar = static_cast<int16_t>(c.yearPillar);
    EXPECT_NE(k.YearPillarChart().find(c.rows), std::string::npos) << c.yearPillar << " " << c.rows;
  }
}

TEST_F(Spirits, TaisuiPressure) {
  k.yearPillar = 41;  // 甲辰
  const struct {
    int day;
    const char* text;
  } cases[] = {
      {1, "庚子(5岁-65岁)、辛卯(14岁-74岁)、壬午(23岁-83岁)、癸酉(32岁-92岁)、戊午(47岁)、己酉(56岁)"},
      // The year's own pillar is age 1, the one after it age 60.
      {47, "甲辰(1岁-61岁)、乙未(10岁-70岁)、丙戌(19岁-79岁)、丁丑(28岁-88岁)、戊辰(37岁-97岁)、"
           "己未(46岁)"},
      {48, "丙申(9岁-69岁)、丁亥(18岁-78岁)、戊寅(27岁-87岁)、己巳(36岁-96岁)、庚申(45岁)、乙巳(60岁)"},
  };
  for (const auto& c : cases) EXPECT_EQ(k.TaisuiPressure(c.day), c.text) << c.day;
}

}  // namespace
}  // namespace kesu::almanac
