#include "search/ics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "almanac/kesus.h"
#include "almanac/names.h"
#include "calendar/eventnotes.h"
#include "calendar/names.h"
#include "calendar/yidateex.h"
#include "search/activities.h"

namespace kesu::search {

namespace {

constexpr size_t kMaxOctets = 75;

std::string DateValue(const DateTimeRec& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
  return buf;
}

DateTimeRec NextDay(MYiDateEx& cal, DateTimeRec d) {
  d.hour = 12;
  d.minute = 0;
  cal.JulianToDate(cal.DateToJulian(d) + 1, d);
  return d;
}

int VocabularyNumber(const std::string& name) {
  const auto it = std::find(ActivityNames.begin(), ActivityNames.end(), name);
  return it == ActivityNames.end() ? 0 : static_cast<int>(it - ActivityNames.begin()) + 1;
}

std::string Joined(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : std::string(sep)) + s;
  return out;
}

std::string Dashes(std::string_view field, std::string_view sep) {
  std::string out;
  for (char c : field) out += c == '-' ? std::string(sep) : std::string(1, c);
  return out;
}

}  // namespace

std::string FoldIcsLine(std::string_view line) {
  std::string out;
  size_t room = kMaxOctets;
  while (line.size() > room) {
    // Back up to the start of a UTF-8 character.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out += std::string(line.substr(0, cut)) + "\r\n ";
    line.remove_prefix(cut);
    room = kMaxOctets - 1;  // the leading space counts
  }
  return out + std::string(line) + "\r\n";
}

std::string IcsText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      out += ' ';  // no other control character is allowed in TEXT
    } else {
      out += c;
    }
  }
  return out;
}

std::string IcsCalendar(const std::vector<IcsEvent>& events, std::string_view name, std::string_view stamp) {
  MYiDateEx cal;
  std::string out;
  out += FoldIcsLine("BEGIN:VCALENDAR");
  out += FoldIcsLine("VERSION:2.0");
  out += FoldIcsLine("PRODID:-//kesu//kesu almanac//ZH");
  out += FoldIcsLine("CALSCALE:GREGORIAN");
  out += FoldIcsLine("METHOD:PUBLISH");
  out += FoldIcsLine("X-WR-CALNAME:" + IcsText(name));
  for (const IcsEvent& e : events) {
    out += FoldIcsLine("BEGIN:VEVENT");
    out += FoldIcsLine("UID:" + e.uid);
    out += FoldIcsLine("DTSTAMP:" + std::string(stamp));
    out += FoldIcsLine("DTSTART;VALUE=DATE:" + DateValue(e.date));
    out += FoldIcsLine("DTEND;VALUE=DATE:" + DateValue(NextDay(cal, e.date)));
    out += FoldIcsLine("SUMMARY:" + IcsText(e.summary));
    if (!e.description.empty()) out += FoldIcsLine("DESCRIPTION:" + IcsText(e.description));
    out += FoldIcsLine("TRANSP:TRANSPARENT");
    for (const std::string& trigger : e.alarms) {
      out += FoldIcsLine("BEGIN:VALARM");
      out += FoldIcsLine("ACTION:DISPLAY");
      out += FoldIcsLine("DESCRIPTION:" + IcsText(e.summary));
      out += FoldIcsLine("TRIGGER:" + trigger);
      out += FoldIcsLine("END:VALARM");
    }
    out += FoldIcsLine("END:VEVENT");
  }
  out += FoldIcsLine("END:VCALENDAR");
  return out;
}

std::vector<IcsEvent> SearchEvents(const std::vector<FoundDay>& days) {
  std::vector<IcsEvent> events;
  for (const FoundDay& d : days) {
    IcsEvent e;
    e.date = d.date;
    std::string numbers;
    for (const std::string& a : d.activities) numbers += "-" + std::to_string(VocabularyNumber(a));
    e.uid = "kesu-" + DateValue(d.date) + "-yi" + numbers + "@kesu";
    e.summary = "宜" + Joined(d.activities, "、");
    e.description = "农历" + d.lunarText + "，" + almanac::PillarName(d.dayPillar) + "日\n择日：宜" +
                    Joined(d.activities, "、") + "\n今日宜：" + (d.suits.empty() ? "无" : Dashes(d.suits, "、"));
    events.push_back(std::move(e));
  }
  return events;
}

std::vector<IcsEvent> AlmanacEvents(const AlmanacIcsRequest& r) {
  std::vector<IcsEvent> events;
  almanac::CKesus almanac;
  MYiDateEx& cal = almanac.calendar;
  int termsYear = 0;
  std::vector<TermEntry> terms;
  const double last = cal.DateToJulian(DateTimeRec{r.to.year, r.to.month, r.to.day, 12, 0});
  for (DateTimeRec d{r.from.year, r.from.month, r.from.day, 12, 0}; cal.DateToJulian(d) <= last; d = NextDay(cal, d)) {
    const std::string date = DateValue(d);
    if (r.terms) {
      if (termsYear != d.year) {
        terms = cal.YearTerms(d.year);
        termsYear = d.year;
      }
      for (const TermEntry& t : terms) {
        if (t.date.year == kTermListEnd || t.date.month != d.month || t.date.day != d.day) continue;
        // The event stays a whole day, the almanac's, in every time zone; the
        // instant goes into the text to the second.
        const std::string note = calendar::NoteText(t.event);
        std::string text = std::string(calendar::TermNames[t.number]) + " 交节 ";
        if (t.event.moved) {
          text += "（" + note + "）";
        } else {
          text += calendar::FormatSeconds(t.event.computed).substr(11) + "（北京时间）";
          if (!note.empty()) text += "\n" + note;
        }
        events.push_back({d, "kesu-" + date + "-term@kesu", calendar::TermNames[t.number], text});
      }
    }
    DateTimeRec lunar;
    const bool leap = cal.SolarToLunar(d, lunar);
    const std::string lunarName = calendar::LunarMonthName(lunar.month, leap) + calendar::LunarDayName(lunar.day);
    if (r.festivals) {
      almanac.solarMoment = d;
      const std::string text = almanac.FestivalText(d.month, d.day, lunar.month, lunar.day);
      int n = 0;
      size_t at = 0;
      while (at < text.size()) {
        size_t star = text.find('*', at);
        if (star == std::string::npos) star = text.size();
        const std::string name = text.substr(at, star - at);
        at = star + 1;
        if (name.empty()) continue;
        events.push_back({d, "kesu-" + date + "-fest" + std::to_string(++n) + "@kesu", name, "农历" + lunarName});
      }
    }
    if (r.lunarDays) {
      std::string text = "农历" + lunarName;
      // A first day, or the day before one, whose new moon computation cannot place.
      if (lunar.day == 1 || lunar.day >= 29) {
        const int n = calendar::DayNumberOf(d);
        const EventDay moon = cal.NewMoonDay(n);
        if (moon.uncertain && (moon.day == n || moon.otherDay == n)) text += "\n朔" + calendar::DoubtText(moon);
      }
      events.push_back(
          {d, "kesu-" + date + "-lunar@kesu",
           lunar.day == 1 ? calendar::LunarMonthName(lunar.month, leap) : calendar::LunarDayName(lunar.day), text});
    }
  }
  return events;
}

std::string IcsStampNow() {
  const auto now = std::chrono::system_clock::now();
  const auto days = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day ymd(days);
  const std::chrono::hh_mm_ss hms(std::chrono::floor<std::chrono::seconds>(now - days));
  char buf[24];
  std::snprintf(buf, sizeof buf, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

}  // namespace kesu::search
