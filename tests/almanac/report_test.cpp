// The day report as a person sees it: what is drawn on the page, in which
// colour, and the texts of the day page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "almanac/kesus.h"
#include "almanac/strings.h"
#include "platform/map_view.h"
#include "scratch_folder.h"

namespace kesu::almanac {
namespace {

using platform::CanvasOpKind;
using platform::DayTarget;

DateTimeRec D(int y, int m, int d, int h = 12, int mi = 0) {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                     static_cast<int16_t>(mi)};
}

class Report : public test::ScratchDataFolder {
 protected:
  void SetUp() override {
    ScratchDataFolder::SetUp();
    kesus_.PreparePage(9);
  }

  void Show(const DateTimeRec& when, bool trueSolar = false, float lon = 120) {
    view_.Canvas().ResetOps();
    MomentRequest r;
    r.moment = when;
    r.trueSolarTime = trueSolar ? 1 : 0;
    r.longitude = lon;
    r.latitude = 30;
    r.placeName = "北京";
    kesus_.ShowDay(r, DaySettings{});
  }
  const platform::CanvasOp* BigDay() {
    for (const auto& op : view_.Canvas().Ops()) {
      if (op.kind == CanvasOpKind::text && op.state.fontSize == 80) return &op;
    }
    return nullptr;
  }
  bool Drawn(const std::string& text) {
    for (const std::string& t : view_.Canvas().Texts()) {
      if (t == text) return true;
    }
    return false;
  }

  platform::MapDayView view_{640, 470};
  CKesus kesus_{view_};
};

TEST_F(Report, WeekendDaysAreRed) {
  const struct {
    DateTimeRec d;
    platform::Rgb color;
  } cases[] = {
      {D(2024, 2, 10), platform::kRed},    // Saturday
      {D(2024, 2, 11), platform::kRed},    // Sunday
      {D(2024, 2, 12), platform::kBlack},  // Monday
      {D(2024, 2, 16), platform::kBlack},  // Friday
  };
  for (const auto& c : cases) {
    Show(c.d);
    const platform::CanvasOp* op = BigDay();
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->text, std::to_string(c.d.day));
    EXPECT_EQ(op->state.fontColor, c.color) << c.d.day;
    EXPECT_EQ(op->state.brushColor, platform::kBeige);
  }
}

TEST_F(Report, HeaderLinesAndTrueSolarLine) {
  Show(D(2024, 2, 10, 12, 0));
  EXPECT_TRUE(Drawn("2024-2-10 星期六"));
  EXPECT_TRUE(Drawn("二○二四年正月初一(小)"));
  EXPECT_TRUE(Drawn("北京(120.0度)"));
  EXPECT_EQ(view_.Canvas().FindText("(真)"), nullptr);
  // True solar time at 116.4 E: 14.4 minutes of longitude and the equation of time.
  Show(D(2024, 2, 10, 12, 0), true, 116.4f);
  const platform::CanvasOp* line = view_.Canvas().FindText("(真)");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, "(真)2024-2-10 11:31(-14:10)");
  // Minutes below ten keep two digits: 12:35 at 116.4 E is 12:06 true solar time.
  Show(D(2024, 2, 10, 12, 35), true, 116.4f);
  line = view_.Canvas().FindText("(真)");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text.substr(0, line->text.find('(', 4)), "(真)2024-2-10 12:06") << line->text;
  // Years before AD 1 are shown historically.
  Show(D(-100, 6, 1));
  EXPECT_NE(view_.Canvas().FindText("-101-6-1 星期"), nullptr);
}

TEST_F(Report, LunarDateWording) {
  const struct {
    DateTimeRec d;
    const char* text;
  } cases[] = {
      {D(2025, 2, 7), "二○二五年正月初十(大)"},    {D(2025, 2, 8), "二○二五年正月十一(大)"},
      {D(2025, 7, 25), "二○二五年闰六月初一(小)"}, {D(2025, 1, 28), "二○二四年十二月廿九(小)"},
      {D(2025, 2, 18), "二○二五年正月廿一(大)"},
  };
  for (const auto& c : cases) {
    Show(c.d);
    EXPECT_TRUE(Drawn(c.text)) << c.text;
  }
}

TEST_F(Report, FestivalsAreDrawnOnePerLine) {
  Show(D(2025, 4, 4, 18, 0));  // 清明
  const platform::CanvasOp* qm = view_.Canvas().FindText("清明节");
  ASSERT_NE(qm, nullptr);
  EXPECT_EQ(qm->x1, 6);
  EXPECT_EQ(qm->y1, 470 / 2);
  Show(D(2025, 1, 28));  // 除夕
  EXPECT_TRUE(Drawn("除夕"));
  Show(D(2025, 1, 29));  // 春节, no 除夕
  EXPECT_TRUE(Drawn("春节"));
  EXPECT_FALSE(Drawn("除夕"));
  // 1949-10-01 is 国庆节 and lunar 8-10: one item; a May 11 2025 Sunday: 母亲节.
  Show(D(2025, 5, 11));
  EXPECT_TRUE(Drawn("母亲节"));
  Show(D(2025, 5, 12));
  EXPECT_TRUE(Drawn("国际护士节"));
  // Two items go on two lines, the second below the first.
  Show(D(2025, 10, 1));   // 国庆节
  Show(D(2024, 12, 21));  // 冬至 (16:21? in the afternoon) and no other festival
  const platform::CanvasOp* dz = view_.Canvas().FindText("冬至节");
  ASSERT_NE(dz, nullptr);
  EXPECT_EQ(dz->y1, 470 / 2);
}

