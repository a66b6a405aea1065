#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "almanac/strings.h"
#include "search/activities.h"
#include "search/searchday.h"
#include "search/vocabulary.h"

namespace kesu::search {
namespace {

// Names the built-in day table writes in its 宜 or 忌 fields.
std::set<std::string> WrittenNames() {
  std::set<std::string> names;
  const auto& table = almanac::AlmanacStrings::Builtin();
  for (int key = 3000; key < 3720; ++key) {
    const std::string entry = table.Get(key);
    for (int field : {3, 5}) {
      std::string_view f = EntryField(entry, field);
      while (!f.empty()) {
        const size_t dash = f.find('-');
        names.emplace(f.substr(0, dash));
        f = dash == std::string_view::npos ? std::string_view{} : f.substr(dash + 1);
      }
    }
  }
  names.erase("诸事");
  return names;
}

TEST(ActivityRatings, EveryNameHasOneStatus) {
  const auto& ratings = ActivityRatings();
  ASSERT_EQ(ratings.size(), static_cast<size_t>(kActivityCount));
  const std::set<std::string> written = WrittenNames();
  int direct = 0, equivalent = 0, unrated = 0;
  for (size_t i = 0; i < ratings.size(); ++i) {
    const ActivityRating& r = ratings[i];
    EXPECT_EQ(r.name, ActivityNames[i]);
    EXPECT_FALSE(r.basis.empty()) << r.name;
    EXPECT_EQ(FindActivity(r.name), &r);
    // 直接 exactly when the table writes the name.
    EXPECT_EQ(r.kind == RatingKind::kDirect, written.count(r.name) == 1) << r.name;
    switch (r.kind) {
      case RatingKind::kDirect:
        ++direct;
        EXPECT_TRUE(r.ratedAs.empty() && r.nearest.empty()) << r.name;
        EXPECT_TRUE(r.suitsAs.empty() || r.suitsAs == "*" || written.count(r.suitsAs) == 1) << r.name;
        break;
      case RatingKind::kEquivalent:
        ++equivalent;
        EXPECT_EQ(written.count(r.ratedAs), 1u) << r.name << " -> " << r.ratedAs;
        // An equivalence rests on the book's words, quoted.
        EXPECT_NE(r.basis.find("「"), std::string::npos) << r.name;
        break;
      case RatingKind::kUnrated:
        ++unrated;
        EXPECT_TRUE(r.nearest.empty() || written.count(r.nearest) == 1) << r.name << " -> " << r.nearest;
        break;
    }
  }
  EXPECT_EQ(direct, 82);
  EXPECT_EQ(equivalent, 4);
  EXPECT_EQ(unrated, 116);
  EXPECT_EQ(FindActivity("诸事"), nullptr);
  EXPECT_EQ(FindActivity("嫁"), nullptr);
}

TEST(ActivityRatings, ChosenStatuses) {
  const struct {
    const char* name;
    RatingKind kind;
    const char* other;  // rated as (等同), whose 宜 (直接), nearest (不评)
  } cases[] = {
      {"嫁娶", RatingKind::kDirect, ""},         {"出行", RatingKind::kDirect, ""},
      {"针刺", RatingKind::kDirect, "疗病"},     {"远回", RatingKind::kDirect, "*"},
      {"下水", RatingKind::kEquivalent, "出行"}, {"远行", RatingKind::kEquivalent, "出行"},
      {"服药", RatingKind::kEquivalent, "求医"}, {"会客", RatingKind::kEquivalent, "宴会"},
      {"入宅", RatingKind::kUnrated, ""},        {"出火", RatingKind::kUnrated, ""},
      {"归火", RatingKind::kUnrated, "修造"},    {"竖造", RatingKind::kUnrated, "修造"},
      {"动士", RatingKind::kUnrated, "动土"},    {"开工", RatingKind::kUnrated, ""},
  };
  for (const auto& c : cases) {
    const ActivityRating* r = FindActivity(c.name);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->kind, c.kind) << c.name;
    const std::string& other = c.kind == RatingKind::kEquivalent ? r->ratedAs
                               : c.kind == RatingKind::kDirect   ? r->suitsAs
                                                                 : r->nearest;
    EXPECT_EQ(other, c.other) << c.name;
  }
}

TEST(ActivityText, WholeNames) {
  const struct {
    const char* text;
    const char* unknown;  // the first name that is not a vocabulary name
  } cases[] = {
      {"嫁娶 出行", ""},        {"灾 出行", "灾"},
      {"采 安", "采"},  // pieces of 纳采问名 and 安神
      {"嫁 出行", "嫁"},        {"出行 娶", "娶"},
      {"受封 上册", "上册"},    {"入宅", ""},  // a name, though not rated
      {"嫁娶、出行", ""},       {"嫁娶\xE3\x80\x80出行", ""},
      {"嫁娶出行", "嫁娶出行"}, {"诸事", "诸事"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnknownActivity(c.text), c.unknown) << c.text;
  EXPECT_EQ(NormalizeActivityText(" 嫁娶、\xE3\x80\x80出行\t祭祀"), "嫁娶 出行 祭祀 ");
  EXPECT_EQ(SplitActivityText("、、"), std::vector<std::string>{});
}

TEST(JudgeActivity, Entries) {
  const struct {
    const char* entry;
    const char* name;
    Verdict verdict;
  } cases[] = {
      {"甲子*天德*嫁娶-出行*月厌*安葬", "嫁娶", Verdict::kSuits},
      {"甲子*天德*嫁娶-出行*月厌*安葬", "安葬", Verdict::kAvoids},
      {"甲子*天德*嫁娶-出行*月厌*安葬", "祭祀", Verdict::kNeither},
      {"甲子*天德*嫁娶-出行*月厌*安葬", "入宅", Verdict::kUnrated},
      {"甲子*天德*纳采问名-安神*月厌*", "采", Verdict::kUnrated},
      // 诸事 avoids everything, whatever 宜 says.
      {"甲子*天德*出行*月破*诸事", "出行", Verdict::kAvoids},
      {"甲子*天德**月破*诸事", "远回", Verdict::kAvoids},
      {"甲子*天德**月破*诸事", "远行", Verdict::kAvoids},
      // Equivalents and the 宜 rules of 卷十一.
      {"甲子*天德*出行*月厌*", "远行", Verdict::kSuits},
      {"甲子*天德*嫁娶*月厌*出行", "下水", Verdict::kAvoids},
      {"甲子*天德*疗病*月厌*", "针刺", Verdict::kSuits},
      {"甲子*天德*疗病*月厌*针刺", "针刺", Verdict::kAvoids},
      {"甲子*天德**月厌*", "乘船", Verdict::kSuits},
      {"甲子*天德**月厌*乘船", "乘船", Verdict::kAvoids},
      {"甲子*天德*上册受封*月厌*", "受封", Verdict::kNeither},
  };
  for (const auto& c : cases) EXPECT_EQ(JudgeActivity(c.entry, c.name), c.verdict) << c.entry << " / " << c.name;
}

// Over the whole built-in table: a written name is 宜 exactly when its field 3
// lists it whole and field 5 neither lists it nor says 诸事.
TEST(JudgeActivity, AgreesWithTheTable) {
  const auto& table = almanac::AlmanacStrings::Builtin();
  int everything = 0;
  for (int key = 3000; key < 3720; ++key) {
    const std::string entry = table.Get(key);
    const bool all = EntryField(entry, 5) == "诸事";
    everything += all ? 1 : 0;
    for (const ActivityRating& r : ActivityRatings()) {
      if (r.kind != RatingKind::kDirect || !r.suitsAs.empty()) continue;
      const Verdict v = JudgeActivity(entry, r.name);
      const bool avoided = all || FieldHasName(EntryField(entry, 5), r.name);
      const Verdict want = avoided                                      ? Verdict::kAvoids
                           : FieldHasName(EntryField(entry, 3), r.name) ? Verdict::kSuits
                                                                        : Verdict::kNeither;
      ASSERT_EQ(v, want) << key << " " << r.name;
    }
  }
  EXPECT_EQ(everything, 87);
}

TEST(UnratedMessage, NamesTheNearest) {
  const std::string shu = UnratedMessage(*FindActivity("竖造"));
  EXPECT_NE(shu.find("“竖造”不在日表评定的事项之内"), std::string::npos) << shu;
  EXPECT_NE(shu.find("可改查“修造”"), std::string::npos) << shu;
  const std::string ru = UnratedMessage(*FindActivity("入宅"));
  EXPECT_EQ(ru.find("可改查"), std::string::npos) << ru;
  EXPECT_NE(ru.find("论入宅法"), std::string::npos) << ru;
  EXPECT_EQ(FirstUnrated({"嫁娶", "远行", "开工", "入宅"})->name, "开工");
  EXPECT_EQ(FirstUnrated({"嫁娶", "远行"}), nullptr);
}

}  // namespace
}  // namespace kesu::search
