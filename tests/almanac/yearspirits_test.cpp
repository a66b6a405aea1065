#include "almanac/yearspirits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "platform/gbk.h"
#include "platform/recording_canvas.h"

namespace kesu::almanac {
namespace {

constexpr int kYiSi = 42;  // 乙巳, the year from 立春 2025

int DirectionOf(const std::string& name) {
  for (int i = 0; i < kDirectionCount; ++i) {
    if (name == kDirectionNames[i]) return i;
  }
  return -1;
}

TEST(YearSpirits, YiSiYearAsTheChartShowsIt) {
  const std::map<std::string, std::string> expected = {
      {"酉", "金匮,官符"}, {"申", "岁德,岁刑"},      {"坤", "力士"},           {"未", "豹尾,丧门"},
      {"巳", "金神,太岁"}, {"巽", "奏书"},           {"辰", "岁煞,金神,病符"}, {"卯", "灾煞,将军,太阴"},
      {"甲", "伏兵"},      {"寅", "劫煞,蚕命"},      {"艮", "蚕室"},           {"丑", "黄幡,蚕官,白虎"},
      {"子", "皇天"},      {"亥", "驿马,五鬼,岁破"}, {"乾", "博士"},           {"戌", "死符"}};
  for (int i = 0; i < kDirectionCount; ++i) {
    const auto it = expected.find(kDirectionNames[i]);
    const std::string want = it == expected.end() ? "" : it->second;
    EXPECT_EQ(YearSpirits(kYiSi, i), want) << kDirectionNames[i];
  }
  EXPECT_EQ(TaisuiCaption(kYiSi), "太岁在:乙巳");
}

TEST(YearSpirits, DirectionsRunCounterClockwiseFromWest) {
  EXPECT_EQ(DirectionOf("酉"), 0);
  EXPECT_EQ(DirectionOf("午"), 6);
  EXPECT_EQ(DirectionOf("卯"), 12);
  EXPECT_EQ(DirectionOf("子"), 18);
  EXPECT_EQ(DirectionOf("辛"), 23);
}

TEST(YearSpirits, GuiHaiYearOfPillarZero) {
  // yb 0 (亥) and ys 0 (癸): 太岁 at 亥, 五鬼 at 巳, 金神 at 子丑申酉 (戊癸),
  // 伏兵 at 庚, 力士 at 艮 (group 亥子丑).
  EXPECT_NE(YearSpirits(0, DirectionOf("亥")).find("太岁"), std::string::npos);
  EXPECT_NE(YearSpirits(0, DirectionOf("巳")).find("五鬼"), std::string::npos);
  for (const char* d : {"子", "丑", "申", "酉"}) {
    EXPECT_NE(YearSpirits(0, DirectionOf(d)).find("金神"), std::string::npos) << d;
  }
  EXPECT_EQ(YearSpirits(0, DirectionOf("庚")), "伏兵");
  EXPECT_EQ(YearSpirits(0, DirectionOf("艮")), "力士");
  EXPECT_EQ(TaisuiCaption(0), "太岁在:癸亥");
  // Any integer is taken mod 60.
  for (int i = 0; i < kDirectionCount; ++i) EXPECT_EQ(YearSpirits(60, i), YearSpirits(0, i));
  EXPECT_EQ(YearSpirits(-18, 0), YearSpirits(kYiSi, 0));
}

TEST(YearSpirits, FiveGhostsAndPunishment) {
  EXPECT_NE(YearSpirits(1, DirectionOf("辰")).find("五鬼"), std::string::npos);       // 甲子: 子 year
  EXPECT_NE(YearSpirits(1, DirectionOf("卯")).find("岁刑"), std::string::npos);       // 子 punishes 卯
  EXPECT_NE(YearSpirits(2, DirectionOf("戌")).find("岁刑"), std::string::npos);       // 乙丑: 丑 → 戌
  EXPECT_NE(YearSpirits(5, DirectionOf("辰")).find("太岁,岁刑"), std::string::npos);  // 辰 punishes itself
}

TEST(YearChartCaption, YiSiLabels) {
  // Right side: direction first.
  EXPECT_EQ(YearChartCaption(kYiSi, 0), "酉 金匮,官符");
  EXPECT_EQ(YearChartCaption(kYiSi, 1), "庚 年空");
  EXPECT_EQ(YearChartCaption(kYiSi, 3), "坤 力士");
  EXPECT_EQ(YearChartCaption(kYiSi, 21), "乾 博士");
  // Top, read downwards to the compass: one, two and three names padded.
  EXPECT_EQ(YearChartCaption(kYiSi, 4), std::string(9, ' ') + "豹尾,丧门\n 未");
  EXPECT_EQ(YearChartCaption(kYiSi, 5), std::string(15, ' ') + "年空\n 丁");
  EXPECT_EQ(YearChartCaption(kYiSi, 8), std::string(9, ' ') + "金神,太岁\n 巳");
  // Left side: padded in front to 18 bytes.
  EXPECT_EQ(YearChartCaption(kYiSi, 9), std::string(11, ' ') + "奏书 巽");
  EXPECT_EQ(YearChartCaption(kYiSi, 10), " 岁煞,金神,病符 辰");
  EXPECT_EQ(YearChartCaption(kYiSi, 12), " 灾煞,将军,太阴 卯");
  EXPECT_EQ(YearChartCaption(kYiSi, 13), std::string(11, ' ') + "伏兵 甲");
  // Bottom: the direction first, then the names.
  EXPECT_EQ(YearChartCaption(kYiSi, 16), "丑\n 黄幡,蚕官,白虎");
  EXPECT_EQ(YearChartCaption(kYiSi, 17), "癸\n 年空");
  EXPECT_EQ(YearChartCaption(kYiSi, 20), "亥\n 驿马,五鬼,岁破");
  for (int tag : {9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(platform::gbkLength(YearChartCaption(kYiSi, tag)), 18);
}

TEST(YearChartCaption, FourNamesShowOnlyTheFirstThree) {
  // 甲戌 (11): five spirits at 午; 癸亥 (0): four at 酉.
  EXPECT_EQ(YearSpirits(11, 6), "金匮,五鬼,金神,将军,白虎");
  EXPECT_EQ(YearChartCaption(11, 6), "   金匮,五鬼,金神\n 午");
  EXPECT_EQ(YearSpirits(0, 0), "灾煞,金神,将军,太阴");
  EXPECT_EQ(YearChartCaption(0, 0), "酉 灾煞,金神,将军");
  // In every year, no caption holds more than three names.
  for (int pillar = 0; pillar < 60; ++pillar) {
    for (int tag = 0; tag < kDirectionCount; ++tag) {
      const std::string caption = YearChartCaption(pillar, tag);
      EXPECT_LE(std::count(caption.begin(), caption.end(), ','), 2) << pillar << " " << tag;
      EXPECT_EQ(caption.back() == ',', false);
    }
  }
}

TEST(YearCompass, PlacesTextsAroundTheSquare) {
  platform::RecordingCanvas c(80, 80);
  c.SetFontSize(12);  // texts 12 × 12
  DrawYearCompass(c);
  const auto& ops = c.Ops();
  ASSERT_EQ(ops.size(), 2u + 12u);
  EXPECT_EQ(ops[0].kind, platform::CanvasOpKind::rect);
  EXPECT_EQ((std::array{ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2}), (std::array{0, 0, 80, 80}));
  EXPECT_TRUE(ops[0].state.brushClear);
  EXPECT_EQ((std::array{ops[1].x1, ops[1].y1, ops[1].x2, ops[1].y2}), (std::array{12, 12, 68, 68}));

  std::map<std::string, std::pair<int, int>> at;
  std::map<std::string, platform::Rgb> colour;
  for (size_t i = 2; i < ops.size(); ++i) {
    EXPECT_EQ(ops[i].kind, platform::CanvasOpKind::text);
    at[ops[i].text] = {ops[i].x1, ops[i].y1};
    colour[ops[i].text] = ops[i].state.fontColor;
  }
  // West on the right, south on top; names inside the square, trigrams outside.
  EXPECT_EQ(at["西"], std::make_pair(56, 34));
  EXPECT_EQ(at["兑"], std::make_pair(68, 34));
  EXPECT_EQ(at["南"], std::make_pair(34, 12));
  EXPECT_EQ(at["离"], std::make_pair(34, 0));
  // The angles are a hair short of 180° and 270°, and coordinates are
  // truncated: east and north sit one pixel before the centre line.
  EXPECT_EQ(at["东"], std::make_pair(12, 33));
  EXPECT_EQ(at["震"], std::make_pair(0, 33));
  EXPECT_EQ(at["北"], std::make_pair(33, 55));
  EXPECT_EQ(at["坎"], std::make_pair(33, 67));
  EXPECT_EQ(at["坤"], std::make_pair(67, 0));
  EXPECT_EQ(at["巽"], std::make_pair(0, 0));
  EXPECT_EQ(at["艮"], std::make_pair(0, 67));
  EXPECT_EQ(at["乾"], std::make_pair(67, 67));
  for (const char* s : {"西", "南", "东", "北"}) EXPECT_EQ(colour[s], platform::kBlue) << s;
  for (const char* s : {"兑", "坤", "离", "巽", "震", "艮", "坎", "乾"}) EXPECT_EQ(colour[s], platform::kRed) << s;
}

}  // namespace
}  // namespace kesu::almanac
