// The hour table of the day, the meridian flow (子午流注) of the day and hour,
// the age table of the current year and the deity birthdays of a lunar day.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "almanac/deity.h"
#include "almanac/kesus.h"
#include "almanac/names.h"
#include "almanac/pillars.h"
#include "calendar/names.h"
#include "almanac/strings.h"

namespace kesu::almanac {

namespace {

constexpr const char* kHourGods[12] = {"青龙", "明堂", "天刑", "朱雀", "金匮", "天德",
                                       "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"};
// 黄道 hours are the good ones.
constexpr bool kHourGodGood[12] = {true, true, false, false, true, true, false, true, false, false, true, false};
// Good direction of each hour, 子 first. 非北 (申) means "any way but north", no
// misprint: 法师选择记's 出行十二时 has 申时 北凶, 东 and 南 good.
constexpr const char* kHourDirections[12] = {"西南", "西北", "四正", "正南", "正北", "西南",
                                             "正北", "西北", "非北", "四正", "西北", "四正"};
// Branch of the 青龙 hour by the day branch (0 = 亥): 寅申 子, 卯酉 寅, 辰戌 辰,
// 巳亥 午, 子午 申, 丑未 戌.
constexpr int kGreenDragonHour[12] = {7, 9, 11, 1, 3, 5, 7, 9, 11, 1, 3, 5};
// The two noble (贵人) hour branches by day stem (0 = 癸).
constexpr int kNobleHours[10][2] = {{4, 6}, {2, 8}, {1, 9}, {0, 10}, {0, 10}, {2, 8}, {1, 9}, {2, 8}, {3, 7}, {4, 6}};

// 纳子法 points by hour branch (0 = 亥).
constexpr const char* kTonifyPoints[12] = {"中冲", "中渚", "侠溪", "曲泉", "太渊", "曲池",
                                           "解溪", "大都", "少冲", "后溪", "至阴", "复溜"};
constexpr const char* kDrainPoints[12] = {"天井", "阳辅", "行间", "尺泽", "二间", "厉兑",
                                          "商丘", "神门", "小海", "束骨", "涌泉", "大陵"};
// 灵龟八法 numbers by stem (0 = 癸) and branch (0 = 亥).
constexpr int kTortoiseDayStem[10] = {7, 10, 9, 7, 8, 7, 10, 9, 7, 8};
constexpr int kTortoiseDayBranch[12] = {7, 7, 10, 8, 8, 10, 7, 7, 10, 9, 9, 10};
constexpr int kTortoiseHourStem[10] = {5, 9, 8, 7, 6, 5, 9, 8, 7, 6};
constexpr int kTortoiseHourBranch[12] = {4, 9, 8, 7, 6, 5, 4, 9, 8, 7, 6, 5};
constexpr const char* kTortoisePoints[10] = {"",
                                             "申脉(膀胱-阳跷脉、足外侧后跟、坎一)",
                                             "照海(肾-阴跷脉、足内侧后跟、坤二)",
                                             "外关(三焦-阳维脉、手外侧、震三)",
                                             "临泣(胆-带脉、足前脚外侧、巽四)",
                                             "照海(肾-阴跷脉、足内侧后跟、中五)",
                                             "公孙(脾-冲脉、足前脚内侧、乾六)",
                                             "后溪(小肠-督脉、手掌外侧、兑七)",
                                             "内关(心包-阴维脉、手内侧、艮八)",
                                             "列缺(肺-任脉、前臂内侧、离九)"};
// 飞腾八法 point by hour stem (0 = 癸).
constexpr const char* kSoaringPoints[10] = {"申脉(坤)", "公孙(乾)", "申脉(坤)", "内关(艮)", "照海(兑)",
                                            "临泣(坎)", "列缺(离)", "外关(震)", "后溪(巽)", "公孙(乾)"};
constexpr const char* kMeridians[12] = {
    "　肺-金、本穴-经渠、原穴-太渊",   "大肠-金、本穴-商阳、原穴-合谷", "　胃-土、本穴-足三里、原穴-冲阳",
    "　脾-土、本穴-太白、原穴-太白",   "　心-火、本穴-少府、原穴-神门", "小肠-火、本穴-阳谷、原穴-腕骨",
    "膀胱-水、本穴-通谷、原穴-京骨",   "　肾-水、本穴-阴谷、原穴-太溪", "心胞-相火、本穴-劳宫、原穴-太陵",
    "三焦-相火、本穴-支沟、原穴-阳池", "　胆-木、本穴-临泣、原穴-丘墟", "　肝-木、本穴-大敦、原穴-太冲"};

constexpr const char* kLunarDayNames[30] = {
    "初一",   "初二",   "初三",   "初四",   "初五",   "初六",   "初七",   "初八",   "初九",   "初十",
    "十一",   "十二",   "十三",   "十四",   "十五",   "十六",   "十七",   "十八",   "十九",   "二十",
    "二十一", "二十二", "二十三", "二十四", "二十五", "二十六", "二十七", "二十八", "二十九", "三十"};

// Lunar day 1..30 of a day name, 0 when the name is none of them.
int LunarDayOf(std::string_view name) {
  for (int i = 0; i < 30; ++i) {
    if (name == kLunarDayNames[i]) return i + 1;
  }
  return 0;
}

// The lunar day one item of a line's day part names, with or without its closing
// 日 ("初八日", and "初一" as "初一至初九日" writes the start of its range).
int LunarDayOfItem(std::string_view item) {
  constexpr std::string_view kDay = "日";
  while (item.starts_with(' ')) item.remove_prefix(1);
  while (item.ends_with(' ')) item.remove_suffix(1);
  return LunarDayOf(item.substr(0, item.find(kDay)));
}

// Whether a line's day part names lunar day `day`: one day (初八日), a range
// (初八日至十五日, 初一至初九日), or several of these joined by "、"
// (初三日、二十七日), each of which counts.
bool DaysNameDay(std::string_view days, int day) {
  constexpr std::string_view kList = "、";
  constexpr std::string_view kTo = "至";
  while (true) {
    const size_t sep = days.find(kList);
    const std::string_view item = days.substr(0, sep);
    const size_t to = item.find(kTo);
    if (to == std::string_view::npos) {
      if (LunarDayOfItem(item) == day) return true;
    } else {
      const int start = LunarDayOfItem(item.substr(0, to));
      const int end = LunarDayOfItem(item.substr(to + kTo.size()));
      if (start >= 1 && start <= day && day <= end) return true;
    }
    if (sep == std::string_view::npos) return false;
    days.remove_prefix(sep + kList.size());
  }
}

// The 子 hour pillar of a day (the five-rat rule), 癸 days counting as 戊.
int RatHourPillar(const MYiDateEx& calendar, int dayPillar) {
  int s = StemOf(dayPillar);
  if (s == 0) s = 5;
  return calendar.CombineGanZhi(static_cast<int16_t>(Mod(2 * s - 1, 10)), 1);
}

}  // namespace

std::string CKesus::HourCell(int row, int column) {
  switch (column) {
    case 0: {
      const int t = (2 * row + 21) % 24;
      return (t < 10 ? "0" : "") + std::to_string(t) + "点";
    }
    case 1: return PillarName(RatHourPillar(calendar, dayPillar) + row - 1);
    case 2: {
      const int g = Mod(row - kGreenDragonHour[BranchOf(dayPillar)], 12);
      return std::string(kHourGods[g]) + (kHourGodGood[g] ? "-吉" : "-凶");
    }
    case 3: return kHourDirections[Mod(row - 1, 12)];
    case 4: {
      const int* noble = kNobleHours[StemOf(dayPillar)];
      const int b = Mod(row, 12);
      return b == noble[0] || b == noble[1] ? "贵" : "";
    }
    default: return "";
  }
}

std::array<std::array<std::string, platform::kHourColumns>, platform::kHourRows> CKesus::HourCells() {
  std::array<std::array<std::string, platform::kHourColumns>, platform::kHourRows> cells;
  for (int row = 1; row <= platform::kHourRows; ++row) {
    for (int column = 0; column < platform::kHourColumns; ++column) {
      cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column)] = HourCell(row, column);
    }
  }
  return cells;
}

