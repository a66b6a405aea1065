#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanac/kesus.h"
#include "almanac/names.h"
#include "almanac/pillars.h"

namespace kesu::almanac {
namespace {

DateTimeRec D(int y, int m, int d, int h = 12, int mi = 0) {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                     static_cast<int16_t>(mi)};
}

// Line n (1..9) of the spirits text, with its "\n".
std::string SpiritLine(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) + 1 - start);
}

class Spirits : public ::testing::Test {
 protected:
  CKesus k;

  void Year(int clockYear, int yearPillar, int monthPillar) {
    k.clockMoment = D(clockYear, 6, 1);
    // Before 立春 the pillar is the previous year's.
    k.ganZhiYear = static_cast<int16_t>(YearPillarOf(clockYear) == yearPillar ? clockYear : clockYear - 1);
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
      {2024, 41, 4, 9, "9:小儿煞-乾方。\n"},   // 辰 year, 卯 month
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
  // 协纪辨方书 卷十二 gives only the openings: 中伏 runs until 末伏 opens.
  const struct {
    DateTimeRec day;
    int period, count;  // 0 初伏, 1 中伏, 2 末伏, -1 none; count from 1
  } cases[] = {
      // 2024: 夏至 丙 day, 初伏 07-15, 中伏 07-25; 立秋 08-07 癸 day, 末伏 08-14:
      // 中伏 has twenty days.
      {D(2024, 7, 14), -1, 0},
      {D(2024, 7, 15), 0, 1},
      {D(2024, 7, 24), 0, 10},
      {D(2024, 7, 25), 1, 1},
      {D(2024, 8, 3), 1, 10},
      {D(2024, 8, 4), 1, 11},
      {D(2024, 8, 5), 1, 12},
      {D(2024, 8, 13), 1, 20},
      {D(2024, 8, 14), 2, 1},
      {D(2024, 8, 23), 2, 10},
      {D(2024, 8, 24), -1, 0},
      // 2023: 夏至 is itself a 庚 day and counts as the first; 中伏 07-21 .. 08-09.
      {D(2023, 7, 10), -1, 0},
      {D(2023, 7, 11), 0, 1},
      {D(2023, 7, 21), 1, 1},
      {D(2023, 8, 9), 1, 20},
      {D(2023, 8, 10), 2, 1},
      // 2025: 夏至 a 辛 day, the third 庚 is 29 days on; 末伏 08-09, 中伏 ten days.
      {D(2025, 7, 19), -1, 0},
      {D(2025, 7, 20), 0, 1},
      {D(2025, 7, 30), 1, 1},
      {D(2025, 8, 8), 1, 10},
      {D(2025, 8, 9), 2, 1},
      // 2014: 立秋 (08-07) is a 庚 day and opens 末伏 straight after a ten-day 中伏.
      {D(2014, 8, 6), 1, 10},
      {D(2014, 8, 7), 2, 1},
      {D(2014, 8, 16), 2, 10},
      {D(2014, 8, 17), -1, 0},
      {D(2024, 1, 20), -1, 0},
      {D(2024, 12, 1), -1, 0},
  };
  for (const auto& c : cases) {
    k.pillarDay = c.day;
    const CKesus::DogDay dog = k.DogDays();
    EXPECT_EQ(dog.period, c.period) << c.day.year << "-" << c.day.month << "-" << c.day.day;
    if (c.period >= 0) {
      EXPECT_EQ(dog.day, c.count) << c.day.year << "-" << c.day.month << "-" << c.day.day;
    }
  }
}

TEST_F(Spirits, NineNines) {
  const struct {
    DateTimeRec day;
    int value;
  } cases[] = {
      // 冬至 2023-12-22 at 11:27; the whole day counts as day one.
      {D(2023, 12, 21), -1}, {D(2023, 12, 22), 0},  {D(2024, 1, 1), 10},  // January continues the previous year's count
      {D(2024, 3, 11), 80},  {D(2024, 3, 12), -1},  {D(2024, 12, 20), -1},
      {D(2024, 12, 21), 0},  {D(2024, 12, 31), 10}, {D(2024, 7, 1), -1},
  };
  for (const auto& c : cases) {
    k.pillarDay = c.day;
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
      {31, "真马　壬申"},                                          // 甲午: f = 1
      {51, "真马　壬申"},                                          // 甲寅
      {21, "真马　丙寅"},                                          // 甲申: f = 0
      {40, "真禄　甲子"},                                          // 癸卯
      {40, "真马　丁巳"}, {40, "阴贵　乙卯"}, {30, "真马　癸亥"},  // 癸巳: f = 1
      {37, "阳贵　己丑"},                                          // 庚子
  };
  for (const auto& c : cases) {
    k.yearPillar = static_cast<int16_t>(c.yearPillar);
    EXPECT_NE(k.YearPillarChart().find(c.rows), std::string::npos) << c.yearPillar << " " << c.rows;
  }
}

// Every cell of the 禄/马/贵 chart is its branch with the stem the 五虎遁 gives
// that branch's month in the year: 丙子, 丙辰 and 丙申 years have 真马 庚寅.
TEST_F(Spirits, YearPillarChartFollowsItsRule) {
  static constexpr int kLu[10] = {1, 3, 4, 6, 7, 6, 7, 9, 10, 0};    // 禄 branch by stem, 癸 first
  static constexpr int kYang[10] = {6, 8, 9, 10, 0, 2, 1, 2, 3, 4};  // 阳贵
  static constexpr int kYin[10] = {4, 2, 1, 0, 10, 8, 9, 8, 7, 6};   // 阴贵
  auto ofYear = [](int yearPillar, int branch) {                     // the month pillar of that branch in the year
    const int sinceYin = Mod(branch - 3, 12);
    const int stem = Mod(2 * StemOf(yearPillar) + 1 + sinceYin, 10);
    return PillarName(Mod(6 * stem - 5 * branch, 60));
  };
  auto horse = [](int yearBranch) {  // 驿马: 申子辰 寅, 寅午戌 申, 巳酉丑 亥, 亥卯未 巳
    static constexpr int kByGroup[4] = {6, 3, 0, 9};  // by yearBranch mod 4: 亥卯未, 申子辰, 巳酉丑, 寅午戌
    return kByGroup[yearBranch % 4];
  };
  for (int y = 0; y < 60; ++y) {
    k.yearPillar = k.monthPillar = k.dayPillar = k.hourPillar = static_cast<int16_t>(y);
    const std::string chart = k.YearPillarChart();
    const int s = StemOf(y);
    EXPECT_NE(chart.find("真禄　" + ofYear(y, kLu[s])), std::string::npos) << PillarName(y);
    EXPECT_NE(chart.find("真马　" + ofYear(y, horse(BranchOf(y)))), std::string::npos) << PillarName(y);
    EXPECT_NE(chart.find("阳贵　" + ofYear(y, kYang[s])), std::string::npos) << PillarName(y);
    EXPECT_NE(chart.find("阴贵　" + ofYear(y, kYin[s])), std::string::npos) << PillarName(y);
  }
  k.yearPillar = 13;  // 丙子
  EXPECT_NE(k.YearPillarChart().find("真马　庚寅"), std::string::npos);
}

TEST_F(Spirits, TaisuiPressure) {
  k.yearPillar = 41;  // 甲辰
  const struct {
    int day;
    const char* text;
  } cases[] = {
      {1, "庚子(5岁-65岁)、辛卯(14岁-74岁)、壬午(23岁-83岁)、癸酉(32岁-92岁)、戊午(47岁)、己酉(56岁)"},
      // The year's own pillar is age 1, the one after it age 60.
      {47,
       "甲辰(1岁-61岁)、乙未(10岁-70岁)、丙戌(19岁-79岁)、丁丑(28岁-88岁)、戊辰(37岁-97岁)、"
       "己未(46岁)"},
      {48, "丙申(9岁-69岁)、丁亥(18岁-78岁)、戊寅(27岁-87岁)、己巳(36岁-96岁)、庚申(45岁)、乙巳(60岁)"},
  };
  for (const auto& c : cases) EXPECT_EQ(k.TaisuiPressure(c.day), c.text) << c.day;
}

}  // namespace
}  // namespace kesu::almanac
