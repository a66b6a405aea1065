// One day for every term and new moon, whichever part of the program shows it:
// the minute shown never leaves the day of its instant, the calendar of the
// time's day wins in 1645-1960 and is marked, and the days computation cannot
// tell are flagged with both candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "almanac/almanacday.h"
#include "astro/civilminute.h"
#include "astro/constants.h"
#include "calendar/eventnotes.h"
#include "calendar/moment_text.h"
#include "calendar/names.h"
#include "search/ics.h"

namespace kesu {
namespace {

DateTimeRec D(int y, int m, int d, int h = 12, int mi = 0) {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                     static_cast<int16_t>(mi)};
}

double Jd(int y, int m, int d, int h, int mi, double s) {
  return astro::JulianDayOf(y, m, d + (h + (mi + s / 60) / 60) / 24);
}

TEST(CivilMinute, RoundsButNeverIntoTheNextDay) {
  const struct {
    double jd;
    DateTimeRec shown;
  } cases[] = {
      {Jd(1923, 2, 19, 23, 59, 40), D(1923, 2, 19, 23, 59)},  // was 00:00 of the 20th
      {Jd(2025, 12, 31, 23, 59, 50), D(2025, 12, 31, 23, 59)},  // no carry into the year
      {Jd(2025, 12, 31, 23, 59, 10), D(2025, 12, 31, 23, 59)},
      {Jd(2025, 6, 1, 0, 0, 20), D(2025, 6, 1, 0, 0)},
      {Jd(2025, 6, 1, 12, 0, 30.5), D(2025, 6, 1, 12, 0)},
      {Jd(2025, 6, 1, 12, 0, 31.5), D(2025, 6, 1, 12, 1)},
      {Jd(2025, 6, 1, 23, 58, 40), D(2025, 6, 1, 23, 59)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(astro::CivilMinute(c.jd), c.shown) << calendar::FormatSeconds(c.jd);
    EXPECT_EQ(astro::CivilDayNumber(c.jd), calendar::DayNumberOf(c.shown)) << calendar::FormatSeconds(c.jd);
  }
}

almanac::AlmanacDay DayAt(const DateTimeRec& d) {
  almanac::MomentRequest r;
  r.moment = d;
  return almanac::ComputeAlmanacDay(r, almanac::DaySettings{});
}

TermEntry TermOfYear(MYiDateEx& cal, int year, int number) {
  for (const TermEntry& t : cal.YearTerms(year)) {
    if (t.number == number) return t;
  }
  return {};
}

TEST(TermDay, WithinAMinuteOfMidnightOnTheDayOfTheInstant) {
  // Terms whose computed instant lies within about a minute of midnight.
  const struct {
    int year, number;
    DateTimeRec shown;
    const char* line;  // the day page's term line on that day
  } cases[] = {
      {1923, 3, D(1923, 2, 19, 23, 59), "今日雨水2月19日23时59分"},   // 23:59:4x
      {1911, 8, D(1911, 5, 7, 0, 0), "今日立夏5月7日0时0分"},       // 00:00:2x
      {2021, 23, D(2021, 12, 21, 23, 59), "今日冬至12月21日23时59分"},  // 23:59:1x
      {2008, 9, D(2008, 5, 21, 0, 1), "今日小满5月21日0时1分"},      // 00:00:5x
  };
  MYiDateEx cal;
  for (const auto& c : cases) {
    const TermEntry t = TermOfYear(cal, c.year, c.number);
    EXPECT_EQ(t.date, c.shown) << c.line;
    EXPECT_FALSE(t.event.moved || t.event.uncertain) << c.line;
    EXPECT_EQ(DayAt(D(c.shown.year, c.shown.month, c.shown.day)).termLine, c.line);
    // Neither neighbour claims the term.
    DateTimeRec next = c.shown;
    cal.NextDay(next);
    EXPECT_NE(DayAt(D(next.year, next.month, next.day)).termLine.rfind("今日", 0), 0u) << c.line;
  }
}

TEST(TermDay, OneDayEverywhereFrom1645To2100) {
  MYiDateEx cal;
  std::map<int, int> movedPerCentury;
  std::vector<TermEntry> moved;
  for (int y = 1645; y <= 2100; ++y) {
    for (const TermEntry& t : cal.YearTerms(y)) {
      if (t.date.year == kTermListEnd) break;
      const EventDay& e = t.event;
      const int day = calendar::DayNumberOf(t.date);
      ASSERT_EQ(e.day, day) << calendar::FormatDate(t.date);
      // The day the lunar months and kesu-cli day-of are built on (the two
      // January terms of 1645 were still mean terms, another thing).
      if (astro::EraOf(e.computed - astro::J2000, astro::EventKind::kTerm) == astro::CalendarEra::kMean) continue;
      ASSERT_EQ(cal.TermOrNewMoonDay(e.computed - astro::J2000, astro::EventKind::kTerm), day)
          << calendar::FormatDate(t.date) << " " << calendar::TermNames[t.number];
      ASSERT_EQ(e.moved, day != astro::CivilDayNumber(e.computed));
      if (e.moved) {
        ++movedPerCentury[y / 100];
        moved.push_back(t);
      }
      // A 节 opens its month pillar within the minute shown, on that day: the
      // minute before is in the old month, the minute after in the new one.
      if (t.number % 2 == 0) {
        DateTimeRec open, mid, close, before, after;
        const double at = cal.DateToJulian(t.date);
        cal.JulianToDate(at - 60.0 / 86400, before);
        cal.JulianToDate(at + 60.0 / 86400, after);
        const int branch = cal.JieSpan(after, open, mid, close);
        ASSERT_EQ(open, t.date) << calendar::FormatDate(t.date);
        ASSERT_EQ((cal.JieSpan(before, open, mid, close) + 1) % 12, branch) << calendar::FormatDate(t.date);
      }
    }
  }
  // The calendar of the time against modern computation (and today's Delta T).
  EXPECT_EQ(movedPerCentury, (std::map<int, int>{{16, 119}, {17, 84}, {18, 36}, {19, 5}}));
  // The day page, the iCalendar file and the lists put a moved term on the
  // calendar's day and say so.
  for (size_t i = 0; i < moved.size(); i += 5) {
    const TermEntry& t = moved[i];
    const std::string name = calendar::TermNames[t.number];
    const almanac::AlmanacDay page = DayAt(D(t.date.year, t.date.month, t.date.day));
    EXPECT_EQ(page.termLine.rfind("今日" + name, 0), 0u) << calendar::FormatDate(t.date);
    EXPECT_NE(page.termLine.find("※"), std::string::npos);
    ASSERT_FALSE(page.dayNotes.empty());
    EXPECT_EQ(page.dayNotes[0].rfind("※" + name + "：当时历书在此日，推算", 0), 0u) << page.dayNotes[0];
    EXPECT_NE(page.termDetail.find(calendar::FormatSeconds(t.event.computed)), std::string::npos);
    const DateTimeRec c = astro::CivilMinute(t.event.computed);
    EXPECT_NE(DayAt(D(c.year, c.month, c.day)).termLine.rfind("今日" + name, 0), 0u);
    search::AlmanacIcsRequest r;
    r.from = D(c.year, c.month, c.day);
    r.to = r.from;
    r.from.day = static_cast<int16_t>(std::min<int>(r.from.day, t.date.day));
    r.to.day = static_cast<int16_t>(std::max<int>(r.to.day, t.date.day));
    r.festivals = r.lunarDays = false;
    if (r.from.month != r.to.month) continue;  // a term on the first or last of a month
    const std::vector<search::IcsEvent> events = search::AlmanacEvents(r);
    ASSERT_EQ(events.size(), 1u) << calendar::FormatDate(t.date);
    EXPECT_EQ(events[0].date.day, t.date.day);
    EXPECT_NE(events[0].description.find("当时历书在"), std::string::npos);
  }
}

TEST(DayDoubt, TheEventsFlaggedFrom1900To2100) {
  MYiDateEx cal;
  std::vector<std::string> flagged;
  for (int y = 1900; y <= 2100; ++y) {
    for (const TermEntry& t : cal.YearTerms(y)) {
      if (t.date.year == kTermListEnd) break;
      if (t.event.uncertain) {
        flagged.push_back(std::string(calendar::TermNames[t.number]) + " " + calendar::FormatDayNumber(t.event.day) +
                          "/" + calendar::FormatDayNumber(t.event.otherDay));
      }
    }
  }
  const double from = astro::JulianDayOf(1900, 1, 1) - astro::J2000, to = astro::JulianDayOf(2101, 1, 1) - astro::J2000;
  for (double d = from; d < to; d += 29.530588) {
    const EventDay e = cal.NewMoonDay(d);
    if (e.uncertain) {
      flagged.push_back("朔 " + calendar::FormatDayNumber(e.day) + "/" + calendar::FormatDayNumber(e.otherDay));
    }
  }
  // The observatories footnote these, and nothing of 1900-2030 is flagged.
  EXPECT_EQ(flagged, (std::vector<std::string>{
                         "春分 2051-03-20/2051-03-21",
                         "立春 2083-02-03/2083-02-04",
                         "春分 2084-03-20/2084-03-19",
                         "朔 2057-09-29/2057-09-28",
                         "朔 2089-09-04/2089-09-05",
                         "朔 2097-08-08/2097-08-07",
                     }));
}

TEST(DayDoubt, NamedByEveryReader) {
  MYiDateEx cal;
  const int first = calendar::DayNumberOf(D(2057, 9, 29));
  for (const int day : {first, first - 1}) {
    const std::vector<calendar::DayNote> notes = calendar::DoubtsOfDay(cal, day);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].name, "朔");
    EXPECT_EQ(calendar::DoubtText(notes[0].event), "日期未定：2057-09-29或2057-09-28");
  }
  EXPECT_TRUE(calendar::DoubtsOfDay(cal, first + 1).empty());
  const almanac::AlmanacDay page = DayAt(D(2057, 9, 28));
  ASSERT_EQ(page.dayNotes.size(), 1u);
  EXPECT_EQ(page.dayNotes[0], "※朔日期未定：9月29日或9月28日");
  search::AlmanacIcsRequest r;
  r.from = D(2057, 9, 28);
  r.to = D(2057, 9, 29);
  r.terms = r.festivals = false;
  for (const search::IcsEvent& e : search::AlmanacEvents(r)) {
    EXPECT_NE(e.description.find("日期未定：2057-09-29或2057-09-28"), std::string::npos) << e.description;
  }
  const TermEntry spring = TermOfYear(cal, 2051, 5);
  EXPECT_EQ(calendar::NoteText(spring.event), "日期未定：2051-03-20或2051-03-21");
}

TEST(DayDoubt, LunarMonthsDifferFromComputationOnlyOnFlaggedDays) {
  // Every first day of a month of 1901-2100 is the calendar's new-moon day;
  // from 1960 on it is the day of the computed instant unless that is flagged.
  MYiDateEx cal;
  DateTimeRec day = D(1901, 1, 1);
  int firsts = 0;
  while (day.year <= 2100) {
    DateTimeRec l;
    cal.SolarToLunar(day, l);
    if (l.day == 1) {
      ++firsts;
      const int n = calendar::DayNumberOf(day);
      const EventDay moon = cal.NewMoonDay(n);
      ASSERT_EQ(moon.day, n) << calendar::FormatDate(day);
      if (!moon.fromHistory && !moon.uncertain) {
        ASSERT_EQ(astro::CivilDayNumber(moon.computed), n) << calendar::FormatDate(day);
      }
    }
    cal.NextDay(day);
  }
  EXPECT_EQ(firsts, 2474);
}

}  // namespace
}  // namespace kesu
