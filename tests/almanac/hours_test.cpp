#include <gtest/gtest.h>

#include <string>

#include "almanac/deity.h"
#include "almanac/kesus.h"
#include "almanac/strings.h"
#include "platform/map_view.h"

namespace kesu::almanac {
namespace {

class Hours : public ::testing::Test {
 protected:
  platform::MapDayView view{400, 600};
  CKesus k{view};
};

TEST_F(Hours, HourCells) {
  const struct {
    int dayPillar, row, column;
    const char* text;
  } cases[] = {
      // Time column: the 子 hour starts at 23.
      {1, 1, 0, "23点"},
      {1, 2, 0, "01点"},
      {1, 5, 0, "07点"},
      {1, 6, 0, "09点"},
      {1, 12, 0, "21点"},
      // Five-rat rule.
      {1, 1, 1, "甲子"},
      {6, 1, 1, "甲子"},
      {1, 12, 1, "乙亥"},
      {2, 1, 1, "丙子"},
      {5, 1, 1, "壬子"},
      {0, 1, 1, "壬子"},
      {0, 12, 1, "癸亥"},
      {8, 7, 1, "甲午"},
      // Hour gods: 寅 and 申 days begin with 青龙 at 子.
      {3, 1, 2, "青龙-吉"},
      {3, 2, 2, "明堂-吉"},
      {3, 3, 2, "天刑-凶"},
      {9, 1, 2, "青龙-吉"},
      {9, 12, 2, "勾陈-凶"},
      {1, 9, 2, "青龙-吉"},
      {1, 1, 2, "金匮-吉"},
      {0, 7, 2, "青龙-吉"},
      {4, 3, 2, "青龙-吉"},
      {2, 11, 2, "青龙-吉"},
      {2, 1, 2, "天刑-凶"},
      // Good directions, 子 first.
      {1, 1, 3, "西南"},
      {1, 9, 3, "非北"},
      {1, 12, 3, "四正"},
      // 贵人 hours by day stem.
      {8, 3, 4, "贵"},
      {8, 7, 4, "贵"},
      {8, 4, 4, ""},
      {8, 1, 4, ""},
      {3, 12, 4, "贵"},
      {3, 10, 4, "贵"},
      {3, 11, 4, ""},
      {1, 2, 4, "贵"},
      {1, 8, 4, "贵"},
      {0, 4, 4, "贵"},
      {0, 6, 4, "贵"},
      {6, 1, 4, "贵"},
      {6, 9, 4, "贵"},
  };
  for (const auto& c : cases) {
    k.dayPillar = static_cast<int16_t>(c.dayPillar);
    EXPECT_EQ(k.HourCell(c.row, c.column), c.text) << c.dayPillar << " " << c.row << " " << c.column;
  }
}

TEST_F(Hours, ThePageGetsEveryCell) {
  k.dayPillar = 8;
  EXPECT_EQ(k.HourCells()[11][1], "己亥");
  MomentRequest r;
  r.moment = DateTimeRec{2024, 6, 1, 12, 0};
  const AlmanacDay day = ComputeAlmanacDay(r, DaySettings{});
  PaintDay(day, view, 10);
  EXPECT_EQ(view.StrayHourCells(), 0);
  for (int row = 1; row <= 12; ++row) {
    for (int column = 0; column < 5; ++column) {
      EXPECT_EQ(view.HourCell(row, column), day.HourCell(row, column)) << row << " " << column;
      EXPECT_FALSE(column < 3 && day.HourCell(row, column).empty()) << row << " " << column;
    }
  }
}

TEST_F(Hours, MeridianFlowOfAJiaziDay) {
  const AlmanacStrings table = AlmanacStrings::FromText("4000\t夫妻互用，开胆经：阳辅\n");
  k.SetStrings(&table);
  k.dayPillar = 1;
  k.hourPillar = 1;
  const std::string t = k.MeridianFlow();
  const std::string head =
      "子午流注开穴：甲子日　甲子时\r\n\r\n"
      "★纳甲法：夫妻互用，开胆经：阳辅\r\n\r\n"
      "★纳子法：\r\n"
      "　　虚证用补法：中渚\r\n"
      "　　实证用泻法：阳辅\r\n"
      "　　不虚不实或者时辰不合适，取本经原穴或本穴。\r\n\r\n"
      "★灵龟八法：内关(心包-阴维脉、手内侧、艮八)\r\n\r\n"
      "★飞腾八法：公孙(乾)\r\n-------------------------------\r\n"
      "【经脉对应本穴、原穴】\r\n"
      "　肺-金、本穴-经渠、原穴-太渊\r\n\r\n"
      "大肠-金、本穴-商阳、原穴-合谷\r\n\r\n";
  EXPECT_EQ(t.substr(0, head.size()), head);
  EXPECT_TRUE(
      t.ends_with("心胞-相火、本穴-劳宫、原穴-太陵\r\n\r\n三焦-相火、本穴-支沟、原穴-阳池\r\n\r\n"
                  "　胆-木、本穴-临泣、原穴-丘墟\r\n\r\n　肝-木、本穴-大敦、原穴-太冲\r\n\r\n"));
}

TEST_F(Hours, MeridianFlowParts) {
  const AlmanacStrings table =
      AlmanacStrings::FromText("4000\tk4000\n4004\tk4004\n4011\tk4011\n4040\tk4040\n4013\tk4013\n4119\tk4119\n");
  k.SetStrings(&table);
  const struct {
    int dayPillar, hourPillar;
    const char* parts[4];  // 纳甲法 entry, 补 point, 灵龟八法 point, 飞腾八法 point
  } cases[] = {
      {1, 1, {"★纳甲法：k4000\r\n", "补法：中渚\r\n", "内关(心包", "★飞腾八法：公孙(乾)"}},
      // A yang day whose sum divides by nine takes point 9.
      {1, 5, {"★纳甲法：k4004\r\n", "补法：曲池\r\n", "列缺(肺-任脉、前臂内侧、离九)", "临泣(坎)"}},
      {1, 12, {"★纳甲法：k4011\r\n", "补法：中冲\r\n", "照海(肾-阴跷脉、足内侧后跟、坤二)", "★飞腾八法：申脉(坤)"}},
      // Yin days divide by six; a remainder 0 is point 6.
      {4, 41, {"★纳甲法：k4040\r\n", "泻法：厉兑\r\n", "公孙(脾-冲脉、足前脚内侧、乾六)", "公孙(乾)"}},
      {2, 14, {"★纳甲法：k4013\r\n", "泻法：行间\r\n", "外关(三焦-阳维脉、手外侧、震三)", "照海(兑)"}},
      // 癸 is stem 10 and 亥 branch 12 of the 纳甲法 block.
      {0, 0, {"★纳甲法：k4119\r\n", "泻法：天井\r\n", "照海(肾-阴跷脉、足内侧后跟、中五)", "申脉(坤)"}},
  };
  for (const auto& c : cases) {
    k.dayPillar = static_cast<int16_t>(c.dayPillar);
    k.hourPillar = static_cast<int16_t>(c.hourPillar);
    const std::string t = k.MeridianFlow();
    for (const char* part : c.parts) {
      EXPECT_NE(t.find(part), std::string::npos) << c.dayPillar << " " << c.hourPillar << " " << part;
    }
  }
}

TEST_F(Hours, AgeTable) {
  k.ganZhiYear = 2024;
  const std::string rule(69, '-');
  const std::string t = k.AgeTable();
  EXPECT_TRUE(t.starts_with(rule + "\r\n01岁　甲辰　 2024|26岁　己卯　 1999|51岁　甲寅　 1974|76岁　己丑　 1949|\r\n"));
  EXPECT_TRUE(
      t.ends_with("25岁　庚辰　 2000|50岁　乙卯　 1975|75岁　庚寅　 1950|\r\n" + rule + "\r\n注：以上年龄为虚岁。"));
  size_t lines = 0;
  for (size_t p = t.find("\r\n"); p != std::string::npos; p = t.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 27u);  // rule, 25 rows, rule
  EXPECT_EQ(t.find("100岁"), std::string::npos);
  EXPECT_NE(t.find("99岁　丙寅　 1926|\r\n"), std::string::npos);

  // Birth years before AD 1 are historical: 1 BC is 庚申, no year 0.
  k.ganZhiYear = 10;
  EXPECT_NE(k.AgeTable().find("\r\n11岁　庚申　   -1|"), std::string::npos);
  EXPECT_NE(k.AgeTable().find("\r\n12岁　己未　   -2|"), std::string::npos);
}

constexpr const char* kSdang =
    "[1]\r\n"
    "正月 \r\n"
    "初八日：江东神诞。\r\n"
    "初九日: 玉皇上帝圣诞。\r\n"
    "十五日：上元天官圣诞。\r\n"
    "初八日至十五日：诸佛菩萨各下降。\r\n"
    "[end]\r\n"
    "[3]\r\n"
    "三月\r\n"
    "初一至初九日：斋戒。\r\n"
    "二十八日至三十日：诸神巡行。\r\n"
    "[end]\r\n"
    "[8]\r\n"
    "八月 \r\n"
    "初三日：灶君诞。\r\n"
    "初三日、二十七日：北斗下降。 \r\n"
    "[end]\r\n"
    "[9]\r\n"
    "九月\r\n"
    "初一日、二十八日、二十九日、三十日：斋日（月小：二十七、二十八、二十九日）。\r\n"
    "[end]\r\n"
    "[11]\r\n"
    "十一月\r\n"
    "十五日：十一月十五。\r\n"
    "[12]\r\n"
    "十二月\r\n"
    "三十日：除夕诸神上天。\r\n";

TEST(DeityBirthdays, LinesOfALunarDay) {
  const struct {
    int month, day;
    const char* text;
    bool shortMonth = false;
  } cases[] = {
      {1, 15, "●上元天官圣诞。\r\n●诸佛菩萨各下降。\r\n"},
      {1, 8, "●江东神诞。\r\n●诸佛菩萨各下降。\r\n"},
      {1, 9, "●玉皇上帝圣诞。\r\n●诸佛菩萨各下降。\r\n"},  // an ASCII colon also ends the day part
      {1, 16, ""},
      {1, 7, ""},
      {8, 3, "●灶君诞。\r\n●北斗下降。 \r\n"},
      {8, 27, "●北斗下降。 \r\n"},  // a "、" entry holds for every day it names
      {8, 4, ""},
      // "初一至初九日" starts on 初一 though its start has no 日.
      {3, 1, "●斋戒。\r\n"},
      {3, 9, "●斋戒。\r\n"},
      {3, 10, ""},
      {3, 30, "●诸神巡行。\r\n"},
      {3, 27, ""},
      {2, 1, ""},  // month absent
      // [11] is not [1]; a section without [end] is read to the end of the text.
      {11, 15, "●十一月十五。\r\n"},
      {11, 30, "●除夕诸神上天。\r\n"},
      {12, 30, "●除夕诸神上天。\r\n"},
      // A short month's own days, as the line's closing note names them.
      {9, 27, ""},
      {9, 27, "●斋日（月小：二十七、二十八、二十九日）。\r\n", true},
      {9, 28, "●斋日（月小：二十七、二十八、二十九日）。\r\n", true},
      {9, 26, "", true},
      {9, 30, "●斋日（月小：二十七、二十八、二十九日）。\r\n"},
      {3, 27, "", true},  // no note, no short-month days
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeityBirthdaysIn(kSdang, c.month, c.day, c.shortMonth), c.text)
        << c.month << "-" << c.day << (c.shortMonth ? " short" : "");
  }
}

}  // namespace
}  // namespace kesu::almanac
