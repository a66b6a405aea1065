// The historical calendar of 619-1960: every month of the calendar in force
// (tests/data/history_months.tsv, written by tools/gen_corrections.cpp) against
// kesu's lunar dates on the month's first and last day.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/timescale.h"
#include "calendar/corrections.h"
#include "calendar/yidateex.h"

namespace kesu {
namespace {

struct Month {
  int jdn;  // first civil day
  int year, month;
  bool leap;
};

std::vector<Month> ReadHistoryMonths() {
  std::ifstream in(KESU_TEST_DATA_DIR "/history_months.tsv");
  std::vector<Month> months;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::istringstream row(line);
    Month m{};
    int leap = 0;
    row >> m.jdn >> m.year >> m.month >> leap;
    m.leap = leap != 0;
    months.push_back(m);
  }
  return months;
}

// Months that kesu labels otherwise than the calendar in force did, with kesu's
// labels; their first and last days agree with the calendar in force.
struct Known {
  int jdn;
  int firstYear, lastYear;  // kesu's year on the first and on the last day
  int month;
  bool leap;
  const char* reason;
};

// Zhou, 689-12 .. 700: the 子 month opened the year as 正月. kesu numbers it 1
// (and the 寅 month 1 again), in the year it opens; the data keep the number 11.
constexpr const char* kZhouZi = "Zhou: the 子 month is 正月, numbered 1";
// 697: the leap month was put after month 10 so that the 子 month of 圣历元年
// began on 甲子 697-12-20 with the winter solstice; by the calendar's mean terms
// the solstice is on 697-12-18, so kesu takes the month before for the 子 month
// and puts the leap month after the 丑 month.
constexpr const char* kShengli = "697: leap month put after month 10 (圣历, 甲子朔旦冬至)";
// 724: the record has 闰十二月 of 开元十二年; the mean terms, which give every other
// leap month of 665-728, leave the next month without a principal term (春分
// falls on the first day of the month after it), so kesu makes that one leap 1.
constexpr const char* kKaiyuan = "724: recorded leap month 12, one month before the mean terms put it";

constexpr Known kKnown[] = {
    {1973067, 690, 690, 1, false, kZhouZi},    // 689-12-18
    {1973420, 691, 691, 1, false, kZhouZi},    // 690-12-06
    {1973775, 692, 692, 1, false, kZhouZi},    // 691-11-26
    {1974159, 693, 693, 1, false, kZhouZi},    // 692-12-14
    {1974513, 694, 694, 1, false, kZhouZi},    // 693-12-03
    {1974868, 695, 695, 1, false, kZhouZi},    // 694-11-23
    {1975252, 696, 696, 1, false, kZhouZi},    // 695-12-12
    {1975606, 697, 697, 1, false, kZhouZi},    // 696-11-30
    {1975961, 698, 698, 1, false, kShengli},   // 697-11-20
    {1975991, 698, 698, 12, false, kShengli},  // 697-12-20
    {1976020, 698, 698, 12, true, kShengli},   // 698-01-18
    {1976344, 699, 699, 1, false, kZhouZi},    // 698-12-08
    {1976698, 700, 700, 1, false, kZhouZi},    // 699-11-27
    {1985883, 725, 725, 1, false, kKaiyuan},   // 725-01-19
    {1985913, 725, 725, 1, true, kKaiyuan},    // 725-02-18
};

const Known* KnownAt(int jdn) {
  for (const Known& k : kKnown) {
    if (k.jdn == jdn) return &k;
  }
  return nullptr;
}

std::string Describe(int jdn, int year, int month, bool leap, int day) {
  const DateTimeRec r = astro::ToDateTimeRec(jdn);
  std::ostringstream s;
  s << r.year << "-" << r.month << "-" << r.day << ": " << year << "/" << (leap ? "leap " : "") << month << "/" << day;
  return s.str();
}

TEST(HistoricalCalendar, EveryMonthOf619To1960) {
  const std::vector<Month> months = ReadHistoryMonths();
  ASSERT_EQ(months.size(), 16598u) << "fixture " KESU_TEST_DATA_DIR "/history_months.tsv";
  MYiDateEx cal;
  std::vector<std::string> wrong;
  int knownSeen = 0;
  for (size_t i = 0; i < months.size(); ++i) {
    const Month& m = months[i];
    // The data end within the last month, which has 29 days at least.
    const int length = i + 1 < months.size() ? months[i + 1].jdn - m.jdn : 29;
    int wantYear[2] = {m.year, m.year};
    int wantMonth = m.month;
    bool wantLeap = m.leap;
    if (const Known* k = KnownAt(m.jdn)) {
      ++knownSeen;
      wantYear[0] = k->firstYear;
      wantYear[1] = k->lastYear;
      wantMonth = k->month;
      wantLeap = k->leap;
      EXPECT_FALSE(k->firstYear == m.year && k->lastYear == m.year && k->month == m.month && k->leap == m.leap)
          << "no longer an exception: " << k->reason;
    }
    // The month's first and last day: lunar day 1 and `length`.
    for (const int last : {0, 1}) {
      const int day = last ? length : 1;
      const int jdn = m.jdn + day - 1;
      DateTimeRec lunar;
      const bool leap = cal.SolarToLunar(astro::ToDateTimeRec(jdn), lunar);
      if (lunar.year != wantYear[last] || lunar.month != wantMonth || leap != wantLeap || lunar.day != day) {
        wrong.push_back(Describe(jdn, lunar.year, lunar.month, leap, lunar.day) + ", want " +
                        Describe(jdn, wantYear[last], wantMonth, wantLeap, day));
      }
    }
  }
  EXPECT_EQ(knownSeen, static_cast<int>(std::size(kKnown)));
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " days differ, the first: " << wrong.front();
}

TEST(HistoricalCalendar, CorrectionsReachTo1960) {
  EXPECT_GE(calendar::ExpandedNewMoonCorrections().size(), 16586u);
  EXPECT_GE(calendar::ExpandedTermCorrections().size(), 7544u);
}

TEST(HistoricalCalendar, TermDaysOfTheQingAndRepublicanCalendars) {
  // Terms that the low formula puts a day off the calendar's day.
  const struct {
    int y, m, d;
  } terms[] = {
      {1679, 8, 8},    // 立秋, formula a day early
      {1680, 3, 19},   // 春分, formula a day late
      {1848, 12, 22},  // 冬至 at 23:59 on the 21st in modern reckoning; the calendar had the 22nd
      {1913, 9, 24},   // 秋分, formula a day early
      {1927, 9, 8},    // 白露, formula a day late
  };
  MYiDateEx cal;
  for (const auto& t : terms) {
    const int day = astro::FloorInt(astro::JulianDayOf(t.y, t.m, t.d + 0.5)) - static_cast<int>(astro::J2000);
    EXPECT_EQ(cal.TermOrNewMoonDay(day, astro::EventKind::kTerm), day) << t.y << "-" << t.m << "-" << t.d;
  }
}

}  // namespace
}  // namespace kesu
