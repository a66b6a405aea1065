// The year-level facts of the day report: spirits of the year and month and
// their directions, the 伏 and 九 counts, the 禄/马/贵人 chart of the year stem
// and the ages the 太岁 presses on the day.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "almanac/kesus.h"
#include "almanac/names.h"

namespace kesu::almanac {

namespace {

// P[i] is the palace of star (i + 5) mod 9.
constexpr const char* kPalaceP[9] = {"中", "乾", "兑", "艮", "离", "坎", "坤", "震", "巽"};
// Q[i] is the palace of star i (0 = 九紫).
constexpr const char* kPalaceQ[9] = {"离", "坎", "坤", "震", "巽", "中", "乾", "兑", "艮"};
// 夹都天 by (k - 3) / 2 of the year's 戊 month branch k; index 0 is the fixed 乙庚 line.
constexpr const char* kJiaDutian[5] = {"", "巽", "丁", "庚", "乾"};
constexpr const char* kPillarLabels[4] = {"年", "月", "日", "时"};

constexpr const char* kTaisuiNames[60] = {
    "虞程", "金辨", "陈材", "耿章", "沈兴", "赵达", "郭灿", "王济", "李素", "刘旺", "康志", "施广",
    "任保", "郭嘉", "汪文", "鲁先", "龙仲", "董德", "郑但", "陆明", "魏仁", "方杰", "蒋崇", "白敏",
    "封济", "邹铛", "傅佑", "邬桓", "范宁", "彭泰", "徐单", "章词", "杨仙", "管仲", "康杰", "姜武",
    "谢太", "卢秘", "杨信", "贺谔", "皮时", "李城", "吴遂", "文哲", "缪丙", "徐浩", "程宝", "倪秘",
    "叶坚", "丘德", "朱得", "张朝", "万清", "辛亚", "杨彦", "黎卿", "傅党", "毛梓", "石政", "洪充"};

// Chart rows by year stem number (0 = 癸): 真禄, 真马 of f = 0, 真马 of f = 1, 阳贵, 阴贵.
// Each is a branch given its stem by 五虎遁 from the year stem (the month pillar
// of that branch in that year): 禄 of the stem (甲寅 乙卯 丙戊巳 丁己午 庚申 辛酉
// 壬亥 癸子); 驿马 of the year branch (申子辰 寅, 亥卯未 巳 for f = 0; 寅午戌 申,
// 巳酉丑 亥 for f = 1); 天乙贵人 of the stem, 阳 then 阴 (甲 未丑, 乙 申子, 丙 酉亥,
// 丁 亥酉, 戊 丑未, 己 子申, 庚 丑未, 辛 寅午, 壬 卯巳, 癸 巳卯).
constexpr const char* kChartRows[10][5] = {
    {"甲子", "丁巳", "癸亥", "丁巳", "乙卯"},  // 癸
    {"丙寅", "丙寅", "壬申", "辛未", "丁丑"},  // 甲
    {"己卯", "辛巳", "丁亥", "甲申", "戊子"},  // 乙
    {"癸巳", "庚寅", "丙申", "丁酉", "己亥"},  // 丙
    {"丙午", "乙巳", "辛亥", "辛亥", "己酉"},  // 丁
    {"丁巳", "甲寅", "庚申", "乙丑", "己未"},  // 戊
    {"庚午", "己巳", "乙亥", "丙子", "壬申"},  // 己
    {"甲申", "戊寅", "甲申", "己丑", "癸未"},  // 庚
    {"丁酉", "癸巳", "己亥", "庚寅", "甲午"},  // 辛
    {"辛亥", "壬寅", "戊申", "癸卯", "乙巳"},  // 壬
};

// The three branches of a 三煞 from the branch of a year or month.
std::string ThreeSha(int branch) {
  const int k = 9 - 3 * (branch % 4);
  return std::string(BranchNames[k % 12]) + "、" + BranchNames[(k + 1) % 12] + "、" + BranchNames[(k + 2) % 12];
}

}  // namespace

std::string CKesus::TaisuiName() const { return kTaisuiNames[Mod(yearPillar, 60)]; }

std::string CKesus::YearMonthSpirits() {
  const int by = BranchOf(yearPillar);
  const int bm = BranchOf(monthPillar);
  // The year number that the year pillar names: before 立春 the previous one.
  const int y = ganZhiYear;

  std::string t;
  t += std::string("1:太岁-") + BranchNames[by] + "，岁破-" + BranchNames[(by + 6) % 12] + "。\n";
  t += std::string("2:月破-") + BranchNames[(bm + 6) % 12] + "。\n";
  t += "3:年三煞-" + ThreeSha(by) + "方。\n";
  t += "4:月三煞-" + ThreeSha(bm) + "方。\n";
  t += std::string("5:当月真太岁临-") + kPalaceP[Mod((bm + 9) % 12 + 11 * y + 197298, 9)] + "。\n";

  // 都天 sits on the branches of the year's 戊 and 己 months.
  int s = StemOf(yearPillar);
  if (s > 5) s -= 5;
  const int first = (2 * s + 1) % 10;  // stem of the 寅 month
  const int e = Mod(5 - first, 10);
  const int k = (e + 3) % 12;
  if (k == 3) {
    t += "6:戊都天-子寅，己都天-丑卯，夹都天-癸甲。\n";
  } else {
    t += std::string("6:戊都天-") + BranchNames[k] + "，己都天-" + BranchNames[(k + 1) % 12] + "，";
    t += std::string("夹都天-") + kJiaDutian[(k - 3) / 2] + "。\n";
  }

  const int star = (10 - Mod(y + 8936, 9)) % 9;
  t += std::string("7:年五黄-") + kPalaceP[Mod(5 - star, 9)] + "方，年九星-" + StarNames[star] + "。\n";

  static constexpr const char* kLishi[4] = {"8:力士-艮方。\n", "8:力士-巽方。\n", "8:力士-坤方。\n", "8:力士-乾方。\n"};
  t += kLishi[by / 3];

  const int o = by % 2 == 1 ? 0 : 4;
  t += std::string("9:小儿煞-") + kPalaceP[((bm + 9) % 12 + o) % 9] + "方。\n";
  return t;
}

CKesus::DogDay CKesus::DogDays() {
  const double j = DayAt1201(pillarDay);
  // Whole days between two dates, both taken at 12:01.
  auto daysSince = [&](double start) { return static_cast<int>(std::floor(j - start + 1e-6)); };

  // 协纪辨方书 卷十二 三伏: the third 庚 day after 夏至 opens 初伏, the fourth 中伏,
  // the first 庚 day from 立秋 末伏; a 庚 day that is 夏至 counts as the first.
  // Only the openings are given, so 中伏 runs until 末伏 opens (10 or 20 days);
  // 初伏 and 末伏 are ten days each.
  const DateTimeRec summer = calendar.TermOfMonth(pillarDay.year, 6, false);
  const int t = StemOf(calendar.DayGanZhi(summer));
  const double chu = DayAt1201(summer) + (t < 8 ? 27 - t : 37 - t);
  const DateTimeRec autumn = calendar.TermOfMonth(pillarDay.year, 8, true);
  const int u = StemOf(calendar.DayGanZhi(autumn));
  const double mo = DayAt1201(autumn) + (u < 8 ? 7 - u : 17 - u);

  const int sinceMo = daysSince(mo);
  if (sinceMo >= 0) return sinceMo < 10 ? DogDay{2, sinceMo + 1} : DogDay{};
  const int sinceChu = daysSince(chu);
  if (sinceChu >= 10) return DogDay{1, sinceChu - 9};
  if (sinceChu >= 0) return DogDay{0, sinceChu + 1};
  return DogDay{};
}

int CKesus::NineNines() {
  const double j = DayAt1201(pillarDay);
  for (int year : {int{pillarDay.year}, pillarDay.year - 1}) {
    const DateTimeRec solstice = calendar.TermOfMonth(year, 12, false);
    const int r = static_cast<int>(std::floor(j - DayAt1201(solstice) + 1e-6));
    if (r >= 0 && r <= 80) return r;
  }
  return -1;
}

std::string CKesus::YearPillarChart() {
  const int s = StemOf(yearPillar);
  const int f = BranchOf(yearPillar) % 4 <= 1 ? 0 : 1;
  const int rows[4] = {PillarNumber(kChartRows[s][0]), PillarNumber(kChartRows[s][1 + f]),
                       PillarNumber(kChartRows[s][3]), PillarNumber(kChartRows[s][4])};
  static constexpr const char* kRowLabels[4] = {"真禄　", "真马　", "阳贵　", "阴贵　"};
  const int pillars[4] = {yearPillar, monthPillar, dayPillar, hourPillar};

  std::string t = "　　　" + PillarName(yearPillar) + "年　";
  for (int i = 0; i < 4; ++i) t += PillarName(pillars[i]) + kPillarLabels[i] + "　";
  t += "\r\n\r\n";
  for (int i = 0; i < 4; ++i) {
    t += kRowLabels[i];
    t += PillarName(rows[i]) + "　　";
    for (int p : pillars) {
      t += std::string(kPalaceQ[(Mod(rows[i] - p, 60) % 9 + 5) % 9]) + "宫　　";
    }
    t += "\r\n\r\n";
  }
  return t;
}

std::string CKesus::TaisuiPressure(int dayPillarArg) {
  std::array<int, 6> ages{};
  int a = dayPillarArg;
  static constexpr int kSteps[6] = {6, 9, 9, 9, 9, 9};
  for (int i = 0; i < 6; ++i) {
    a = Mod(a - kSteps[i], 60);
    ages[i] = Mod(yearPillar - a, 60) + 1;
  }
  std::sort(ages.begin(), ages.end());

  std::string t;
  for (int g : ages) {
    t += PillarName(Mod(yearPillar - g + 601, 60)) + "(" + std::to_string(g);
    if (g < 40) t += "岁-" + std::to_string(g + 60);
    t += "岁)、";
  }
  // No separator after the last pillar.
  t.resize(t.size() - std::string("、").size());
  return t;
}

}  // namespace kesu::almanac
