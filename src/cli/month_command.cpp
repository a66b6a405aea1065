// kesu-cli month: a month calendar for the terminal, Monday first, each day with
// its lunar day (the month's name on its first day, the term's name on a term
// day), and the month's terms with their times below.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "almanac/names.h"
#include "almanac/pillars.h"
#include "calendar/eventnotes.h"
#include "calendar/names.h"
#include "calendar/yidateex.h"
#include "cli/commands.h"
#include "cli/parse.h"

namespace kesu::cli {

namespace {

constexpr int kCellWidth = 8;

// Display width of a UTF-8 text of ASCII and CJK characters (CJK counts 2).
int DisplayWidth(const std::string& s) {
  int w = 0;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      w += 1;
      i += 1;
    } else {
      w += 2;
      i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    }
  }
  return w;
}

std::string Pad(const std::string& s, int width) {
  const int w = DisplayWidth(s);
  return w >= width ? s : s + std::string(static_cast<size_t>(width - w), ' ');
}

struct Cell {
  int day;
  std::string lunar;
};

}  // namespace

int CmdMonth(const Args& a) {
  if (a.size() != 1) return BadInput("usage: kesu-cli month YYYY-MM");
  auto ym = ParseYearMonth(a[0]);
  if (!ym) return BadInput(ym.error);
  MYiDateEx cal;
  const int year = ym.value->year, month = ym.value->month;

  // The month's terms, by civil day.
  std::vector<TermEntry> terms;
  for (const TermEntry& e : cal.YearTerms(year)) {
    if (e.date.year != kTermListEnd && e.date.month == month) terms.push_back(e);
  }

  std::vector<Cell> cells;
  DateTimeRec day{static_cast<int16_t>(year), static_cast<int16_t>(month), 1, 12, 0};
  const int firstColumn = (cal.WeekDay(day) + 6) % 7;
  std::string firstLunar, lastLunar;
  while (day.month == month && day.year == year) {
    DateTimeRec l;
    const bool leap = cal.SolarToLunar(day, l);
    const std::string full = almanac::PillarName(almanac::YearPillarOf(l.year)) + "年" +
                             calendar::LunarMonthName(l.month, leap) + calendar::LunarDayName(l.day);
    if (firstLunar.empty()) firstLunar = full;
    lastLunar = full;
    std::string text = l.day == 1 ? calendar::LunarMonthName(l.month, leap) : calendar::LunarDayName(l.day);
    for (const TermEntry& e : terms) {
      if (e.date.day == day.day) text = calendar::TermNames[e.number];
    }
    cells.push_back({day.day, text});
    cal.NextDay(day);
  }

  std::string out;
  const std::string title = FormatYear(year) + "年" + std::to_string(month) + "月";
  const int total = 7 * kCellWidth;
  out += std::string(static_cast<size_t>((total - DisplayWidth(title)) / 2), ' ') + title + "\n";
  out += "农历 " + firstLunar + " – " + lastLunar + "\n\n";
  std::string header;
  for (const char* w : calendar::WeekdayNames) header += Pad(std::string(" ") + w, kCellWidth);
  while (header.back() == ' ') header.pop_back();
  out += header + "\n";

  size_t i = 0;
  int column = firstColumn;
  while (i < cells.size()) {
    std::string days(static_cast<size_t>(column * kCellWidth), ' ');
    std::string lunar = days;
    for (; column < 7 && i < cells.size(); ++column, ++i) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%2d", cells[i].day);
      days += Pad(buf, kCellWidth);
      lunar += Pad(cells[i].lunar, kCellWidth);
    }
    while (!days.empty() && days.back() == ' ') days.pop_back();
    while (!lunar.empty() && lunar.back() == ' ') lunar.pop_back();
    out += days + "\n" + lunar + "\n";
    column = 0;
  }
  if (!terms.empty()) {
    out += "\n";
    for (const TermEntry& e : terms) {
      const std::string note = calendar::NoteText(e.event);
      out += std::string(calendar::TermNames[e.number]) + " " + FormatDateTime(e.date) +
             (note.empty() ? "" : "  ※" + note) + "\n";
    }
  }
  // New moons of the month whose day computation cannot decide (terms say so above).
  for (const calendar::DayNote& n : calendar::DoubtsOfMonth(cal, year, month)) {
    if (n.name == "朔")
      out += "\n朔 " + calendar::FormatSeconds(n.event.computed) + "  ※" + calendar::DoubtText(n.event) + "\n";
  }
  std::cout << out;
  return 0;
}

}  // namespace kesu::cli
