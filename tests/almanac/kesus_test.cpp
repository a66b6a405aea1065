// The almanac moment and the day facts computed from it.
#include "almanac/kesus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "almanac/names.h"
#include "almanac/strings.h"
#include "platform/map_view.h"
#include "scratch_folder.h"

namespace kesu::almanac {
namespace {

DateTimeRec D(int y, int m, int d, int h = 12, int mi = 0) {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                     static_cast<int16_t>(mi)};
}

// A CKesus on an in-memory page, with its settings in an empty folder.
class Moment : public test::ScratchDataFolder {
 protected:
  // Sets the moment and the pillars, as ShowDay does before the page.
  CKesus& At(const DateTimeRec& when, bool trueSolar = false, float lon = 120) {
    MomentRequest r;
    r.moment = when;
    r.trueSolarTime = trueSolar ? 1 : 0;
    r.longitude = lon;
    k_.request = r;
    ok_ = k_.SetMoment();
    if (ok_) k_.ComputePillars();
    return k_;
  }

  platform::MapDayView view_{640, 470};
  CKesus k_{view_};
  bool ok_ = false;
};

std::string Pillars(const CKesus& k) {
  return PillarName(k.yearPillar) + PillarName(k.monthPillar) + PillarName(k.dayPillar) + PillarName(k.hourPillar);
}

TEST_F(Moment, FourPillars) {
  At(D(2024, 2, 10, 12, 0));
  EXPECT_EQ(k_.yearPillar, 41);
  EXPECT_EQ(k_.monthPillar, 3);
  EXPECT_EQ(k_.dayPillar, 41);
  EXPECT_EQ(k_.hourPillar, 7);
  EXPECT_EQ(Pillars(k_), "甲辰丙寅甲辰庚午");
  At(D(1984, 3, 1));
  EXPECT_EQ(k_.yearPillar, 1);
  At(D(2043, 3, 1));
  EXPECT_EQ(k_.yearPillar, 0);
  EXPECT_EQ(k_.ganZhiYear, 2043);
}

TEST_F(Moment, DayChangesAt23) {
  // 22:59 keeps the date and the 亥 hour; 23:30 takes the next day's pillar,
  // lunar date and 子 hour with the next day's stem.
  At(D(2024, 2, 10, 22, 59));
  EXPECT_EQ(PillarName(k_.dayPillar), "甲辰");
  EXPECT_EQ(PillarName(k_.hourPillar), "乙亥");
  EXPECT_EQ(k_.lunarDate.day, 1);
  At(D(2024, 2, 10, 23, 30));
  EXPECT_EQ(PillarName(k_.dayPillar), "乙巳");
  EXPECT_EQ(PillarName(k_.hourPillar), "丙子");
  EXPECT_EQ(k_.lunarDate.day, 2);
  EXPECT_EQ(k_.GetSolarHour(), 23);
  // Hour 0 is the 子 hour of its own date.
  At(D(2024, 2, 11, 0, 10));
  EXPECT_EQ(PillarName(k_.hourPillar), "丙子");
  EXPECT_EQ(PillarName(k_.dayPillar), "乙巳");
}

TEST_F(Moment, YearAndMonthChangeAtTheTermInstant) {
  // 立春 2025 is at 22:10:xx civil time; the minute 22:10 (taken as 22:10:01)
  // is still before it, for the year as for the month.
  At(D(2025, 2, 3, 22, 9));
  EXPECT_EQ(k_.ganZhiYear, 2024);
  EXPECT_EQ(Pillars(k_).substr(0, 12), "甲辰丁丑");
  At(D(2025, 2, 3, 22, 10));
  EXPECT_EQ(k_.ganZhiYear, 2024);
  EXPECT_EQ(Pillars(k_).substr(0, 12), "甲辰丁丑");
  At(D(2025, 2, 3, 22, 11));
  EXPECT_EQ(k_.ganZhiYear, 2025);
  EXPECT_EQ(Pillars(k_).substr(0, 12), "乙巳戊寅");
  // 惊蛰 opens the 卯 month at its minute.
  MYiDateEx cal;
  const DateTimeRec jie = cal.TermOfMonth(2025, 3, true);
  DateTimeRec before = jie, after = jie;
  before.minute = static_cast<int16_t>(jie.minute - 1);
  after.minute = static_cast<int16_t>(jie.minute + 1);
  At(before);
  EXPECT_EQ(PillarName(k_.monthPillar), "戊寅");
  At(after);
  EXPECT_EQ(PillarName(k_.monthPillar), "己卯");
}

TEST_F(Moment, TrueSolarTimeMovesTheDayBackAcrossMidnight) {
  // 00:30 civil time at 90 E is about 22:27 of the day before in true solar time.
  At(D(2025, 1, 1, 0, 30), true, 90);
  EXPECT_EQ(k_.solarMoment.day, 31);
  EXPECT_EQ(k_.solarMoment.hour, 22);
  EXPECT_EQ(k_.clockMoment.day, 1);
  MYiDateEx cal;
  EXPECT_EQ(k_.dayPillar, cal.DayGanZhi(D(2024, 12, 31)));
  EXPECT_EQ(k_.lunarDate.day, 1);  // 2024-12-31 is lunar 12-01
  EXPECT_EQ(k_.lunarDate.month, 12);
  // The year and month still follow the civil moment.
  EXPECT_EQ(PillarName(k_.yearPillar), "甲辰");
  EXPECT_EQ(PillarName(k_.monthPillar), "丙子");
  // The equation of time on New Year's day is about -3.5 minutes.
  EXPECT_NEAR(k_.equationOfTime, -210, 30);
}

TEST_F(Moment, Failures) {
  At(D(2023, 2, 29));
  EXPECT_FALSE(ok_);
  EXPECT_EQ(k_.Message(), "不存在这个日期");
  At(D(1582, 10, 10));
  EXPECT_FALSE(ok_);
  At(D(9999, 12, 31, 23, 30));
  EXPECT_FALSE(ok_);
  EXPECT_EQ(k_.Message(), "时间越界，年份在 -4713 - 9999年之间!");
  At(D(9999, 12, 31, 22, 30));
  EXPECT_TRUE(ok_);
  EXPECT_TRUE(k_.Message().empty());
}

TEST(HuangdiYear, Years) {
  EXPECT_EQ(CKesus::HuangdiYear(-2698), 0);
  EXPECT_EQ(CKesus::HuangdiYear(-2697), 1);
  EXPECT_EQ(CKesus::HuangdiYear(-1), 2697);
  EXPECT_EQ(CKesus::HuangdiYear(1), 2698);
  EXPECT_EQ(CKesus::HuangdiYear(2024), 4721);
}

TEST_F(Moment, ClashGodsAndMansion) {
  // 1949-10-01 is a 甲子 day.
  At(D(1949, 10, 1));
  ASSERT_EQ(k_.dayPillar, 1);
  EXPECT_EQ(k_.DayGodsText(), "喜神  福神  财神  五鬼  鹤神\n东北  东南  东北  东南  东南");
  At(D(2000, 1, 1));
  EXPECT_EQ(MansionNames[k_.MansionIndex()], std::string("胃"));
  // 癸巳 .. 戊申 days: 鹤神 in 天宫; 己酉 starts 东北, 戊子 .. 壬辰 正北.
  MYiDateEx cal;
  for (int i = 0; i < 60; ++i) {
    DateTimeRec d = D(1949, 10, 1);
    for (int k = 0; k < i; ++k) cal.NextDay(d);
    At(d);
    const std::string he = k_.DayGodsText().substr(k_.DayGodsText().rfind("  ") + 2);
    const int p = k_.dayPillar;
    if (p >= 30 && p <= 45) {
      EXPECT_EQ(he, "天宫") << p;
    } else if (p >= 46 && p <= 51) {
      EXPECT_EQ(he, "东北") << p;
    } else if (p >= 25 && p <= 29) {
      EXPECT_EQ(he, "正北") << p;
    }
  }
}

TEST_F(Moment, OfficerOnTheDayOfAJie) {
  MYiDateEx cal;
  const DateTimeRec jie = cal.TermOfMonth(2025, 3, true);  // 惊蛰, afternoon
  At(D(2025, 3, 4, 12, 0));
  const int dayBefore = k_.OfficerIndex();
  At(D(jie.year, jie.month, jie.day, 22, 0));
  EXPECT_EQ(k_.OfficerIndex(), dayBefore);  // after the 节: the officer repeats
  At(D(jie.year, jie.month, jie.day, 1, 0));
  EXPECT_EQ(k_.OfficerIndex(), (dayBefore + 1) % 12);  // before it: the old sequence goes on
  // The day whose branch is the month's is 建.
  int checked = 0;
  for (int day = 5; day < 29; ++day) {
    At(D(2024, 2, day));  // the 寅 month
    if (BranchOf(k_.dayPillar) == 3) {
      EXPECT_EQ(k_.DayOfficer(), "建");
      ++checked;
    }
  }
  EXPECT_EQ(checked, 2);
}

TEST_F(Moment, NineStarsAndEras) {
  At(D(2024, 6, 1));
  EXPECT_EQ(k_.SanYuanText(), "下元离运");
  EXPECT_EQ(k_.NineStars(DayStarCount::Terms).substr(0, std::string("　三碧").size()), "　三碧");
  At(D(2023, 6, 1));
  EXPECT_EQ(k_.SanYuanText(), "下元艮运");
  At(D(2025, 6, 1));
  EXPECT_EQ(k_.NineStars(DayStarCount::Terms).substr(0, std::string("　二黑").size()), "　二黑");
  At(D(1864, 6, 1));
  EXPECT_EQ(k_.SanYuanText(), "上元坎运");
}

// The hour star of a moment: the fourth star name of NineStars.
int HourStar(CKesus& k) {
  const std::string text = k.NineStars(DayStarCount::Terms);
  std::vector<std::string> names;
  for (const char* s : StarNames) names.push_back(s);
  std::string last;
  size_t p = 0;
  int found = -1;
  for (int n = 0; n < 4; ++n) {
    p = text.find_first_not_of("　", p);
    for (int i = 0; i < 9; ++i) {
      if (text.compare(p, names[i].size(), names[i]) == 0) {
        found = i;
        p += names[i].size();
        break;
      }
    }
  }
  return found;
}

TEST_F(Moment, HourStarTurnsAtTheSummerSolstice) {
  // 夏至 2025 falls at 10:42: ascending before it, descending after.
  At(D(2025, 6, 21, 4, 0));
  const int a = HourStar(k_);
  At(D(2025, 6, 21, 6, 0));
  EXPECT_EQ(HourStar(k_), (a + 1) % 9);
  At(D(2025, 6, 21, 14, 0));
  const int b = HourStar(k_);
  At(D(2025, 6, 21, 16, 0));
  EXPECT_EQ(HourStar(k_), (b + 8) % 9);
}

TEST_F(Moment, DayStarModesDifferOnlyBeforeTheJiaziDay) {
  // The 甲子 day after 冬至 2024 starts the ascending segment at 一白 in both
  // counts; the day before it, 节气起算 is already ascending while 三元甲子
  // still descends.
  MYiDateEx cal;
  DateTimeRec d = D(2024, 12, 21);
  while (cal.DayGanZhi(d) != 1) cal.NextDay(d);
  At(d);
  EXPECT_EQ(k_.DayStar(DayStarCount::Terms).star, 1);
  EXPECT_EQ(k_.DayStar(DayStarCount::Terms).step, 1);
  EXPECT_EQ(k_.DayStar(DayStarCount::SanYuan).star, 1);
  EXPECT_EQ(k_.DayStar(DayStarCount::SanYuan).step, 1);
  DateTimeRec before = D(2024, 12, 21);
  DateTimeRec next = before;
  cal.NextDay(next);
  while (!(next == d)) {
    before = next;
    cal.NextDay(next);
  }
  At(before);
  const CKesus::DayStarStep terms = k_.DayStar(DayStarCount::Terms);
  const CKesus::DayStarStep sanYuan = k_.DayStar(DayStarCount::SanYuan);
  EXPECT_NE(terms.star, sanYuan.star);
  EXPECT_EQ(terms.step, 1);
  EXPECT_EQ(sanYuan.step, -1);
  // Far from any 中气's 甲子 boundary both counts agree.
  At(D(2025, 5, 10));
  EXPECT_EQ(k_.DayStar(DayStarCount::Terms).star, k_.DayStar(DayStarCount::SanYuan).star);
}

TEST_F(Moment, DreamOfTheDayWalksTheRanges) {
  const AlmanacStrings fixture = AlmanacStrings::FromText("1000\tfirst\n1060\tsecond\n1814\tlast\n");
  k_.SetStrings(&fixture);
  MYiDateEx cal;
  const struct {
    int position;
    const char* text;
  } cases[] = {{0, "first"}, {46, "second"}, {712, "last"}};
  for (const auto& c : cases) {
    DateTimeRec d;
    cal.JulianToDate(713.0 * 3439 + c.position, d);  // noon of a day whose number is that position
    At(D(d.year, d.month, d.day));
    EXPECT_EQ(k_.DreamOfDay(), c.text) << c.position;
  }
}

TEST_F(Moment, ZodiacAndPhenologyAndTermLine) {
  At(D(2024, 2, 10));  // 寅 month before 雨水
  EXPECT_EQ(k_.ZodiacSign(), "宝瓶");
  At(D(2024, 2, 25));
  EXPECT_EQ(k_.ZodiacSign(), "双鱼");
  // 清明 2025 is on April 4: the term line says today, and flags the festival.
  At(D(2025, 4, 4, 8, 0));
  EXPECT_EQ(k_.TermLine().line.substr(0, std::string("今日清明").size()), "今日清明");
  EXPECT_TRUE(k_.TermLine().qingming);
  At(D(2025, 4, 10));
  EXPECT_EQ(k_.TermLine().line.substr(0, std::string("谷雨").size()), "谷雨");
  EXPECT_FALSE(k_.TermLine().qingming);
  // 冬至 2025: December 21; 除夕 2025: January 28 (the 12th month has 29 days).
  At(D(2025, 12, 21, 9, 0));
  EXPECT_TRUE(k_.TermLine().dongzhi);
  At(D(2025, 1, 28));
  EXPECT_TRUE(k_.TermLine().chuxi);
  // Phenology: the pentads of the 立春 month come from entry 112.
  At(D(2025, 2, 4));
  EXPECT_EQ(k_.PhenologyText(), "东风解冻");
  At(D(2025, 2, 9));
  EXPECT_EQ(k_.PhenologyText(), "蛰虫始振");
  At(D(2025, 2, 18));  // 雨水
  EXPECT_EQ(k_.PhenologyText(), "獭祭鱼");
}

TEST_F(Moment, NewYearCounts) {
  // Lunar new year 2025 (2025-01-29) is a 戊戌 day.
  At(D(2025, 6, 1));
  const std::array<int, 5> c = k_.NewYearCounts();
  EXPECT_EQ(c[0], 4);  // 辛 is the 4th day from 戊
  EXPECT_EQ(c[1], 7);  // 辰 the 7th from 戌
  EXPECT_EQ(c[2], 4);  // 丑 the 4th
  EXPECT_EQ(c[3], 2);  // 亥 the 2nd
  EXPECT_EQ(c[4], 9);  // 丙 the 9th
}

}  // namespace
}  // namespace kesu::almanac