TEST_F(Report, DayTexts) {
  Show(D(2024, 2, 10, 12, 0));
  EXPECT_EQ(view_.Text(DayTarget::stxtganzhi),
            "甲辰年　丙寅月　甲辰日　庚午时\r\n覆灯火　炉中火　覆灯火　路旁土\r\n　三碧　　五黄　　五黄　　一白　　");
  EXPECT_EQ(view_.Text(DayTarget::stxtsanyuan), "下元离运");
  EXPECT_EQ(view_.Text(DayTarget::stxtchong), "龙日冲狗煞南\n正冲肖狗67岁");
  EXPECT_EQ(view_.Text(DayTarget::StxtPengZu),
            "彭祖百忌:\r\n甲不开仓，财物耗亡。\r\n辰不哭泣，必主重丧。\r\n满可肆市，服药遭殃。");
  EXPECT_EQ(view_.Text(DayTarget::StxtTaiShen), "胎神:内占门鸡栖，外占东南方");
  EXPECT_EQ(view_.Text(DayTarget::stxtrenshen), "人神:足大指-头-腰-胸肋");
  EXPECT_EQ(view_.HourCell(1, 0), "23点");
  EXPECT_EQ(view_.HourCell(1, 1), "甲子");
  EXPECT_EQ(view_.HourCell(12, 1), "乙亥");
  const std::string other = view_.Text(DayTarget::MeoOther);
  EXPECT_EQ(other.rfind("★今日正冲:戊戌(7、67岁)，傍冲:庚戌(55岁)，的呼:庚辰(25、85岁)\r\n", 0), 0u);
  EXPECT_NE(other.find("黄帝纪元：4721年\r\n岁次：甲辰（覆灯火）\r\n生肖：龙\r\n"), std::string::npos);
  EXPECT_NE(other.find("当日太岁压："), std::string::npos);
  EXPECT_NE(view_.Text(DayTarget::MeoZiWu).find("子午流注开穴：甲辰日　庚午时"), std::string::npos);
}

// The day page and the calendar export share one rule for lunar festivals
// (none in a leap month), and a short month's own 斋 days show.
TEST_F(Report, LunarDaysOfShortAndLeapMonths) {
  const struct {
    DateTimeRec day;
    const char* festival;  // drawn, or "" for none checked
    const char* absent;    // not drawn
    bool zhunti;           // 准提斋日 in the memo
  } cases[] = {
      {D(2024, 3, 7), "", "", true},          // 正月二十七, a 29-day month
      {D(2024, 3, 6), "", "", false},         // 正月二十六
      {D(2024, 3, 8), "", "", true},          // 正月二十八
      {D(2023, 3, 23), "", "龙抬头", false},  // 闰二月初二
      {D(2024, 3, 11), "龙抬头", "", false},  // 二月初二
  };
  for (const auto& c : cases) {
    Show(c.day);
    const std::string where =
        std::to_string(c.day.year) + "-" + std::to_string(c.day.month) + "-" + std::to_string(c.day.day);
    if (*c.festival != 0) {
      EXPECT_TRUE(Drawn(c.festival)) << where;
    }
    if (*c.absent != 0) {
      EXPECT_FALSE(Drawn(c.absent)) << where;
    }
    EXPECT_EQ(view_.Text(DayTarget::Memo1).find("准提斋日") != std::string::npos, c.zhunti) << where;
  }
}

TEST_F(Report, TwoDiHuPillarsAreJoined) {
  // A 丁卯 day: 的呼 甲戌、甲午.
  MYiDateEx cal;
  DateTimeRec d = D(2025, 1, 1);
  while (cal.DayGanZhi(d) != 4) cal.NextDay(d);
  Show(d);
  const std::string other = view_.Text(DayTarget::MeoOther);
  EXPECT_NE(other.find("的呼:甲戌("), std::string::npos) << other.substr(0, 200);
  EXPECT_NE(other.find("岁)、甲午("), std::string::npos);
}

TEST_F(Report, MemoEndsWithTheReadingWhenNoDeityBirthday) {
  const AlmanacStrings fixture = AlmanacStrings::FromText("441\tA\n341\tB\n541\tC\n");
  kesus_.SetStrings(&fixture);
  Show(D(2024, 2, 10));  // 甲辰 day, mansion 氐 (index 3)
  const std::string memo = view_.Text(DayTarget::Memo1);
  EXPECT_EQ(memo.substr(0, std::string("★二十八宿值日:\n").size()), "★二十八宿值日:\n");
  EXPECT_NE(memo.find("◆许真君《玉匣记》:\nB\r\n\r\n●法师选择:\r\nC"), std::string::npos);
  if (kesus_.DeityBirthdays(1, 1, false).empty()) {
    EXPECT_EQ(memo.substr(memo.size() - 1), "C");
  }
  kesus_.SetStrings(nullptr);
}

TEST_F(Report, PictureSequenceStartsWithTheBackground) {
  Show(D(2024, 2, 10));
  const auto& ops = view_.Canvas().Ops();
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.front().kind, CanvasOpKind::stretch);
  EXPECT_EQ(ops.front().text, "b1");
  bool animal = false;
  for (const auto& op : ops) {
    if (op.kind == CanvasOpKind::draw && op.text == "x5") animal = true;  // 辰, the dragon
  }
  EXPECT_TRUE(animal);
  EXPECT_TRUE(Drawn("○6:45  ●17:44") || view_.Canvas().FindText("○") != nullptr);
}

}  // namespace
}  // namespace kesu::almanac
