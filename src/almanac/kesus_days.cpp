// Day facts of the moment: officer, mansion, clash and sha, god directions,
// human spirit, fetus god, day judgments, nine stars, three eras, phenology,
// zodiac sign, the term line and the dream of the day.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "almanac/kesus.h"
#include "almanac/names.h"
#include "calendar/names.h"

namespace kesu::almanac {

namespace {

constexpr const char* kOfficers[12] = {"闭", "建", "除", "满", "平", "定", "执", "破", "危", "成", "收", "开"};
constexpr const char* kZodiac[12] = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                                     "天秤", "天蝎", "人马", "摩羯", "宝瓶", "双鱼"};
constexpr const char* kPalaces[9] = {"坎", "坤", "震", "巽", "中", "乾", "兑", "艮", "离"};
constexpr const char* kJinFu[9] = {"妖星", "惑星", "禾刀", "煞贡", "直星", "卜木", "角己", "人专", "立早"};

// Human spirit of the hour, by hour branch (亥 first).
constexpr const char* kHourSpirit[12] = {"股", "踝", "头", "耳", "面", "项", "乳", "胸肋", "腹", "心", "膝", "腰阴"};

// Fetus god by day pillar, 甲子 first. 癸巳 … 戊申 keep their outside places:
// the "房内" of some tables belongs to the 日游神 of those sixteen days
// (协纪辨方书 卷三), not to the fetus god, and no source at hand gives another.
constexpr const char* kFetusGod[60] = {
    "内占门碓，外占东南方",   "内占磨厕，外占东南方",   "内占厨灶炉，外占正南方", "内占仓库，外占正南方",
    "内占床房碓，外占正南方", "内占门床，外占正南方",   "内占碓磨，外占正南方",   "内占厨灶炉，外占西南方",
    "内占仓库炉，外占西南方", "内占房床门，外占西南方", "内占门鸡栖，外占西南方", "内占碓磨床，外占西南方",
    "内占厨灶碓，外占西南方", "内占仓库厕，外占正西方", "内占房床炉，外占正西方", "内占大门，外占正西方",
    "内占碓磨栖，外占正西方", "内占厨灶床，外占正西方", "内占仓库碓，外占西北方", "内占房床厕，外占西北方",
    "内占门炉，外占西北方",   "内占碓磨门，外占西北方", "内占厨灶栖，外占西北方", "内占仓库床，外占西北方",
    "内占房床碓，外占正北方", "内占门厕，外占正北方",   "内占碓磨炉，外占正北方", "内占厨灶门，外占正北方",
    "内占仓库栖，外占正北方", "内占房床，外占西北方",   "内占门碓，外占西北方",   "内占碓磨厕，外占西北方",
    "内占厨灶炉，外占西北方", "内占仓库门，外占西北方", "内占房床栖，外占西南方", "内占门床，外占西南方",
    "内占碓磨，外占西南方",   "内占厨灶炉，外占西南方", "内占仓库炉，外占西南方", "内占房床门，外占西南方",
    "内占门鸡栖，外占东南方", "内占碓磨床，外占东南方", "内占厨灶碓，外占东南方", "内占仓库厕，外占东南方",
    "内占房床炉，外占东南方", "内占大门，外占东北方",   "内占碓磨栖，外占东北方", "内占厨灶床，外占东北方",
    "内占仓库碓，外占东北方", "内占房床厕，外占东北方", "内占门炉，外占东北方",   "内占碓磨门，外占正东方",
    "内占厨灶栖，外占正东方", "内占仓库床，外占正东方", "内占房床碓，外占正东方", "内占门厕，外占正东方",
    "内占碓磨炉，外占东南方", "内占厨灶门，外占东南方", "内占仓库栖，外占东南方", "内占房床，外占东南方",
};

// Dream ranges (first, last key), in the order the running count numbers them.
constexpr int kDreamRanges[8][2] = {{1000, 1045}, {1060, 1239}, {1250, 1491}, {1510, 1529},
                                    {1540, 1634}, {1650, 1692}, {1710, 1761}, {1780, 1814}};

// The i-th "-"-ended item of a list entry (1-based); empty when absent.
std::string ListItem(const std::string& entry, int i) {
  size_t start = 0;
  for (int k = 1; k < i; ++k) {
    const size_t dash = entry.find('-', start);
    if (dash == std::string::npos) return "";
    start = dash + 1;
  }
  const size_t dash = entry.find('-', start);
  if (dash == std::string::npos) return "";
  return entry.substr(start, dash - start);
}

// Cell i of an entry of fixed 4-byte GBK cells (two characters, or one and two
// spaces), trimmed. Wide characters count two bytes, ASCII one.
std::string FixedCell(const std::string& entry, int i) {
  std::string cell;
  int bytes = 0;
  size_t p = 0;
  const int from = 4 * i, to = 4 * i + 4;
  while (p < entry.size() && bytes < to) {
    const unsigned char c = static_cast<unsigned char>(entry[p]);
    const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (bytes >= from) cell.append(entry, p, len);
    bytes += c < 0x80 ? 1 : 2;
    p += len;
  }
  while (!cell.empty() && cell.back() == ' ') cell.pop_back();
  while (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
  return cell;
}

// Group of a branch: 0 for 寅巳申亥, 1 for 子卯午酉, 2 for 丑辰未戌.
int BranchGroup(int b) { return b % 3; }

}  // namespace

int CKesus::OfficerIndex() const {
  // 建 is the day whose branch is the month's; the officers count on from it.
  // The day pillar the page shows decides, so from 23:00 the next day's officer.
  return Mod(1 + BranchOf(dayPillar) - BranchOf(monthPillar), 12);
}

std::string CKesus::DayOfficer() const { return kOfficers[OfficerIndex()]; }

int CKesus::MansionIndex() {
  const int jdn = astro::FloorInt(DayAt1201(pillarDay));
  return Mod(jdn + 12, 28);
}

std::string CKesus::DayGodsText() {
  static constexpr const char* kXi[5] = {"东南", "东北", "西北", "西南", "正南"};  // by stem mod 5
  static constexpr const char* kFu[10] = {"正西", "东南", "东南", "正东", "正东",
                                          "正北", "正南", "西南", "西南", "西北"};
  static constexpr const char* kCai[5] = {"正南", "东北", "西南", "正北", "正东"};
  static constexpr const char* kGui[5] = {"西南", "东南", "正西", "正北", "西北"};  // by stem mod 5
  static constexpr const char* kHeDirs[8] = {"东北", "正东", "东南", "正南", "西南", "正西", "西北", "正北"};
  static constexpr int kHeSpans[8] = {6, 5, 6, 5, 6, 5, 6, 5};
  const int s = StemOf(dayPillar);
  const int cai = (((s % 2 == 1) ? s + 1 : s) / 2) % 5;
  std::string he;
  if (dayPillar >= 30 && dayPillar <= 45) {
    he = "天宫";
  } else {
    const int x = dayPillar < 3 ? dayPillar + 60 : dayPillar;
    int o = Mod(x - 46, 60);
    for (int i = 0; i < 8; ++i) {
      if (o < kHeSpans[i]) {
        he = kHeDirs[i];
        break;
      }
      o -= kHeSpans[i];
    }
  }
  return std::string("喜神  福神  财神  五鬼  鹤神\n") + kXi[s % 5] + "  " + kFu[s] + "  " + kCai[cai] + "  " +
         kGui[s % 5] + "  " + he;
}

std::string CKesus::HumanSpirit() {
  return ListItem(Entry(130), lunarDate.day) + "-" + FixedCell(Entry(131), StemOf(dayPillar)) + "-" +
         FixedCell(Entry(132), BranchOf(dayPillar)) + "-" + kHourSpirit[BranchOf(hourPillar)];
}

std::string CKesus::FetusGod() const { return kFetusGod[Mod(dayPillar - 1, 60)]; }

CKesus::Judgment CKesus::JinFuJing() const {
  const int offset = BranchGroup(BranchOf(monthPillar));
  const int d = dayPillar == 0 ? 60 : dayPillar;
  const int i = (d + offset - 1) % 9;
  return Judgment{kJinFu[i], i == 3 || i == 4 || i == 7};
}

CKesus::Judgment CKesus::ZhugeWuhou() const {
  static constexpr const char* kSix[6] = {"堂房", "金库", "金堂", "顺阳", "贼盗", "宝仓"};
  static constexpr bool kSixGood[6] = {true, false, true, true, false, true};
  static constexpr const char* kTian[8] = {"天盗", "天门", "天堂", "天财", "天贼", "天阳", "天侯", "天仓"};
  static constexpr bool kTianGood[8] = {false, true, true, true, false, true, false, true};
  static constexpr const char* kBeast[8] = {"朱雀", "白虎头", "白虎肋", "白虎足", "玄武", "青龙头", "青龙肋", "青龙足"};
  static constexpr bool kBeastGood[8] = {false, true, true, false, false, true, true, false};
  const int n = lunarDate.day;
  switch (BranchGroup(BranchOf(monthPillar))) {
    case 0: {
      const int i = Mod(n - 1, 6);
      return Judgment{kSix[i], kSixGood[i]};
    }
    case 1: {
      const int i = Mod(n - 1, 8);
      return Judgment{kTian[i], kTianGood[i]};
    }
    default: {
      const int i = Mod(n - 1, 8);
      return Judgment{kBeast[i], kBeastGood[i]};
    }
  }
}

std::string CKesus::NineStars(DayStarCount dayStarCount) {
  // Year star: the year of the year pillar.
  const int y = ganZhiYear;
  const int yearStar = Mod(10 - Mod(y + 5336, 9), 9);
  // Month star: 寅申巳亥 years start at 二黑, 子午卯酉 at 八白, 辰戌丑未 at 五黄.
  static constexpr int kMonthStart[3] = {2, 8, 5};
  const int c = kMonthStart[BranchOf(yearPillar) % 3];
  const int e = Mod(BranchOf(monthPillar) - 3, 12);
  const int monthStar = Mod(c - e + 18, 9);
  const int dayStar = DayStar(dayStarCount).star;
  // Hour star: ascending from 冬至 to 夏至, descending from 夏至 to 冬至.
  const double j = calendar.DateToJulian(solarMoment);
  const double summer = calendar.DateToJulian(calendar.TermOfMonth(solarMoment.year, 6, false));
  const double winter = calendar.DateToJulian(calendar.TermOfMonth(solarMoment.year, 12, false));
  const int f = (j < summer || j >= winter) ? 1 : -1;
  static constexpr int kHourStart[3] = {7, 1, 4};  // 寅巳申亥, 子卯午酉, 丑辰未戌 days
  int h = kHourStart[BranchOf(dayPillar) % 3];
  if (f == -1) h = 10 - h;
  const int hb = BranchOf(hourPillar) == 0 ? 12 : BranchOf(hourPillar);
  const int hourStar = Mod((hb - 1) * f + h + 81, 9);
  return std::string("　") + StarNames[yearStar] + "　　" + StarNames[monthStar] + "　　" + StarNames[dayStar] +
         "　　" + StarNames[hourStar] + "　　";
}

CKesus::DayStarStep CKesus::DayStar(DayStarCount count) {
  static constexpr int kStart[6] = {9, 3, 6, 1, 7, 4};
  static constexpr int kStep[6] = {-1, -1, -1, 1, 1, 1};
  int m = BranchOf(monthPillar) - 1;
  if (m < 1) m += 12;
  TermEntry t;
  if (m % 2 == 1) {
    t = calendar.TermNear(solarMoment, false, -1);
  } else {
    t = calendar.TermNear(solarMoment, false, 0);
    if (clockJulianDay < calendar.DateToJulian(t.date)) t = calendar.TermNear(solarMoment, false, -2);
  }
  int k = ((t.number + 6) % 12) / 2;
  if (count == DayStarCount::SanYuan) {
    // Segments begin on the 甲子 day nearest their 中气.
    const int e = Mod(61 - calendar.DayGanZhi(t.date), 60);
    const double from = calendar.DateToJulian(DateTimeRec{t.date.year, t.date.month, t.date.day, 12, 20});
    const double to = calendar.DateToJulian(DateTimeRec{solarMoment.year, solarMoment.month, solarMoment.day, 12, 30});
    int g = static_cast<int>(std::trunc(to - from));
    if (solarMoment.hour == 23) g += 1;
    if (e < 30) k = (k + 5) % 6;
    g -= e;
    if (g >= 0 && g < 60) {
      k = (k + 1) % 6;
    } else if (g >= 60) {
      k = (k + 2) % 6;
    }
  }
  const int d = dayPillar == 0 ? 60 : dayPillar;
  return DayStarStep{Mod(kStart[k] + kStep[k] * (d - 1) + 81, 9), kStep[k]};
}

std::string CKesus::SanYuanText() {
  static constexpr const char* kEras[3] = {"上元", "中元", "下元"};
  const int v = ganZhiYear + 16136;
  return std::string(kEras[Mod(v / 60, 3)]) + kPalaces[Mod(v / 20, 9)] + "运";
}

std::string CKesus::PhenologyText() {
  // The pentad is counted from the last term on or before the day: five days
  // to a pentad, the third running on to the next term. The term itself, not
  // the date it falls on, says whether the count starts at the 节 or the 中气,
  // so the rule holds in the Julian centuries and the far future alike.
  const DateTimeRec u{pillarDay.year, pillarDay.month, pillarDay.day, 23, 59};
  const TermEntry jie = calendar.TermNear(u, true, 0);
  const TermEntry mid = calendar.TermNear(u, false, 0);
  const double day = DayAt1201(pillarDay), midDay = DayAt1201(mid.date);
  const bool sinceMid = day >= midDay;
  const int days = astro::FloorInt(day - (sinceMid ? midDay : DayAt1201(jie.date)));
  const int pentad = std::min(days / 5, 2) + (sinceMid ? 4 : 1);
  return ListItem(Entry(110 + jie.number), pentad);
}

std::string CKesus::ZodiacSign() const {
  int k = BranchOf(monthPillar) - 1;
  if (k < 1) k += 12;
  if (clockJulianDay >= midTermJulianDay) k += 1;
  return kZodiac[(k + 8) % 12];
}

CKesus::TermDay CKesus::TermLine() {
  const DateTimeRec u{clockMoment.year, clockMoment.month, clockMoment.day, 23, 59};
  const TermEntry a = calendar.TermNear(u, true, 0);
  const TermEntry b = calendar.TermNear(u, false, 0);
  const double ja = DayAt1201(a.date), jb = DayAt1201(b.date), jd = DayAt1201(clockMoment);
  std::string prefix;
  TermEntry t;
  int kind = 0;
  bool fromA = false, fromB = false;
  if (clockMoment.day == a.date.day && std::fabs(jd - ja) < 0.1) {
    prefix = "今日";
    t = a;
    fromA = true;
  } else if (clockMoment.day == b.date.day && std::fabs(jd - jb) < 0.1) {
    prefix = "今日";
    t = b;
    kind = 1;
    fromB = true;
  } else if (ja < jd && jd < jb) {
    t = b;
    kind = 1;
  } else {
    t = calendar.TermNear(u, true, 1);
  }
  DateTimeRec after = t.date;
  calendar.NextDay(after);
  const int m = calendar.SolarMonthOf(after);
  const int index = Mod(2 * m + kind - 2, 24);
  TermDay day;
  day.term = t;
  day.index = index;
  day.qingming = fromA && index == 6;
  day.dongzhi = fromB && index == 23;
  day.chuxi = lunarDate.month == 12 && lunarDate.day == lunarMonthLength;
  day.line = prefix + calendar::TermNames[index] + std::to_string(t.date.month) + "月" + std::to_string(t.date.day) +
             "日" + std::to_string(t.date.hour) + "时" + std::to_string(t.date.minute) + "分";
  // The calendar of the time put the term on another day than computation,
  // or computation cannot tell the day: the note under the line says which.
  if (t.event.moved || t.event.uncertain) day.line += "※";
  return day;
}

std::string CKesus::DreamOfDay() {
  int r = Mod(astro::FloorInt(DayAt1201(pillarDay)), 713);
  for (const auto& range : kDreamRanges) {
    const int count = range[1] - range[0] + 1;
    if (r < count) return Entry(range[0] + r);
    r -= count;
  }
  return "";
}

std::array<int, 5> CKesus::NewYearCounts() {
  std::array<int, 5> out;
  const DateTimeRec first{lunarDate.year, 1, 1, 12, 0};
  DateTimeRec solar;
  std::string error;
  calendar.LunarToSolar(first, solar, false, error);
  const int t = calendar.DayGanZhi(solar);
  const int s = StemOf(t), b = BranchOf(t);
  auto stem = [](int v) { return v < 1 ? v + 10 : v; };
  auto branch = [](int v) { return v < 1 ? v + 12 : v; };
  out[0] = stem(9 - s);    // 日得辛
  out[1] = branch(6 - b);  // 龙治水
  out[2] = branch(3 - b);  // 牛耕地
  out[3] = branch(1 - b);  // 屠共猪
  out[4] = stem(4 - s);    // 人分饼
  return out;
}

}  // namespace kesu::almanac
