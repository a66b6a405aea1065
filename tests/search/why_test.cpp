#include <gtest/gtest.h>

#include <string>

#include "almanac/strings.h"
#include "search/searchday.h"
#include "search/vocabulary.h"
#include "search/why.h"

namespace kesu::search {
namespace {

struct Day {
  MSearchDay s;
  explicit Day(int y, int m, int d, int hour = 12) {
    DayRequest r;
    r.year = static_cast<int16_t>(y);
    r.month = static_cast<int16_t>(m);
    r.day = static_cast<int16_t>(d);
    r.hour = static_cast<int16_t>(hour);
    std::string good, bad;
    EXPECT_TRUE(s.DescribeDay(r, good, bad));
  }
  WhyAnswer Why(const std::string& name) {
    WhyAnswer a;
    EXPECT_TRUE(ExplainActivity(s.DayTableKey(), s.DayEntry(), name, a));
    return a;
  }
};

using Kind = WhyReason::Kind;

// The bad stars of the reasons are the day page's, 四离 and 四绝 included.
TEST(Why, BadStarsAsTheDayPageShowsThem) {
  const struct {
    int y, m, d;
    const char* mark;  // "" for neither
  } cases[] = {
      {2024, 2, 3, "四绝"},   // the day before 立春
      {2024, 3, 19, "四离"},  // the day before 春分
      {2024, 3, 18, ""},
  };
  for (const auto& c : cases) {
    MSearchDay s;
    DayRequest r;
    r.year = static_cast<int16_t>(c.y);
    r.month = static_cast<int16_t>(c.m);
    r.day = static_cast<int16_t>(c.d);
    r.hour = 12;
    std::string good, bad;
    ASSERT_TRUE(s.DescribeDay(r, good, bad));
    WhyAnswer a;
    ASSERT_TRUE(ExplainDay(s, "嫁娶", a));
    const std::string text = WhyText(a, "");
    const std::string stars = text.substr(0, text.find("\n\n"));
    const std::string where = std::to_string(c.m) + "-" + std::to_string(c.d);
    EXPECT_NE(bad.find(a.badGods), std::string::npos) << where;
    for (const char* m : {"四离", "四绝"}) {
      const bool expected = std::string(c.mark) == m;
      EXPECT_EQ(a.badGods.find(m) != std::string::npos, expected) << where << " " << m;
      EXPECT_EQ(stars.find(m) != std::string::npos, expected) << where << " " << m;
    }
  }
}

// Three days, read against resources/almanac/day_table_provenance.tsv by hand:
//   3000 宜 祭祀 祭祀 开日、益后 c1 c2 / 3000 判 灾煞 相抵 c8 / 3000 不宜 … 行幸遣使 … 灾煞 c8
//   3050 忌 嫁娶 嫁娶 往亡、八专 (卷十 往亡, 卷十 八专)
//   3049 忌 诸事 - 月煞 c10 (and 月虚 c11, 闭日)
TEST(Why, MatchesTheProvenance) {
  {
    Day d(2025, 2, 24);  // 寅 month 甲子
    ASSERT_EQ(d.s.DayTableKey(), 3000);
    const WhyAnswer a = d.Why("祭祀");
    EXPECT_EQ(a.verdict, Verdict::kSuits);
    ASSERT_EQ(a.reasons.size(), 1u);
    EXPECT_EQ(a.reasons[0].kind, Kind::kSuits);
    EXPECT_EQ(a.reasons[0].gods, (std::vector<std::string>{"开日", "益后"}));
    EXPECT_EQ(a.reasons[0].clauses, (std::vector<std::string>{"卷十 开日", "卷十 益后续世"}));

    const WhyAnswer go = d.Why("出行");
    EXPECT_EQ(go.verdict, Verdict::kNeither);
    ASSERT_EQ(go.reasons.size(), 2u);
    EXPECT_EQ(go.reasons[0].kind, Kind::kNotNoted);
    EXPECT_EQ(go.reasons[0].activity, "行幸遣使");
    EXPECT_EQ(go.reasons[0].gods, std::vector<std::string>{"灾煞"});
    const std::string c8 = "卷十 灾煞条：寅申巳亥月不与德神并凡所忌者则不注宜所宜者亦不注忌";
    EXPECT_EQ(go.reasons[0].clauses, std::vector<std::string>{c8});
    EXPECT_EQ(go.reasons[1].kind, Kind::kWeighed);
    EXPECT_EQ(go.reasons[1].activity, "相抵");
    // 远行 is judged as 出行 and told so.
    const WhyAnswer far = d.Why("远行");
    EXPECT_EQ(far.judgedAs, "出行");
    EXPECT_EQ(far.reasons.size(), go.reasons.size());
    EXPECT_NE(WhyText(far, "").find("“远行”按“出行”论"), std::string::npos);
  }
  {
    Day d(2025, 2, 14);  // 寅 month 甲寅
    ASSERT_EQ(d.s.DayTableKey(), 3050);
    const WhyAnswer a = d.Why("嫁娶");
    EXPECT_EQ(a.verdict, Verdict::kAvoids);
    ASSERT_EQ(a.reasons.size(), 1u);
    EXPECT_EQ(a.reasons[0].kind, Kind::kAvoids);
    EXPECT_EQ(a.reasons[0].gods, (std::vector<std::string>{"往亡", "八专"}));
    EXPECT_EQ(a.reasons[0].clauses, (std::vector<std::string>{"卷十 往亡", "卷十 八专"}));
  }
  {
    Day d(2025, 2, 13);  // 寅 month 癸丑: 今日忌 诸事
    ASSERT_EQ(d.s.DayTableKey(), 3049);
    const WhyAnswer a = d.Why("安葬");
    EXPECT_EQ(a.verdict, Verdict::kAvoids);
    ASSERT_FALSE(a.reasons.empty());
    for (const WhyReason& w : a.reasons) EXPECT_EQ(w.kind, Kind::kEverything);
    EXPECT_EQ(a.reasons[0].gods, std::vector<std::string>{"月煞"});
    EXPECT_EQ(a.reasons[0].clauses, std::vector<std::string>{"卷十 月煞条：不与德合并诸事皆忌"});
    const std::string text = WhyText(a, DayHeading(d.s));
    EXPECT_NE(text.find("今日忌安葬。"), std::string::npos) << text;
    EXPECT_NE(text.find("值月煞，诸事皆忌。"), std::string::npos) << text;
  }
}

// Every verdict of the whole table has its reason: a 宜 a god that suits it, a
// 忌 a god that avoids it (or 诸事).
TEST(Why, EveryVerdictHasAReason) {
  const auto& table = almanac::AlmanacStrings::Builtin();
  for (int key = 3000; key < 3720; ++key) {
    const std::string entry = table.Get(key);
    for (const char* name : {"嫁娶", "出行", "安葬", "祭祀", "动土", "开市", "针刺", "会客"}) {
      WhyAnswer a;
      ASSERT_TRUE(ExplainActivity(key, entry, name, a));
      bool suits = false, avoids = false;
      for (const WhyReason& w : a.reasons) {
        suits |= w.kind == Kind::kSuits;
        avoids |= w.kind == Kind::kAvoids || w.kind == Kind::kEverything;
        EXPECT_FALSE(w.clauses.empty()) << key << " " << name;
      }
      EXPECT_TRUE(a.verdict != Verdict::kSuits || suits) << key << " " << name;
      EXPECT_TRUE(a.verdict != Verdict::kAvoids || avoids) << key << " " << name;
      EXPECT_TRUE(a.verdict != Verdict::kNeither || !avoids) << key << " " << name;
    }
  }
}

TEST(Why, UnratedAndUnknown) {
  Day d(2025, 2, 24);
  const WhyAnswer a = d.Why("入宅");
  EXPECT_EQ(a.verdict, Verdict::kUnrated);
  EXPECT_TRUE(a.reasons.empty());
  EXPECT_NE(WhyText(a, "").find("不在日表评定的事项之内"), std::string::npos);
  WhyAnswer none;
  EXPECT_FALSE(ExplainActivity(3000, d.s.DayEntry(), "嫁", none));
}

// At 23:00 the day pillar is the next day's, and the heading says so.
TEST(Why, HeadingAt23) {
  Day noon(2025, 2, 13);
  Day late(2025, 2, 13, 23);
  EXPECT_EQ(DayHeading(noon.s), "2025年2月13日 12:00，农历正月十六，癸丑日，节气寅月（戊寅）");
  EXPECT_EQ(DayHeading(late.s),
            "2025年2月13日 23:00，农历正月十七，甲寅日，节气寅月（戊寅）；23时已入次日，日柱和农历日都按次日算");
}

}  // namespace
}  // namespace kesu::search
