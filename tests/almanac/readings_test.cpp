// The texts of the deity-birthday, Earth Mother and dream windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanac/readings.h"
#include "almanac/strings.h"

namespace kesu::almanac {
namespace {

TEST(SanMonth, Items) {
  const std::vector<std::string> items = SanMonthItems();
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items[0], "正月");
  EXPECT_EQ(items[9], "十月");
  EXPECT_EQ(items[10], "十一月");
  EXPECT_EQ(items[11], "十二月");
}

TEST(SanMonth, SectionLinesEachFollowedByTwoLineEnds) {
  const std::string sdang = "[1]\r\n正月\r\n初一日：甲。\r\n[end]\r\n[2]\r\n二月\r\n\r\n初二日：乙。\r\n[end]\r\n";
  EXPECT_EQ(SanMonthText(sdang, 1), "正月\r\n\r\n初一日：甲。\r\n\r\n");
  // An empty line of a section is kept.
  EXPECT_EQ(SanMonthText(sdang, 2), "二月\r\n\r\n\r\n\r\n初二日：乙。\r\n\r\n");
}

TEST(SanMonth, TagsMatchWholeLinesExactly) {
  // "[1]" is not "[12]" nor " [3]"; "[end]" must be the whole line too.
  const std::string sdang = "[12]\nA\n[end]\n [3]\nB\n[end]\n[3] \nC\n[end]\n[4]\nD\n[end] \nE\n[END]\nF\n[end]";
  EXPECT_EQ(SanMonthText(sdang, 1), "");
  EXPECT_EQ(SanMonthText(sdang, 12), "A\r\n\r\n");
  EXPECT_EQ(SanMonthText(sdang, 3), "");
  EXPECT_EQ(SanMonthText(sdang, 4), "D\r\n\r\n[end] \r\n\r\nE\r\n\r\n[END]\r\n\r\nF\r\n\r\n");
}

TEST(SanMonth, MissingEndCollectsToTheEnd) {
  EXPECT_EQ(SanMonthText("[5]\r\n五月\r\n初五日：端阳。\r\n", 5), "五月\r\n\r\n初五日：端阳。\r\n\r\n");
  EXPECT_EQ(SanMonthText("[5]\n五月\n初五日：端阳。", 5), "五月\r\n\r\n初五日：端阳。\r\n\r\n");
  EXPECT_EQ(SanMonthText("[5]", 5), "");
}

TEST(SanMonth, BuiltinTwelfthMonth) {
  const std::string text = SanMonthText(SdangText(), 12);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "十二月");
  EXPECT_EQ(text.find("[end]"), std::string::npos);
  EXPECT_EQ(text.find("[12]"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
  for (int m = 1; m <= 12; ++m) EXPECT_FALSE(SanMonthText(SdangText(), m).empty()) << m;
  EXPECT_EQ(SanMonthText(SdangText(), 13), "");
  EXPECT_EQ(SanMonthText(SdangText(), 0), "");
}

TEST(EarthMother, OneSentencePerParagraph) {
  const AlmanacStrings strings = AlmanacStrings::FromText(
      "1\t甲子年── 诗曰∶太岁甲子年，水潦损田畴。  人民多疾病，六畜有灾忧。卜曰∶吉。   \n"
      "60\t癸亥年── 诗曰∶癸亥。\n");
  EXPECT_EQ(EarthMotherText(strings, 1),
            "甲子年── 诗曰∶太岁甲子年，水潦损田畴。\n\n"
            "  人民多疾病，六畜有灾忧。\n\n"
            "卜曰∶吉。\n\n");
  // 癸亥 is pillar 0 and entry 60.
  EXPECT_EQ(EarthMotherText(strings, 0), "癸亥年── 诗曰∶癸亥。\n\n");
  EXPECT_EQ(EarthMotherText(strings, 60), "癸亥年── 诗曰∶癸亥。\n\n");
  // No "。": nothing to show.
  EXPECT_EQ(EarthMotherText(AlmanacStrings::FromText("2\t乙丑年── 无句号\n"), 2), "");
  EXPECT_EQ(EarthMotherText(strings, 2), "");
}

TEST(EarthMother, CharactersAreNeverSplit) {
  // In GBK "病，" holds the bytes of "。" across its two characters; only a
  // whole "。" ends a paragraph.
  const AlmanacStrings strings = AlmanacStrings::FromText("3\t丙寅年── 病，病，。尾\n");
  EXPECT_EQ(EarthMotherText(strings, 3), "丙寅年── 病，病，。\n\n");
}

TEST(EarthMother, BuiltinYears) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  for (int p = 0; p < 60; ++p) {
    const std::string text = EarthMotherText(s, p);
    ASSERT_GE(text.size(), 2u) << p;
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
  }
  EXPECT_EQ(EarthMotherText(s, 1).rfind("甲子年──", 0), 0u);
  EXPECT_EQ(EarthMotherText(s, 0).rfind("癸亥年──", 0), 0u);
}

TEST(DreamReading, CategoryItems) {
  const std::vector<std::string> items = DreamCategoryItems();
  const std::vector<std::string> want = {"天文篇", "地理篇", "人事篇",     "珠宝钱财篇",
                                         "动物篇", "交通篇", "身体穿着篇", "饮食篇"};
  EXPECT_EQ(items, want);
}

TEST(DreamReading, LinesOfEachCategory) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  const size_t counts[8] = {46, 180, 242, 20, 95, 43, 52, 35};
  size_t total = 0;
  for (int c = 0; c < 8; ++c) {
    const std::vector<std::string> lines = DreamLines(s, c);
    EXPECT_EQ(lines.size(), counts[c]) << c;
    total += lines.size();
    EXPECT_EQ(lines.front(), s.Get(DreamCategories[c].first));
    EXPECT_EQ(lines.back(), s.Get(DreamCategories[c].last));
  }
  EXPECT_EQ(total, 713u);
  // 饮食篇: 35 lines, 1780 to 1814.
  const std::vector<std::string> food = DreamLines(s, 7);
  ASSERT_EQ(food.size(), 35u);
  EXPECT_EQ(food[0], s.Get(1780));
  EXPECT_EQ(food[34], s.Get(1814));
  EXPECT_TRUE(DreamLines(s, 8).empty());
  EXPECT_TRUE(DreamLines(s, -1).empty());
}

}  // namespace
}  // namespace kesu::almanac
