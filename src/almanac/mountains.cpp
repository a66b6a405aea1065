#include "almanac/mountains.h"

#include <climits>
#include <cmath>

#include "almanac/names.h"
#include "almanac/pillars.h"

namespace kesu::almanac {

namespace {

constexpr const char* kHoutuLabels[24] = {"福德", "瘟肓", "进财", "长病", "诉讼", "官爵", "官贵", "自吊",
                                          "旺生", "兴福", "法场", "颠狂", "口舌", "旺蚕", "进田", "哭泣",
                                          "孤寡", "荣富", "少亡", "娼淫", "姻亲", "欢乐", "败绝", "旺财"};
// Start mountain of the 后土 walk for each trigram group 壬子癸, 丑艮寅 .. 戌乾亥:
// 申, 亥, 寅, 坤, 丁, 壬, 庚, 巳.
constexpr int kHoutuStart[8] = {17, 23, 5, 16, 14, 0, 18, 11};

// Punishment (刑) branches of a person's branch, 亥 0 .. 戌 11; -1 fills.
constexpr int kPunishments[12][2] = {
    {0, -1},   // 亥: 亥
    {4, -1},   // 子: 卯
    {11, -1},  // 丑: 戌
    {6, -1},   // 寅: 巳
    {1, -1},   // 卯: 子
    {5, -1},   // 辰: 辰
    {3, 9},    // 巳: 寅, 申
    {7, -1},   // 午: 午
    {11, -1},  // 未: 戌
    {6, -1},   // 申: 巳
    {10, -1},  // 酉: 酉
    {8, -1},   // 戌: 未
};

// By three-harmony group (branch mod 4: 亥卯未 0, 申子辰 1, 巳酉丑 2, 寅午戌 3):
// the first branch of the three-killing direction and the 官符 branch.
constexpr int kThreeKillingFirst[4] = {9, 6, 3, 0};  // 申酉戌, 巳午未, 寅卯辰, 亥子丑
constexpr int kOfficialCharm[4] = {3, 0, 9, 6};      // 寅, 亥, 申, 巳

const char* const kRuleClash = "命冲：座山冲仙命大忌不用，兼冲亦忌。";
const char* const kRuleThreeKilling = "命三杀方：座山是命三杀方，大忌不用，兼山亦忌。";
const char* const kRuleSeat = "命座：丧葬勿用，吉葬贵化亦少用为妙，又名：埋儿煞。";
const char* const kRulePunishment = "命刑：丧葬勿用为妙，吉葬合贵化。";
const char* const kRuleHarmonyMourning = "三合丧：丧葬勿用为妙，吉葬合贵化。";
const char* const kRuleOfficialCharm = "官符：太阳到山、到向、三、六合照，赦神、解神、散神或禄马贵人解化。";
const char* const kRuleHarm = "命害：少用为吉，或宜取三德、德合、禄贵、逢一解化。";
const char* const kRuleCave = "丧窟：丧葬忌用，吉葬合吉可用。";
const char* const kRulePit = "丧坑：丧葬忌用，吉葬合吉可用。";
const char* const kRuleOvercome = "刺害杀：宜用分金五行制化，或取仙命禄贵生旺解化，或太阳天帝逢一可解化。";
const char* const kRulePierce = "刺穴杀：逢之可将地盘分金转至天盘分金可解化。";

const char* const kRule = "-----------------------------------------";
const char* const kSeparatorItem = "---------";
constexpr int kItemCount = 97;

bool InThreeKilling(int branch, int p) {
  if (branch < 0) return false;
  const int first = kThreeKillingFirst[p % 4];
  return branch == first || branch == first + 1 || branch == first + 2;
}

// The sexagenary number with that stem and branch number (same parity).
int Combine(int stem, int branch) {
  for (int n = 0; n < 60; ++n) {
    if (n % 10 == stem && n % 12 == branch) return n;
  }
  return 0;
}

double PositiveFmod(double a, double m) {
  const double r = std::fmod(a, m);
  return r < 0 ? r + m : r;
}

// A whole number of at most nine digits with an optional sign, blanks around it.
std::optional<int> WholeNumber(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty() || t.size() > 9) return std::nullopt;
  int v = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

}  // namespace

int PartnerMountain(MountainChoice c) { return Mod(c.k + c.j, 24); }

std::string ChoiceName(MountainChoice c) {
  std::string name = std::string(Mountains[c.k].name) + "山";
  return c.j == 0 ? name + "正线" : name + "兼" + Mountains[PartnerMountain(c)].name;
}

int PersonPillar(int birthYear) { return YearPillarOf(birthYear); }

int SoundElementClass(int pillar) {
  const std::string name = SoundElement(pillar);
  const std::string last = name.substr(name.size() - 3);  // one CJK character in UTF-8
  for (int e = 0; e < 5; ++e) {
    if (last == ElementNames[e]) return e;
  }
  return 0;
}

int PersonValue(std::string_view text) { return WholeNumber(text).value_or(0); }

int AlmanacYear(MYiDateEx& calendar, const DateTimeRec& now) { return calendar.SolarYearOf(now); }

std::vector<std::string> MountainRules(int personPillar, int soundElement, MountainChoice c) {
  std::vector<std::string> rules;
  const int p = BranchOf(personPillar);
  const int f = Mountains[c.k].branch;
  const int g = Mountains[PartnerMountain(c)].branch;
  if (f >= 0 || g >= 0) {
    const int clash = (p + 6) % 12;
    if (f == clash || g == clash) rules.push_back(kRuleClash);
    if (InThreeKilling(f, p) || InThreeKilling(g, p)) rules.push_back(kRuleThreeKilling);
    if (f >= 0) {
      if (f == p) rules.push_back(kRuleSeat);
      if (f == kPunishments[p][0] || f == kPunishments[p][1]) rules.push_back(kRulePunishment);
      if (f != p && f % 4 == p % 4) rules.push_back(kRuleHarmonyMourning);
      if (f == kOfficialCharm[p % 4]) rules.push_back(kRuleOfficialCharm);
      if (f == Mod(9 - p, 12)) rules.push_back(kRuleHarm);  // 子未, 丑午 .. 酉戌 add up to 9 mod 12
    }
  }
  const int q = Mod(2 * p - 1, 24);  // the mountain of the person's branch
  if (c.k == Mod(q - 1, 24)) rules.push_back(kRuleCave);
  if (c.k == Mod(q + 1, 24)) rules.push_back(kRulePit);
  if (Mod(Mountains[c.k].element - soundElement, 5) == 3) rules.push_back(kRuleOvercome);
  return rules;
}

std::string MountainRanking(int personPillar, int soundElement) {
  struct Entry {
    int l;
    int count;
  };
  Entry entries[72];
  for (int l = 0; l < 72; ++l) {
    const MountainChoice c{l / 3, l % 3 - 1};
    entries[l] = {l, static_cast<int>(MountainRules(personPillar, soundElement, c).size())};
  }
  // This exchange sort, not a stable one: its order of equal counts is shown.
  for (int m = 0; m < 71; ++m) {
    for (int q = m + 1; q < 72; ++q) {
      if (entries[q].count < entries[m].count) std::swap(entries[m], entries[q]);
    }
  }
  std::string good = "吉利座山：";
  std::string bad = "犯凶煞座山：\r\n";
  for (const Entry& e : entries) {
    const MountainChoice c{e.l / 3, e.l % 3 - 1};
    if (e.count == 0) {
      good += ChoiceName(c) + "、";
      continue;
    }
    bad += ChoiceName(c) + "\r\n";
    const std::vector<std::string> rules = MountainRules(personPillar, soundElement, c);
    for (size_t i = 0; i < rules.size(); ++i) bad += std::to_string(i + 1) + "：" + rules[i] + "\r\n";
    bad += "\r\n";
  }
  return good + "\r\n\r\n\r\n" + bad;
}

std::string HoutuText(int k) {
  const int start = kHoutuStart[Mod(k, 24) / 3];
  std::string text;
  for (int i = 0; i < 24; ++i) {
    text += std::string(Mountains[(start + i) % 24].name) + "(" + kHoutuLabels[i] + ")、";
  }
  return text;
}

MountainChoice BearingChoice(double degrees) {
  const int k = static_cast<int>(PositiveFmod(degrees - 337.5, 360) / 15) % 24;
  double t = degrees - std::fmod(15.0 * k + 337.5, 360);
  if (t < 0) t += 360;
  return {k, t < 3 ? -1 : t < 12 ? 0 : 1};
}

FenJin BearingFenJin(float degrees) {
  const int n = static_cast<int>(PositiveFmod(static_cast<double>(degrees) - 352.5, 360) / 3) % 120;
  const int s = (n / 10) % 2 == 0 ? 1 : 2;
  const int stem = (2 * (n % 5) + s + 10) % 10;
  const int branch = (n / 10 + 1) % 12;
  FenJin f;
  f.pillar = Combine(stem, branch);
  f.element = SoundElementClass(f.pillar);
  f.bearing = degrees;
  return f;
}

std::string BearingText(float x) {
  const int degrees = static_cast<int>(x);
  // The added tenth of a minute absorbs the error of the single-precision bearing.
  const int minutes = static_cast<int>((x - degrees + 0.0016666666666666668) * 60);
  return std::to_string(degrees) + "-" + std::to_string(minutes);
}

std::optional<float> ParseBearing(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == text.size()) return std::nullopt;
  const std::optional<int> d = WholeNumber(text.substr(0, dash));
  const std::optional<int> m = WholeNumber(text.substr(dash + 1));
  if (!d || !m || *d < 0 || *d > 360 || *m < 0 || *m > 59) return std::nullopt;
  const double x = *d + *m / 60.0;
  if (x >= 360) return std::nullopt;
  return static_cast<float>(x);
}

