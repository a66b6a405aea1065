#include "almanac/yearspirits.h"

#include <cmath>

#include "almanac/names.h"
#include "platform/gbk.h"

namespace kesu::almanac {

namespace {

// Three-harmony spirits, by (direction branch − a) mod 12, where a depends on
// the year's harmony group.
constexpr const char* kHarmonySpirits[12] = {"",     "",     "豹尾", "岁德", "金匮", "",
                                             "驿马", "皇天", "黄幡", "劫煞", "灾煞", "岁煞"};
// Branch of 五鬼 by year branch.
constexpr int kFiveGhosts[12] = {6, 5, 4, 3, 2, 1, 0, 11, 10, 9, 8, 7};
// Branches of 金神 by year stem mod 5 (0 戊癸, 1 甲己, 2 乙庚, 3 丙辛, 4 丁壬); -1 ends a list.
constexpr int kMetalSpirit[5][5] = {
    {1, 2, 9, 10, -1}, {7, 8, 9, 10, -1}, {5, 6, -1, -1, -1}, {1, 2, 3, 4, -1}, {3, 4, 11, 0, -1}};
// Branch of 蚕官 by year group (亥子丑, 寅卯辰, 巳午未, 申酉戌); 蚕命 is the next.
constexpr int kSilkOfficer[4] = {8, 11, 2, 5};
// Spirits counted from the year branch, in the order they are tested.
struct Offset {
  const char* name;
  int offset;
};
constexpr Offset kYearOffsets[8] = {{"太岁", 0}, {"岁破", 6}, {"丧门", 2},  {"太阴", 10},
                                    {"官符", 4}, {"白虎", 8}, {"病符", 11}, {"死符", 5}};
// Branch of 岁刑 by year branch.
constexpr int kPunishment[12] = {0, 4, 11, 6, 1, 5, 9, 7, 2, 3, 10, 8};
// Direction of 伏兵 by year branch mod 4: 庚, 丙, 甲, 壬.
constexpr int kHiddenSoldiers[4] = {1, 7, 13, 19};
// The corner trigrams' spirits by year group; directions 坤 3, 巽 9, 艮 15, 乾 21.
constexpr const char* kCornerSpirits[4] = {"力士", "奏书", "蚕室", "博士"};
constexpr int kCornerDirections[4][4] = {{15, 21, 3, 9}, {9, 15, 21, 3}, {3, 9, 15, 21}, {21, 3, 9, 15}};

constexpr int kMaxListBytes = 14;  // three names with their commas
constexpr int kLeftWidth = 18;

// The branch number (亥 0, 子 1 .. 戌 11) of a branch direction; -1 for a stem
// or trigram. Branches are the even directions, 酉 (10) first, going backwards.
int BranchOfDirection(int direction) { return direction % 2 == 0 ? Mod(10 - direction / 2, 12) : -1; }

}  // namespace

std::string YearSpirits(int yearPillar, int direction) {
  const int yb = BranchOf(yearPillar);
  const int ys = StemOf(yearPillar);
  const int g = yb / 3;
  std::string list;
  auto add = [&list](const char* name) {
    list += name;
    list += ",";
  };

  if (const int d = BranchOfDirection(direction); d >= 0) {
    const int a = Mod(12 - 3 * (yb % 4), 12);  // 申子辰 9, 巳酉丑 6, 寅午戌 3, 亥卯未 0
    if (const char* s = kHarmonySpirits[Mod(d - a, 12)]; *s != '\0') add(s);
    if (d == kFiveGhosts[yb]) add("五鬼");
    for (const int b : kMetalSpirit[ys % 5]) {
      if (b < 0) break;
      if (b == d) add("金神");
    }
    if (d == kSilkOfficer[g]) add("蚕官");
    if (d == (kSilkOfficer[g] + 1) % 12) add("蚕命");
    if (d == (3 * g + 10) % 12) add("将军");
    for (const Offset& o : kYearOffsets) {
      if (d == (yb + o.offset) % 12) add(o.name);
    }
    if (d == kPunishment[yb]) add("岁刑");
  }
  if (direction == kHiddenSoldiers[yb % 4]) add("伏兵");
  for (int k = 0; k < 4; ++k) {
    if (direction == kCornerDirections[g][k]) add(kCornerSpirits[k]);
  }

  if (!list.empty()) list.pop_back();
  return list;
}

ChartSide SideOfTag(int tag) {
  if (tag >= 4 && tag <= 8) return ChartSide::kTop;
  if (tag >= 9 && tag <= 15) return ChartSide::kLeft;
  if (tag >= 16 && tag <= 20) return ChartSide::kBottom;
  return ChartSide::kRight;
}

std::string YearChartCaption(int yearPillar, int tag) {
  std::string list = YearSpirits(yearPillar, tag);
  if (list.empty()) list = "年空";
  if (platform::gbkLength(list) > kMaxListBytes) list = platform::gbkTruncate(list, kMaxListBytes);
  const std::string direction = kDirectionNames[Mod(tag, kDirectionCount)];

  switch (SideOfTag(tag)) {
    case ChartSide::kRight: return direction + " " + list;
    case ChartSide::kBottom: return direction + "\n " + list;
    case ChartSide::kLeft: {
      const std::string s = list + " " + direction;
      const int n = platform::gbkLength(s);
      return n < kLeftWidth ? std::string(static_cast<size_t>(kLeftWidth - n), ' ') + s : s;
    }
    case ChartSide::kTop: {
      // One, two and three names give 8, 13 and 18 bytes.
      const std::string s = list + "\n " + direction;
      const int n = platform::gbkLength(s);
      const int pad = n == 8 ? 15 : n == 13 ? 9 : n == 18 ? 3 : 0;
      return std::string(static_cast<size_t>(pad), ' ') + s;
    }
  }
  return list;
}

std::string TaisuiCaption(int yearPillar) {
  return std::string("太岁在:") + StemNames[StemOf(yearPillar)] + BranchNames[BranchOf(yearPillar)];
}

void DrawYearCompass(platform::Canvas& c) {
  constexpr const char* kSides[4] = {"西", "南", "东", "北"};
  constexpr const char* kTrigrams[8] = {"兑", "坤", "离", "巽", "震", "艮", "坎", "乾"};
  constexpr double kRadiansPerDegree = 0.017453292;
  const int w = c.Width();
  const int h = c.Height();
  const int cx = w / 2;
  const int cy = h / 2;

  c.SetBrushClear();
  c.Rectangle(0, 0, w, h);
  const int r0 = static_cast<int>(0.35 * w);
  c.Rectangle(cx - r0, cy - r0, cx + r0, cy + r0);

  const int tw = c.TextWidth("西");
  const int th = c.TextHeight("西");
  for (int i = 0; i < 8; ++i) {
    const int r = i % 2 == 0 ? r0 : static_cast<int>(r0 * 1.41);
    const double theta = 45 * i * kRadiansPerDegree;
    int x = static_cast<int>(cx + r * std::cos(theta));
    int y = static_cast<int>(cy - r * std::sin(theta));
    // Texts are placed by their top-left corner: pull each one inwards so
    // that it sits against the square.
    switch (i) {
      case 0: x -= tw, y -= th / 2; break;
      case 1: y -= th; break;
      case 2: x -= tw / 2; break;
      case 3: x -= tw, y -= th; break;
      case 4: y -= th / 2; break;
      case 5: x -= tw; break;
      case 6: x -= tw / 2, y -= th; break;
      default: break;
    }
    if (i % 2 == 0) {
      c.SetFontColor(platform::kBlue);
      c.TextOut(x, y, kSides[i / 2]);
      // The trigram goes one text size further out, beyond the square's edge.
      switch (i) {
        case 0: x += tw; break;
        case 2: y -= th; break;
        case 4: x -= tw; break;
        default: y += th; break;
      }
    }
    c.SetFontColor(platform::kRed);
    c.TextOut(x, y, kTrigrams[i]);
  }
}

}  // namespace kesu::almanac