std::string CKesus::MeridianFlow() {
  const int ds = StemOf(dayPillar);
  const int db = BranchOf(dayPillar);
  const int hs = StemOf(hourPillar);
  const int hb = BranchOf(hourPillar);

  std::string t = "子午流注开穴：" + PillarName(dayPillar) + "日　" + PillarName(hourPillar) + "时\r\n\r\n";
  // The 纳甲法 block counts stems 甲 = 1 .. 癸 = 10 and branches 子 = 1 .. 亥 = 12.
  const int key = 4000 + 12 * ((ds == 0 ? 10 : ds) - 1) + ((hb == 0 ? 12 : hb) - 1);
  t += "★纳甲法：" + Entry(key) + "\r\n\r\n";
  t += "★纳子法：\r\n";
  t += std::string("　　虚证用补法：") + kTonifyPoints[hb] + "\r\n";
  t += std::string("　　实证用泻法：") + kDrainPoints[hb] + "\r\n";
  t += "　　不虚不实或者时辰不合适，取本经原穴或本穴。\r\n\r\n";

  const int u = kTortoiseDayStem[ds] + kTortoiseDayBranch[db] + kTortoiseHourStem[hs] + kTortoiseHourBranch[hb];
  // Yang (odd) days divide by nine, yin days by six.
  const int m = Mod(dayPillar, 2) == 1 ? 9 : 6;
  const int r = u % m == 0 ? m : u % m;
  t += std::string("★灵龟八法：") + kTortoisePoints[r] + "\r\n\r\n";
  t += std::string("★飞腾八法：") + kSoaringPoints[hs] + "\r\n-------------------------------\r\n";
  t += "【经脉对应本穴、原穴】\r\n";
  for (const char* line : kMeridians) t += std::string(line) + "\r\n\r\n";
  return t;
}

