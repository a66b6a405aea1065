// kesu-cli commands of the calendar: lunar dates, solar dates of lunar dates,
// the terms of a year, rise and set, and a month calendar for the terminal.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "astro/calsunmoon.h"
#include "astro/civilminute.h"
#include "astro/constants.h"
#include "astro/terms.h"
#include "astro/timescale.h"
#include "calendar/eventnotes.h"
#include "calendar/names.h"
#include "calendar/yidateex.h"
#include "cli/commands.h"
#include "cli/parse.h"

namespace kesu::cli {

namespace {

bool InYearRange(long y) { return y >= kFirstYear && y <= kLastYear; }

std::string OutOfRange(long y) {
  return "year " + std::to_string(y) + " is outside " + std::to_string(kFirstYear) + ".." + std::to_string(kLastYear);
}

}  // namespace

int CmdLunar(const Args& a) {
  if (a.size() != 2) return BadInput("usage: kesu-cli lunar FROM TO");
  auto from = ParseDate(a[0]);
  if (!from) return BadInput(from.error);
  auto to = ParseDate(a[1]);
  if (!to) return BadInput(to.error);
  MYiDateEx cal;
  DateTimeRec day = *from.value;
  day.hour = 12;
  DateTimeRec last = *to.value;
  last.hour = 12;
  const double end = cal.DateToJulian(last);
  if (cal.DateToJulian(day) > end) return BadInput("FROM lies after TO");
  // Lines are built in one buffer and written in large pieces.
  std::string out;
  out.reserve(1 << 16);
  char line[64];
  while (cal.DateToJulian(day) <= end) {
    DateTimeRec l;
    const bool leap = cal.SolarToLunar(day, l);
    const std::string date = FormatDate(day);
    const int n = std::snprintf(line, sizeof line, "\t%d\t%d\t%d\t%d\n", l.year, l.month, leap ? 1 : 0, l.day);
    out.append(date);
    out.append(line, static_cast<size_t>(n));
    // The first day of a month, or the day before it, whose new moon lies too
    // near midnight for computation to tell: a sixth column names both days.
    if (l.day == 1 || l.day >= 29) {
      const int d = calendar::DayNumberOf(day);
      const EventDay moon = cal.NewMoonDay(d);
      if (moon.uncertain && (moon.day == d || moon.otherDay == d)) {
        out.back() = '\t';
        out += calendar::DoubtText(moon) + "\n";
      }
    }
    if (out.size() > (1 << 16) - 128) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
    if (day == last) break;
    cal.NextDay(day);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

int CmdSolar(const Args& a) {
  const bool leap = a.size() == 4 && a[3] == "--leap";
  if (a.size() != 3 && !leap) return BadInput("usage: kesu-cli solar Y M D [--leap]");
  auto y = ParseInteger(a[0]);
  if (!y) return BadInput(y.error);
  auto m = ParseInteger(a[1]);
  if (!m) return BadInput(m.error);
  auto d = ParseInteger(a[2]);
  if (!d) return BadInput(d.error);
  if (!InYearRange(*y.value)) return BadInput(OutOfRange(*y.value));
  // Month 13 is real in the civil years of -721 .. -104.
  if (*m.value < 1 || *m.value > 13) return BadInput("no lunar month " + a[1]);
  if (*d.value < 1 || *d.value > 30) return BadInput("no lunar day " + a[2]);
  MYiDateEx cal;
  const DateTimeRec lunar{static_cast<int16_t>(*y.value), static_cast<int16_t>(*m.value),
                          static_cast<int16_t>(*d.value), 0, 0};
  DateTimeRec solar;
  std::string message;
  if (!cal.LunarToSolar(lunar, solar, leap, message)) {
    std::cerr << message << "\n";
    return 1;
  }
  // The first and last lunar years reach past the solar ones.
  if (!InYearRange(solar.year)) return BadInput("the date falls outside the years: " + FormatDate(solar));
  std::cout << FormatDate(solar) << "\n";
  return 0;
}

int CmdTerms(const Args& args) {
  Args a = args;
  const bool seconds = !a.empty() && a.back() == "--seconds";
  if (seconds) a.pop_back();
  if (a.size() != 1) return BadInput("usage: kesu-cli terms YEAR [--seconds]");
  auto y = ParseInteger(a[0]);
  if (!y) return BadInput(y.error);
  if (!InYearRange(*y.value)) return BadInput(OutOfRange(*y.value));
  MYiDateEx cal;
  for (const TermEntry& e : cal.YearTerms(static_cast<int>(*y.value))) {
    if (e.date.year == kTermListEnd) break;
    // A fourth column only where the day needs a word: the calendar of the
    // time's day with the computed instant, or the two days in doubt.
    const std::string note = calendar::NoteText(e.event);
    const std::string when = seconds ? FormatInstantSeconds(e.event.computed) : FormatDateTime(e.date);
    std::cout << when << "\t" << e.number << "\t" << calendar::TermNames[e.number] << (note.empty() ? "" : "\t" + note)
              << "\n";
  }
  return 0;
}

int CmdRiseSet(const Args& a) {
  const char* usage = "usage: kesu-cli riseset YYYY-MM-DD LON LAT | riseset YYYY-MM-DD --place NAME";
  if (a.empty()) return BadInput(usage);
  auto date = ParseDate(a[0]);
  if (!date) return BadInput(date.error);
  Placed at;
  if (const int status = ReadPlaceArguments(a, 1, at); status != 0) return status < 0 ? BadInput(usage) : status;
  if (at.next != a.size()) return BadInput(usage);
  const astro::SunMoonTimes times = astro::MCalSunMoon().Compute(*date.value, at.place.longitude, at.place.latitude);
  std::string line;
  for (int i = 0; i < astro::kSunMoonTimeCount; ++i) {
    if (i > 0) line += '\t';
    line += !times.Happens(i) ? std::string("-") : FormatClock(astro::CivilMinute(times.t[i]));
  }
  std::cout << line << "\n";
  return 0;
}

}  // namespace kesu::cli