namespace kesu::almanac {
namespace {

// Every fact of the day at 23:xx is the next day's, as the day pillar is:
// officer, mansion, pentad, dream, 伏, 九, fetus god and lunar day.
TEST_F(Moment, DayFactsFollowTheDayPillarFrom23) {
  struct Facts {
    int dayPillar;
    std::string officer, pentad, dream, fetus;
    int mansion, lunarDay, dogPeriod, dogDay, nine;
    bool operator==(const Facts&) const = default;
  };
  auto facts = [this](const DateTimeRec& d) {
    At(d);
    const CKesus::DogDay dog = k_.DogDays();
    return Facts{k_.dayPillar,      k_.DayOfficer(),  k_.PhenologyText(), k_.DreamOfDay(), k_.FetusGod(),
                 k_.MansionIndex(), k_.lunarDate.day, dog.period,         dog.day,         k_.NineNines()};
  };
  MYiDateEx cal;
  const DateTimeRec late[] = {
      D(2024, 2, 9, 23, 30),    // 甲辰 day of the 寅 month: 满, not the 除 of 癸卯
      D(2024, 7, 24, 23, 0),    // the next day opens 中伏
      D(2024, 8, 13, 23, 59),   // the next day opens 末伏
      D(2023, 12, 21, 23, 10),  // the next day is 冬至, the first day of 一九
      D(2024, 3, 19, 23, 30),   // the next day is 春分: the pentad turns
      D(2025, 2, 2, 23, 30),    // the day before 立春
      D(1500, 2, 4, 23, 30),    // a Julian date
  };
  for (const DateTimeRec& d : late) {
    DateTimeRec next{d.year, d.month, d.day, 12, 0};
    cal.NextDay(next);
    EXPECT_TRUE(facts(d) == facts(next)) << d.year << "-" << d.month << "-" << d.day;
    DateTimeRec before{d.year, d.month, d.day, 22, 59};
    EXPECT_NE(facts(before).dayPillar, facts(next).dayPillar);
  }
  At(D(2024, 2, 9, 23, 30));
  EXPECT_EQ(k_.DayOfficer(), "满");
  At(D(2024, 2, 9, 22, 59));
  EXPECT_EQ(k_.DayOfficer(), "除");
}

// The officer is the count from the month branch to the day branch, 建 first.
TEST_F(Moment, OfficerCountsFromTheMonthBranch) {
  const struct {
    DateTimeRec moment;
    const char* officer;
  } cases[] = {
      {D(2024, 2, 10, 12, 0), "满"},  // 甲辰 day, 寅 month
      {D(2024, 2, 9, 12, 0), "除"},   // 癸卯
      {D(2024, 2, 8, 12, 0), "建"},   // 壬寅
      {D(2024, 2, 14, 12, 0), "破"},  // 戊申
      {D(1500, 2, 5, 12, 0), "危"},   // 辛酉 day, 寅 month (Julian)
      {D(2016, 6, 1, 12, 0), "收"},   // 甲寅 day, 巳 month
  };
  for (const auto& c : cases) {
    At(c.moment);
    EXPECT_EQ(k_.DayOfficer(), c.officer) << c.moment.year << "-" << c.moment.month << "-" << c.moment.day;
  }
}

// The pentad is counted from the last term: the first on the term's day, the
// second five days on, the third from ten days on until the next term.
TEST_F(Moment, PentadsCountFromTheTerms) {
  static const char* const kFirst[24] = {"雁北乡",   "鸡乳",     "东风解冻", "獭祭鱼",   "桃始华",   "玄鸟至",
                                         "桐始华",   "萍始生",   "蝼蝈鸣",   "苦菜秀",   "螳螂生",   "鹿角解",
                                         "温风至",   "腐草为萤", "凉风至",   "鹰乃祭鸟", "鸿雁来",   "雷始收声",
                                         "鸿雁来宾", "豺乃祭兽", "水始冰",   "虹藏不见", "鹖鴠不鸣", "蚯蚓结"};
  static const char* const kThird[24] = {"雉雊",     "水泽腹坚", "鱼陟负冰", "草木萌动", "鹰化为鸠", "始电",
                                         "虹始见",   "戴胜降桑", "王瓜生",   "麦秋至",   "反舌无声", "半夏生",
                                         "鹰始挚",   "大雨时行", "寒蝉鸣",   "禾乃登",   "群鸟养羞", "水始涸",
                                         "菊有黄华", "蛰虫咸俯", "雉入大水", "闭塞成冬", "荔挺出",   "水泉动"};
  MYiDateEx cal;
  int checked = 0;
  // Julian centuries, the Gregorian present and the far future.
  for (int year : {-4000, -700, 500, 1500, 1582, 2025, 6000, 9998}) {
    for (const TermEntry& t : cal.YearTerms(year)) {
      if (t.date.year == kTermListEnd) break;
      if (t.date.hour == 23 || t.date.month == 1 || t.date.month == 12) continue;  // keep days in the year
      const DateTimeRec day{t.date.year, t.date.month, t.date.day, 12, 0};
      At(day);
      EXPECT_EQ(k_.PhenologyText(), kFirst[t.number]) << year << " term " << t.number;
      DateTimeRec d = day;
      for (int i = 0; i < 10; ++i) cal.NextDay(d);
      At(d);
      EXPECT_EQ(k_.PhenologyText(), kThird[t.number]) << year << " term " << t.number;
      // The day before a term still shows the third pentad of the term before it.
      cal.JulianToDate(cal.DateToJulian(day) - 1, d);
      At(d);
      EXPECT_EQ(k_.PhenologyText(), kThird[(t.number + 23) % 24]) << year << " term " << t.number;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
  // The mended order: 惊蛰 桃始华, 仓庚鸣, 鹰化为鸠; 1500-02-05 is ten days after 立春.
  const struct {
    DateTimeRec day;
    const char* pentad;
  } cases[] = {
      {D(1500, 2, 5), "鱼陟负冰"}, {D(1500, 1, 31), "蛰虫始振"},  {D(1500, 2, 10), "獭祭鱼"},
      {D(2025, 3, 10), "仓庚鸣"},  {D(2025, 3, 15), "鹰化为鸠"},  {D(2025, 7, 12), "蟋蟀居壁"},
      {D(2025, 11, 12), "地始冻"}, {D(2025, 11, 20), "雉入大水"},
  };
  for (const auto& c : cases) {
    At(c.day);
    EXPECT_EQ(k_.PhenologyText(), c.pentad) << c.day.year << "-" << c.day.month << "-" << c.day.day;
  }
}

// The (真) line keeps the sign of an equation of time under a minute.
TEST_F(Moment, TrueSolarLineKeepsTheSign) {
  const struct {
    DateTimeRec moment;
    const char* part;
  } cases[] = {
      {D(2025, 12, 26, 12, 0), "(-0:30)"},  // -30 s
      {D(2025, 4, 14, 12, 0), "(-0:16)"},  {D(2025, 4, 16, 12, 0), "(0:12)"},
      {D(2025, 6, 14, 12, 0), "(-0:15)"},  {D(2025, 2, 11, 12, 0), "(-14:11)"},  // the year's lowest
      {D(2025, 11, 3, 12, 0), "(16:26)"},                                        // the year's highest
  };
  for (const auto& c : cases) {
    MomentRequest r;
    r.moment = c.moment;
    r.trueSolarTime = 1;
    r.longitude = 120;
    k_.ShowDay(r, DaySettings{});
    bool found = false;
    for (const auto& text : view_.Canvas().Texts()) found = found || text.find(c.part) != std::string::npos;
    EXPECT_TRUE(found) << c.part << " " << k_.equationOfTime;
  }
}

}  // namespace
}  // namespace kesu::almanac
