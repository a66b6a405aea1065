// The five movements and six qi text of the window "五运六气".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "almanac/movements.h"
#include "almanac/pillars.h"
#include "almanac/names.h"

namespace kesu::almanac {
namespace {

// Sexagenary number of a Gregorian year from 立春 on.
int YearPillar(int year) { return YearPillarOf(year); }

std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t end = text.find("\n\n"); end != std::string::npos; end = text.find("\n\n", start)) {
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "the text ends with a blank line";
  return out;
}

TEST(Movements, YearAfterSpring2025) {
  MYiDateEx calendar;
  const DateTimeRec moment{2025, 6, 1, 12, 0};
  ASSERT_EQ(PillarName(YearPillar(2025)), "乙巳");
  EXPECT_EQ(MovementsYear(moment, YearPillar(2025)), 2025);
  const std::string text = MovementsText(calendar, moment, YearPillar(2025));
  EXPECT_EQ(text,
            "※2025年乙巳,行金运,厥阴风木司天,少阳相火在泉。\n\n"
            "1:(2月3日-4月3日):主时之气厥阴风木,加临之气阳明燥金。\n\n"
            "2:(4月4日-6月4日):主时之气少阴君火,加临之气太阳寒水。\n\n"
            "3:(6月5日-8月6日):主时之气少阳相火,加临之气厥阴风木。\n\n"
            "4:(8月7日-10月7日):主时之气太阴湿土,加临之气少阴君火。\n\n"
            "5:(10月8日-12月6日):主时之气阳明燥金,加临之气太阴湿土。\n\n"
            "6:(12月7日-2月3日):主时之气太阳寒水,加临之气少阳相火。\n\n");
}

TEST(Movements, BeforeSpringCountsThePreviousYear) {
  MYiDateEx calendar;
  const DateTimeRec moment{2025, 1, 20, 12, 0};
  // Before 立春 the moment's year pillar is still 甲辰.
  EXPECT_EQ(MovementsYear(moment, YearPillar(2024)), 2024);
  const std::string text = MovementsText(calendar, moment, YearPillar(2024));
  const std::vector<std::string> p = Paragraphs(text);
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[0], "※2024年甲辰,行土运,太阳寒水司天,太阴湿土在泉。");
  // From 立春 2024 (02-04) to the day before 立春 2025 (02-03).
  EXPECT_EQ(p[1].substr(0, p[1].find(')') + 1), "1:(2月4日-4月3日)");
  EXPECT_EQ(p[6].substr(0, p[6].find(')') + 1), "6:(12月6日-2月2日)");
}

TEST(Movements, YearsBeforeOurEraReadHistorically) {
  MYiDateEx calendar;
  // Astronomical 0 is 1 BC (庚申), -1 is 2 BC (己未): the text names -1 and -2, never 0.
  for (const auto& [astronomical, head] : {std::pair{0, "※-1年庚申,"}, std::pair{-1, "※-2年己未,"}}) {
    const DateTimeRec moment{static_cast<int16_t>(astronomical), 7, 1, 0, 0};
    const std::string text = MovementsText(calendar, moment, YearPillar(astronomical));
    EXPECT_EQ(text.substr(0, std::string(head).size()), head) << text.substr(0, 40);
  }
}

TEST(Movements, SpringDayItself) {
  MYiDateEx calendar;
  // 立春 2025 is at 22:10 on 02-03: the evening before it is still 甲辰.
  EXPECT_EQ(MovementsYear({2025, 2, 3, 22, 0}, YearPillar(2024)), 2024);
  EXPECT_EQ(MovementsYear({2025, 2, 3, 22, 30}, YearPillar(2025)), 2025);
}

TEST(Movements, ZiAndWuYears) {
  MYiDateEx calendar;
  for (const int year : {2020, 2026}) {  // 庚子, 丙午
    const std::string text = MovementsText(calendar, {static_cast<int16_t>(year), 7, 1, 0, 0}, YearPillar(year));
    const std::vector<std::string> p = Paragraphs(text);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_NE(p[0].find("少阴君火司天,阳明燥金在泉。"), std::string::npos) << p[0];
    EXPECT_NE(p[1].find("主时之气厥阴风木,加临之气太阳寒水。"), std::string::npos) << p[1];
    // The third period's guest is 司天, the sixth's 在泉.
    EXPECT_NE(p[3].find("加临之气少阴君火。"), std::string::npos) << p[3];
    EXPECT_NE(p[6].find("加临之气阳明燥金。"), std::string::npos) << p[6];
  }
  EXPECT_EQ(Paragraphs(MovementsText(calendar, {2020, 7, 1, 0, 0}, YearPillar(2020)))[0],
            "※2020年庚子,行金运,少阴君火司天,阳明燥金在泉。");
  EXPECT_EQ(Paragraphs(MovementsText(calendar, {2026, 7, 1, 0, 0}, YearPillar(2026)))[0],
            "※2026年丙午,行水运,少阴君火司天,阳明燥金在泉。");
}

TEST(Movements, EveryYearBranchAndStem) {
  MYiDateEx calendar;
  const char* movements[10] = {"火", "土", "金", "水", "木", "火", "土", "金", "水", "木"};  // by stem 癸 甲 ..
  // 司天 and 在泉 by branch 亥 子 .. 戌.
  const char* heaven[12] = {"厥阴风木", "少阴君火", "太阴湿土", "少阳相火", "阳明燥金", "太阳寒水",
                            "厥阴风木", "少阴君火", "太阴湿土", "少阳相火", "阳明燥金", "太阳寒水"};
  const char* earth[12] = {"少阳相火", "阳明燥金", "太阳寒水", "厥阴风木", "少阴君火", "太阴湿土",
                           "少阳相火", "阳明燥金", "太阳寒水", "厥阴风木", "少阴君火", "太阴湿土"};
  for (int year = 2020; year < 2080; ++year) {
    const int pillar = YearPillar(year);
    const std::vector<std::string> p =
        Paragraphs(MovementsText(calendar, {static_cast<int16_t>(year), 7, 1, 0, 0}, pillar));
    ASSERT_EQ(p.size(), 7u);
    const std::string head = "※" + std::to_string(year) + "年" + PillarName(pillar) + ",行" +
                             movements[StemOf(pillar)] + "运," + heaven[BranchOf(pillar)] + "司天," +
                             earth[BranchOf(pillar)] + "在泉。";
    EXPECT_EQ(p[0], head);
    const char* hosts[6] = {"厥阴风木", "少阴君火", "少阳相火", "太阴湿土", "阳明燥金", "太阳寒水"};
    for (int k = 1; k <= 6; ++k) {
      EXPECT_NE(p[k].find(std::string("主时之气") + hosts[k - 1] + ","), std::string::npos) << p[k];
    }
    EXPECT_NE(p[3].find(std::string("加临之气") + heaven[BranchOf(pillar)] + "。"), std::string::npos);
    EXPECT_NE(p[6].find(std::string("加临之气") + earth[BranchOf(pillar)] + "。"), std::string::npos);
  }
}

}  // namespace
}  // namespace kesu::almanac