std::string CKesus::AgeTable() {
  const std::string rule(69, '-');
  const int base = ganZhiYear + 1;
  std::string t = rule + "\r\n";
  for (int i = 1; i <= 25; ++i) {
    for (int j = 0; j < 4; ++j) {
      const int age = i + 25 * j;
      if (age >= 100) break;
      const int y = base - age;
      const int historical = calendar::HistoricalYear(y);
      char cell[64];
      std::snprintf(cell, sizeof cell, "%02d岁　%s　%5d|", age, PillarName(YearPillarOf(y)).c_str(), historical);
      t += cell;
    }
    t += "\r\n";
  }
  t += rule + "\r\n注：以上年龄为虚岁。";
  return t;
}

std::string CKesus::DeityBirthdays(int lunarMonth, int lunarDay, bool shortMonth) const {
  return DeityBirthdaysIn(SdangText(), lunarMonth, lunarDay, shortMonth);
}

// The days a text's closing "（月小：…）" names for a short month; "" when it has none.
static std::string_view ShortMonthDays(std::string_view text) {
  constexpr std::string_view kOpen = "（月小：";
  constexpr std::string_view kClose = "）";
  const size_t open = text.rfind(kOpen);
  if (open == std::string_view::npos) return {};
  const std::string_view days = text.substr(open + kOpen.size());
  const size_t close = days.find(kClose);
  return close == std::string_view::npos ? std::string_view{} : days.substr(0, close);
}

std::string DeityBirthdaysIn(std::string_view sdang, int month, int day, bool shortMonth) {
  constexpr std::string_view kColon = "：";
  const std::string header = "[" + std::to_string(month) + "]";

  std::string out;
  bool inMonth = false;
  while (!sdang.empty()) {
    const size_t eol = sdang.find('\n');
    std::string_view line = sdang.substr(0, eol);
    sdang = eol == std::string_view::npos ? std::string_view{} : sdang.substr(eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (!inMonth) {
      inMonth = line == header;
      continue;
    }
    if (line == "[end]") break;
    // The day part ends at the first colon; a hand-edited line may carry an ASCII
    // one. Titles have none and are passed over.
    const size_t wide = line.find(kColon);
    const size_t ascii = line.find(':');
    const size_t colon = std::min(wide, ascii);
    if (colon == std::string_view::npos) continue;
    const std::string_view days = line.substr(0, colon);
    std::string_view text = line.substr(colon + (colon == wide ? kColon.size() : 1));
    while (text.starts_with(' ')) text.remove_prefix(1);
    const std::string_view shortDays = shortMonth ? ShortMonthDays(text) : std::string_view{};
    if (DaysNameDay(days, day) || (!shortDays.empty() && DaysNameDay(shortDays, day))) {
      out += "●" + std::string(text) + "\r\n";
    }
  }
  return out;
}

}  // namespace kesu::almanac
