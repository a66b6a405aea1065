// The grave mountain selection of the window "仙命座山": person, rules, bearing
// and 分金, ranking, 后土 and the whole text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "almanac/mountains.h"
#include "almanac/names.h"

namespace kesu::almanac {
namespace {

const std::string kClash = "命冲：座山冲仙命大忌不用，兼冲亦忌。";
const std::string kThreeKilling = "命三杀方：座山是命三杀方，大忌不用，兼山亦忌。";
const std::string kSeat = "命座：丧葬勿用，吉葬贵化亦少用为妙，又名：埋儿煞。";
const std::string kPunishment = "命刑：丧葬勿用为妙，吉葬合贵化。";
const std::string kHarmonyMourning = "三合丧：丧葬勿用为妙，吉葬合贵化。";
const std::string kOfficialCharm = "官符：太阳到山、到向、三、六合照，赦神、解神、散神或禄马贵人解化。";
const std::string kHarm = "命害：少用为吉，或宜取三德、德合、禄贵、逢一解化。";
const std::string kCave = "丧窟：丧葬忌用，吉葬合吉可用。";
const std::string kPit = "丧坑：丧葬忌用，吉葬合吉可用。";
const std::string kOvercome = "刺害杀：宜用分金五行制化，或取仙命禄贵生旺解化，或太阳天帝逢一可解化。";
const std::string kPierce = "刺穴杀：逢之可将地盘分金转至天盘分金可解化。";
const std::string kRule = "-----------------------------------------";

using Rules = std::vector<std::string>;

int MountainIndex(const std::string& name) {
  for (int k = 0; k < 24; ++k) {
    if (name == Mountains[k].name) return k;
  }
  ADD_FAILURE() << "no mountain " << name;
  return 0;
}

Rules RulesFor(int birthYear, const std::string& mountain, int j) {
  const int p = PersonPillar(birthYear);
  return MountainRules(p, SoundElementClass(p), {MountainIndex(mountain), j});
}

DeathPlaceResult Compute(const std::string& person, int item, std::optional<FenJin> f = std::nullopt, int year = 2025) {
  DeathPlaceRequest r;
  r.person = person;
  r.item = item;
  r.fenJin = f;
  r.currentYear = year;
  return ComputeDeathPlace(r);
}

TEST(Mountains, Table) {
  std::string names;
  for (const MountainInfo& m : Mountains) names += m.name;
  EXPECT_EQ(names, "壬子癸丑艮寅甲卯乙辰巽巳丙午丁未坤申庚酉辛戌乾亥");
  for (int k = 0; k < 24; ++k) {
    if (Mountains[k].kind == MountainKind::Branch) {
      EXPECT_EQ(std::string(BranchNames[Mountains[k].branch]), Mountains[k].name);
    } else {
      EXPECT_EQ(Mountains[k].branch, -1);
    }
  }
}

TEST(Mountains, Persons) {
  EXPECT_EQ(PillarName(PersonPillar(1950)), "庚寅");
  EXPECT_EQ(SoundElement(PersonPillar(1950)), "松柏木");
  EXPECT_EQ(SoundElementClass(PersonPillar(1950)), 1);
  EXPECT_EQ(PillarName(PersonPillar(1984)), "甲子");
  EXPECT_EQ(SoundElement(PersonPillar(1984)), "海中金");
  EXPECT_EQ(SoundElementClass(PersonPillar(1984)), 4);
  EXPECT_EQ(SoundElementClass(0), 0);   // 癸亥 大海水
  EXPECT_EQ(SoundElementClass(59), 0);  // 壬戌 大海水
  EXPECT_EQ(SoundElementClass(25), 2);  // 戊子 霹雳火
  EXPECT_EQ(SoundElementClass(5), 1);   // 戊辰 大林木
}

TEST(Mountains, PersonValue) {
  EXPECT_EQ(PersonValue("85"), 85);
  EXPECT_EQ(PersonValue(" 1950 "), 1950);
  EXPECT_EQ(PersonValue("+7"), 7);
  EXPECT_EQ(PersonValue("-5"), -5);
  EXPECT_EQ(PersonValue(""), 0);
  EXPECT_EQ(PersonValue("abc"), 0);
  EXPECT_EQ(PersonValue("19a0"), 0);
  EXPECT_EQ(PersonValue("1 9"), 0);
  EXPECT_EQ(PersonValue("-"), 0);
}

TEST(Mountains, AlmanacYearTurnsAtSpring) {
  MYiDateEx calendar;
  EXPECT_EQ(AlmanacYear(calendar, {2025, 1, 20, 12, 0}), 2024);
  EXPECT_EQ(AlmanacYear(calendar, {2025, 2, 3, 22, 9}), 2024);  // 立春 2025-02-03 22:10
  EXPECT_EQ(AlmanacYear(calendar, {2025, 2, 3, 22, 11}), 2025);
  EXPECT_EQ(AlmanacYear(calendar, {2025, 12, 31, 23, 59}), 2025);
}

TEST(MountainRules, Person1950) {
  EXPECT_EQ(RulesFor(1950, "子", 0), Rules{kThreeKilling});
  EXPECT_EQ(RulesFor(1950, "寅", 0), Rules{kSeat});
  EXPECT_EQ(RulesFor(1950, "艮", 0), Rules{kCave});
  EXPECT_EQ(RulesFor(1950, "甲", 0), Rules{kPit});
  // 申 clashes with 寅 and its 金 overcomes 松柏木; 巳 is 寅's punishment, 官符
  // and harm; 午 shares 寅's three-harmony group.
  EXPECT_EQ(RulesFor(1950, "申", 0), (Rules{kClash, kOvercome}));
  EXPECT_EQ(RulesFor(1950, "巳", 0), (Rules{kPunishment, kOfficialCharm, kHarm}));
  EXPECT_EQ(RulesFor(1950, "午", 0), Rules{kHarmonyMourning});
}

TEST(MountainRules, Person1984) {
  EXPECT_EQ(RulesFor(1984, "午", 0), (Rules{kClash, kThreeKilling, kOvercome}));
  // A stem or trigram seat meets the branch rules only through its 兼 mountain,
  // and then only 命冲 and 命三杀方.
  EXPECT_EQ(RulesFor(1984, "丙", 0), Rules{kOvercome});
  EXPECT_EQ(RulesFor(1984, "丙", 1), (Rules{kClash, kThreeKilling, kOvercome}));
  EXPECT_EQ(RulesFor(1984, "丁", -1), (Rules{kClash, kThreeKilling, kOvercome}));
  // 子 person: 癸 (after 子) is 丧坑, 壬 (before) 丧窟; 卯 its punishment.
  EXPECT_EQ(RulesFor(1984, "壬", 0), Rules{kCave});
  EXPECT_EQ(RulesFor(1984, "癸", 0), Rules{kPit});
  EXPECT_EQ(RulesFor(1984, "卯", 0), Rules{kPunishment});
  EXPECT_EQ(RulesFor(1984, "亥", 0), Rules{kOfficialCharm});
  EXPECT_EQ(RulesFor(1984, "未", 0), (Rules{kThreeKilling, kHarm}));
  EXPECT_EQ(RulesFor(1984, "辰", 0), Rules{kHarmonyMourning});
  EXPECT_EQ(RulesFor(1984, "子", 0), Rules{kSeat});
}

TEST(Bearings, MountainAndOffset) {
  EXPECT_EQ(BearingChoice(352.5), (MountainChoice{1, -1}));
  EXPECT_EQ(BearingChoice(355.5), (MountainChoice{1, 0}));
  EXPECT_EQ(BearingChoice(7.4f), (MountainChoice{1, 1}));
  EXPECT_EQ(BearingChoice(0), (MountainChoice{1, 0}));
  EXPECT_EQ(BearingChoice(337.5), (MountainChoice{0, -1}));
  EXPECT_EQ(BearingChoice(352.4), (MountainChoice{0, 1}));
  EXPECT_EQ(BearingChoice(180), (MountainChoice{13, 0}));
  EXPECT_EQ(BearingChoice(359.99), (MountainChoice{1, 0}));
  // Each mountain takes 15 degrees: 3 兼 before, 9 正线, 3 兼 after.
  int counts[24][3] = {};
  for (int tenth = 0; tenth < 3600; ++tenth) {
    const MountainChoice c = BearingChoice(tenth / 10.0 + 0.05);
    ++counts[c.k][c.j + 1];
  }
  for (int k = 0; k < 24; ++k) {
    EXPECT_EQ(counts[k][0], 30) << k;
    EXPECT_EQ(counts[k][1], 90) << k;
    EXPECT_EQ(counts[k][2], 30) << k;
  }
}

TEST(Bearings, FenJin) {
  const FenJin north = BearingFenJin(0);
  EXPECT_EQ(PillarName(north.pillar), "戊子");
  EXPECT_EQ(SoundElement(north.pillar), "霹雳火");
  EXPECT_EQ(north.element, 2);
  // Slots of 3 degrees from 352.5: 甲子 丙子 戊子 庚子 壬子 under 子's first half.
  EXPECT_EQ(PillarName(BearingFenJin(352.5f).pillar), "甲子");
  EXPECT_EQ(PillarName(BearingFenJin(355.5f).pillar), "丙子");
  EXPECT_EQ(PillarName(BearingFenJin(7.4f).pillar), "壬子");
  EXPECT_EQ(PillarName(BearingFenJin(22.5f).pillar), "乙丑");
  // 120 slots of 3 degrees: 60 pillars, each twice.
  std::vector<int> seen(60, 0);
  for (int n = 0; n < 120; ++n) ++seen[BearingFenJin(static_cast<float>(std::fmod(352.5 + 3 * n + 1, 360))).pillar];
  for (int p = 0; p < 60; ++p) EXPECT_EQ(seen[p], 2) << p;
}

TEST(Bearings, Parse) {
  EXPECT_EQ(ParseBearing("352-30"), 352.5f);
  EXPECT_EQ(ParseBearing("355-30"), 355.5f);
  EXPECT_EQ(ParseBearing("7-24"), 7.4f);
  EXPECT_EQ(ParseBearing("0-0"), 0.0f);
  EXPECT_EQ(ParseBearing("359-59"), static_cast<float>(359 + 59 / 60.0));
  for (const char* refused :
       {"360-0", "12-60", "-5", "5-", "", "-", "5", "abc", "a-b", "5-3-2", "360-1", "-1-0", "5--3", "1.5-0", "5 0"}) {
    EXPECT_FALSE(ParseBearing(refused).has_value()) << refused;
  }
}

TEST(Bearings, TextOfEveryTypedBearing) {
  // What is typed is what is shown, through the single-precision bearing.
  for (int d = 0; d < 360; ++d) {
    for (int m = 0; m < 60; ++m) {
      const std::string typed = std::to_string(d) + "-" + std::to_string(m);
      const std::optional<float> x = ParseBearing(typed);
      ASSERT_TRUE(x.has_value()) << typed;
      ASSERT_EQ(BearingText(*x), typed);
    }
  }
}

TEST(MountainItems, List) {
  const std::vector<std::string> items = MountainItems();
  ASSERT_EQ(items.size(), 97u);
  EXPECT_EQ(items[0], "未选定");
  EXPECT_EQ(items[1], "壬山兼亥");
  EXPECT_EQ(items[2], "壬山正线");
  EXPECT_EQ(items[3], "壬山兼子");
  EXPECT_EQ(items[4], "---------");
  EXPECT_EQ(items[5], "子山兼壬");
  EXPECT_EQ(items[6], "子山正线");
  EXPECT_EQ(items[7], "子山兼癸");
  EXPECT_EQ(items[54], "午山正线");
  EXPECT_EQ(items[95], "亥山兼壬");
  EXPECT_EQ(items[96], "---------");
  for (int i = 0; i < 97; ++i) {
    EXPECT_EQ(IsSeparatorItem(i), i > 0 && i % 4 == 0) << i;
    const std::optional<MountainChoice> c = ChoiceOfItem(i);
    EXPECT_EQ(c.has_value(), i > 0 && i % 4 != 0) << i;
    if (c) {
      EXPECT_EQ(ItemOfChoice(*c), i);
      EXPECT_EQ(ChoiceName(*c), items[i]);
    }
  }
  EXPECT_FALSE(ChoiceOfItem(97).has_value());
  EXPECT_FALSE(ChoiceOfItem(-1).has_value());
}

TEST(Houtu, Positions) {
  const std::string zi = HoutuText(1);
  EXPECT_EQ(zi.rfind("申(福德)、庚(瘟肓)、酉(进财)、", 0), 0u);
  EXPECT_EQ(zi.substr(zi.size() - std::string("坤(旺财)、").size()), "坤(旺财)、");
  // The three mountains of a group share their positions.
  EXPECT_EQ(HoutuText(0), zi);
  EXPECT_EQ(HoutuText(2), zi);
  EXPECT_EQ(HoutuText(13).rfind("丁(福德)、未(瘟肓)、坤(进财)、", 0), 0u);
  EXPECT_EQ(HoutuText(23).rfind("巳(福德)、丙(瘟肓)、", 0), 0u);
}

// The ranking as the window orders it, built here from the rules alone.
std::string ExpectedRanking(int pillar, int b) {
  std::vector<std::pair<int, int>> pairs;
  for (int l = 0; l < 72; ++l) {
    pairs.push_back({l, static_cast<int>(MountainRules(pillar, b, {l / 3, l % 3 - 1}).size())});
  }
  for (int m = 0; m < 71; ++m) {
    for (int q = m + 1; q < 72; ++q) {
      if (pairs[q].second < pairs[m].second) std::swap(pairs[m], pairs[q]);
    }
  }
  std::string good = "吉利座山：", bad = "犯凶煞座山：\r\n";
  for (const auto& [l, count] : pairs) {
    const MountainChoice c{l / 3, l % 3 - 1};
    if (count == 0) {
      good += ChoiceName(c) + "、";
    } else {
      bad += ChoiceName(c) + "\r\n";
      int i = 0;
      for (const std::string& r : MountainRules(pillar, b, c)) bad += std::to_string(++i) + "：" + r + "\r\n";
      bad += "\r\n";
    }
  }
  return good + "\r\n\r\n\r\n" + bad;
}

TEST(Ranking, ExchangeSortOrder) {
  for (const int year : {1950, 1984, 2000, 1901}) {
    const int p = PersonPillar(year);
    EXPECT_EQ(MountainRanking(p, SoundElementClass(p)), ExpectedRanking(p, SoundElementClass(p))) << year;
  }
  // The exchange sort does not keep ties in compass order: for 1984 its order
  // differs from a stable sort's.
  const int p = PersonPillar(1984);
  std::vector<std::pair<int, int>> pairs;
  for (int l = 0; l < 72; ++l) pairs.push_back({l, static_cast<int>(MountainRules(p, 4, {l / 3, l % 3 - 1}).size())});
  std::vector<std::pair<int, int>> stable = pairs;
  std::stable_sort(stable.begin(), stable.end(), [](auto a, auto b) { return a.second < b.second; });
  for (int m = 0; m < 71; ++m) {
    for (int q = m + 1; q < 72; ++q) {
      if (pairs[q].second < pairs[m].second) std::swap(pairs[m], pairs[q]);
    }
  }
  EXPECT_NE(pairs, stable);
}

TEST(DeathPlace, RefusedPersons) {
  for (const char* person : {"0", "", "abc", "-5", " "}) {
    const DeathPlaceResult r = Compute(person, 6);
    EXPECT_EQ(r.refusal, DeathPlaceRefusal::Person) << person;
    EXPECT_EQ(r.message, "请输入仙命生年或者年龄！");
    EXPECT_TRUE(r.text.empty());
  }
  // The person is checked before the mountain.
  EXPECT_EQ(Compute("0", 4).refusal, DeathPlaceRefusal::Person);
}

TEST(DeathPlace, SeparatorRefused) {
  for (int item = 4; item <= 96; item += 4) {
    const DeathPlaceResult r = Compute("85", item);
    EXPECT_EQ(r.refusal, DeathPlaceRefusal::Separator) << item;
    EXPECT_EQ(r.message, "坐山分隔线不能选定！");
    EXPECT_TRUE(r.text.empty());
  }
}

TEST(DeathPlace, AgeOrBirthYear) {
  EXPECT_EQ(Compute("150", 0).text.rfind("仙命丙子（1876年-150虚岁），纳音：涧下水。\r\n", 0), 0u);
  EXPECT_EQ(Compute("151", 0).text.rfind("仙命辛卯（151年-1875虚岁），纳音：松柏木。\r\n", 0), 0u);
  EXPECT_EQ(Compute("85", 0).text.rfind("仙命辛巳（1941年-85虚岁），纳音：白腊金。\r\n", 0), 0u);
  EXPECT_EQ(Compute("1", 0, std::nullopt, 2024).text.rfind("仙命甲辰（2024年-1虚岁）", 0), 0u);
}

TEST(DeathPlace, NoMountain) {
  const DeathPlaceResult r = Compute("1984", 0);
  ASSERT_EQ(r.refusal, DeathPlaceRefusal::None);
  const int p = PersonPillar(1984);
  EXPECT_EQ(r.text, "仙命甲子（1984年-42虚岁），纳音：海中金。\r\n坐山：未选定。\r\n\r\n【吉利座山】\r\n" +
                        MountainRanking(p, 4));
}

TEST(DeathPlace, Person1984WuMountain) {
  const DeathPlaceResult r = Compute("1984", 54);  // 午山正线
  ASSERT_EQ(r.refusal, DeathPlaceRefusal::None);
  const int p = PersonPillar(1984);
  EXPECT_EQ(r.text,
            "仙命甲子（1984年-42虚岁），纳音：海中金。\r\n"
            "坐山：午山正线---子向\r\n\r\n"
            "【座山匹配】\r\n"
            "1：" +
                kClash +
                "\r\n\r\n"
                "2：" +
                kThreeKilling +
                "\r\n\r\n"
                "3：" +
                kOvercome + "\r\n\r\n" + kRule +
                "\r\n"
                "【吉利座山】\r\n" +
                MountainRanking(p, 4) + kRule + "\r\n【后土位置】\r\n" + HoutuText(13) + "\r\n\r\n");
}

TEST(DeathPlace, FavourableMountainAndJian) {
  // A choice that meets no rule for 1950.
  const int p = PersonPillar(1950);
  int item = -1;
  for (int i = 1; i < 97 && item < 0; ++i) {
    if (ChoiceOfItem(i) && MountainRules(p, 1, *ChoiceOfItem(i)).empty()) item = i;
  }
  ASSERT_GT(item, 0);
  const std::string text = Compute("1950", item).text;
  EXPECT_NE(text.find("【座山匹配】\r\n★此山吉利可以使用！★\r\n" + kRule + "\r\n【吉利座山】\r\n"), std::string::npos);
  // 兼 wording with the facing's 兼 as well.
  EXPECT_NE(Compute("1950", 5).text.find("坐山：子山兼壬---午向兼丙\r\n"), std::string::npos);
  EXPECT_NE(Compute("1950", 7).text.find("坐山：子山兼癸---午向兼丁\r\n"), std::string::npos);
  EXPECT_NE(Compute("1950", 1).text.find("坐山：壬山兼亥---丙向兼巳\r\n"), std::string::npos);
}

TEST(DeathPlace, BearingsGiveItemAndFenJin) {
  struct Case {
    const char* typed;
    int item;
    const char* head;
  };
  const Case cases[] = {
      {"352-30", 5, "坐山：子山兼壬---午向兼丙，分金:甲子金(周天度352-30)\r\n"},
      {"355-30", 6, "坐山：子山正线---午向，分金:丙子水(周天度355-30)\r\n"},
      {"7-24", 7, "坐山：子山兼癸---午向兼丁，分金:壬子木(周天度7-24)\r\n"},
      {"0-0", 6, "坐山：子山正线---午向，分金:戊子火(周天度0-0)\r\n"},
  };
  for (const Case& c : cases) {
    const float x = *ParseBearing(c.typed);
    const int item = ItemOfChoice(BearingChoice(x));
    EXPECT_EQ(item, c.item) << c.typed;
    const std::string text = Compute("1950", item, BearingFenJin(x)).text;
    EXPECT_NE(text.find(c.head), std::string::npos) << c.typed << "\n" << text;
  }
}

TEST(DeathPlace, PiercingFenJin) {
  // A 分金 of stem 丙 丁 庚 辛 whose 纳音 overcomes the person's adds 刺穴杀
  // after the mountain's rules; other 分金 do not.
  const int p = PersonPillar(1984);  // 海中金: fire overcomes it
  int pierced = 0, spared = 0;
  for (int n = 0; n < 120; ++n) {
    const float x = static_cast<float>(std::fmod(352.5 + 3 * n + 1.5, 360));
    const FenJin f = BearingFenJin(x);
    const MountainChoice c = BearingChoice(x);
    const std::string text = Compute("1984", ItemOfChoice(c), f).text;
    const int stem = StemOf(f.pillar);
    const bool expected = (stem == 3 || stem == 4 || stem == 7 || stem == 8) && f.element == 2;
    Rules rules = MountainRules(p, 4, c);
    if (expected) rules.push_back(kPierce);
    std::string block = "【座山匹配】\r\n";
    for (size_t i = 0; i < rules.size(); ++i) block += std::to_string(i + 1) + "：" + rules[i] + "\r\n\r\n";
    if (rules.empty()) block += "★此山吉利可以使用！★\r\n";
    EXPECT_NE(text.find(block + kRule + "\r\n【吉利座山】"), std::string::npos) << x;
    // The ranking never counts it.
    EXPECT_EQ(text.find(kPierce, text.find("【吉利座山】")), std::string::npos);
    (expected ? pierced : spared) += 1;
  }
  EXPECT_GT(pierced, 0);
  EXPECT_GT(spared, 0);
}

}  // namespace
}  // namespace kesu::almanac