std::vector<std::string> MountainItems() {
  std::vector<std::string> items{"未选定"};
  for (int k = 0; k < 24; ++k) {
    for (int j = -1; j <= 1; ++j) items.push_back(ChoiceName({k, j}));
    items.push_back(kSeparatorItem);
  }
  return items;
}

std::optional<MountainChoice> ChoiceOfItem(int index) {
  if (index <= 0 || index >= kItemCount || index % 4 == 0) return std::nullopt;
  return MountainChoice{(index - 1) / 4, (index - 1) % 4 - 1};
}

int ItemOfChoice(MountainChoice c) { return 4 * c.k + 2 + c.j; }

bool IsSeparatorItem(int index) { return index > 0 && index % 4 == 0; }

DeathPlaceResult ComputeDeathPlace(const DeathPlaceRequest& r) {
  DeathPlaceResult result;
  const int v = PersonValue(r.person);
  if (v <= 0) {
    result.refusal = DeathPlaceRefusal::Person;
    result.message = kPersonMessage;
    return result;
  }
  if (IsSeparatorItem(r.item)) {
    result.refusal = DeathPlaceRefusal::Separator;
    result.message = kSeparatorMessage;
    return result;
  }
  int birthYear = v;
  int age = r.currentYear - v + 1;
  if (v <= 150) {
    age = v;
    birthYear = r.currentYear - v + 1;
  }
  const int pillar = PersonPillar(birthYear);
  const int b = SoundElementClass(pillar);
  std::string& text = result.text;
  text = "仙命" + PillarName(pillar) + "（" + std::to_string(birthYear) + "年-" + std::to_string(age) + "虚岁），" +
         "纳音：" + SoundElement(pillar) + "。\r\n";

  const std::optional<MountainChoice> choice = ChoiceOfItem(r.item);
  if (!choice) {
    text += "坐山：未选定。\r\n\r\n";
  } else {
    const int k = choice->k;
    const int j = choice->j;
    const int l = (k + 12) % 24;
    if (j == 0) {
      text += std::string("坐山：") + Mountains[k].name + "山正线---" + Mountains[l].name + "向";
    } else {
      text += std::string("坐山：") + Mountains[k].name + "山兼" + Mountains[Mod(k + j, 24)].name + "---" +
              Mountains[l].name + "向兼" + Mountains[Mod(l + j, 24)].name;
    }
    if (r.fenJin) {
      text += "，分金:" + PillarName(r.fenJin->pillar) + ElementNames[r.fenJin->element] + "(周天度" +
              BearingText(r.fenJin->bearing) + ")";
    }
    text += "\r\n\r\n";
    std::vector<std::string> rules = MountainRules(pillar, b, *choice);
    if (r.fenJin) {
      const int stem = StemOf(r.fenJin->pillar);
      const bool fireOrMetal = stem == 3 || stem == 4 || stem == 7 || stem == 8;  // 丙 丁 庚 辛
      if (fireOrMetal && Mod(r.fenJin->element - b, 5) == 3) rules.push_back(kRulePierce);
    }
    text += "【座山匹配】\r\n";
    if (rules.empty()) {
      text += std::string("★此山吉利可以使用！★\r\n") + kRule + "\r\n";
    } else {
      for (size_t i = 0; i < rules.size(); ++i) text += std::to_string(i + 1) + "：" + rules[i] + "\r\n\r\n";
      text += std::string(kRule) + "\r\n";
    }
  }
  text += "【吉利座山】\r\n" + MountainRanking(pillar, b);
  if (choice) text += std::string(kRule) + "\r\n【后土位置】\r\n" + HoutuText(choice->k) + "\r\n\r\n";
  return result;
}

}  // namespace kesu::almanac
