#include "search/mydates_ics.h"

#include "calendar/yidateex.h"

namespace kesu::search {

std::vector<IcsEvent> MyDatesEvents(const std::vector<almanac::MyDate>& dates, const almanac::MyDatesRules& rules,
                                    const DateTimeRec& from, const DateTimeRec& to, bool alarms) {
  MYiDateEx cal;
  std::vector<IcsEvent> events;
  for (const almanac::Occurrence& o : almanac::OccurrencesBetween(dates, rules, from, to, cal)) {
    const almanac::MyDate& d = dates[static_cast<size_t>(o.index)];
    IcsEvent e;
    e.date = o.solar;
    e.uid = "kesu-mydate-" + d.id + "-" + std::to_string(o.year) + "@kesu";
    e.summary = almanac::OccurrenceTitle(d, o);
    e.description = almanac::OccurrenceDescription(d, o);
    if (alarms && d.remind) {
      e.alarms.push_back("PT9H");
      // N days before at 09:00 is N * 24 - 9 hours before the day begins.
      if (d.remindDaysBefore > 0) e.alarms.push_back("-PT" + std::to_string(d.remindDaysBefore * 24 - 9) + "H");
    }
    events.push_back(std::move(e));
  }
  return events;
}

std::function<bool(const DateTimeRec&)> MyDatesLeaveOut(const std::vector<almanac::MyDate>& dates,
                                                        const almanac::MyDatesRules& rules, const DateTimeRec& from,
                                                        const DateTimeRec& to) {
  MYiDateEx cal;
  std::vector<DateTimeRec> days;
  for (const almanac::Occurrence& o : almanac::OccurrencesBetween(dates, rules, from, to, cal)) days.push_back(o.solar);
  return [days](const DateTimeRec& d) {
    for (const DateTimeRec& x : days)
      if (x.year == d.year && x.month == d.month && x.day == d.day) return true;
    return false;
  };
}

}  // namespace kesu::search
