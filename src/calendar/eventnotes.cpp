#include "calendar/eventnotes.h"

#include <cmath>
#include <cstdio>

#include "astro/civilminute.h"
#include "astro/constants.h"
#include "calendar/moment_text.h"
#include "calendar/names.h"

namespace kesu::calendar {

int DayNumberOf(const DateTimeRec& date) {
  return astro::FloorInt(astro::JulianDayOf(date.year, date.month, date.day + 0.5)) - static_cast<int>(astro::J2000);
}

std::string FormatDayNumber(int day) { return FormatDate(astro::CivilMinute(day + astro::J2000)); }

std::string FormatSeconds(double civilJd) {
  const astro::CalendarTime c = astro::CalendarOfJulianDay(civilJd);
  char buf[16];
  std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", c.hour, c.minute, c.second);
  const DateTimeRec d{static_cast<int16_t>(c.year), static_cast<int16_t>(c.month), static_cast<int16_t>(c.day), 0, 0};
  return FormatDate(d) + buf;
}

std::string MovedText(const EventDay& e) {
  if (!e.moved) return "";
  return "当时历书在" + FormatDayNumber(e.day) + "，推算" + FormatSeconds(e.computed);
}

std::string DoubtText(const EventDay& e) {
  if (!e.uncertain) return "";
  return "日期未定：" + FormatDayNumber(e.day) + "或" + FormatDayNumber(e.otherDay);
}

std::string NoteText(const EventDay& e) { return e.moved ? MovedText(e) : DoubtText(e); }

std::string DetailText(const EventDay& e) {
  char u[32];
  std::snprintf(u, sizeof u, "（±%.0f秒）", std::ceil(e.uncertaintySeconds));
  std::string s = FormatSeconds(e.computed) + u;
  if (e.moved) s += "\n" + MovedText(e);
  if (e.uncertain) s += "\n" + DoubtText(e);
  return s;
}

std::vector<DayNote> DoubtsOfDay(MYiDateEx& cal, int day) {
  std::vector<DayNote> notes;
  auto near = [day](const EventDay& e) { return e.uncertain && (e.day == day || e.otherDay == day); };
  const EventDay moon = cal.NewMoonDay(day);
  if (near(moon)) notes.push_back({"朔", moon});
  // The terms of the solar month around the day: the 节 and 中气 before and after.
  const DateTimeRec noon = astro::CivilMinute(day + astro::J2000);
  for (const bool jie : {true, false}) {
    for (const int offset : {0, 1}) {
      const TermEntry t = cal.TermNear(noon, jie, offset);
      if (near(t.event)) {
        const DateTimeRec after = astro::CivilMinute(t.event.computed + 1);
        const int m = cal.SolarMonthOf(after);
        notes.push_back({TermNames[((2 * m + (jie ? 0 : 1) - 2) % 24 + 24) % 24], t.event});
      }
    }
  }
  return notes;
}

std::vector<DayNote> DoubtsOfMonth(MYiDateEx& cal, int year, int month) {
  std::vector<DayNote> notes;
  DateTimeRec day{static_cast<int16_t>(year), static_cast<int16_t>(month), 1, 12, 0};
  while (day.month == month && day.year == year) {
    for (const DayNote& n : DoubtsOfDay(cal, DayNumberOf(day))) {
      bool seen = false;
      for (const DayNote& m : notes) seen = seen || m.event.computed == n.event.computed;
      if (!seen) notes.push_back(n);
    }
    cal.NextDay(day);
  }
  return notes;
}

}  // namespace kesu::calendar
