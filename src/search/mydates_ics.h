#pragma once
// The user's dates as an iCalendar file: one all-day event per occurrence with
// its own date, so that no calendar program has to expand a lunar recurrence
// rule (which some expand wrongly). The UID names the date's id and the year
// of the occurrence, so a new export over the same years replaces the events
// of the old one, also when a rule changed the day.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/mydates.h"
#include "search/ics.h"

namespace kesu::search {

// The events of the occurrences from..to (Gregorian, inclusive). With alarms,
// each gets a reminder at 09:00 on the day and, when the date asks for one,
// at 09:00 the set days before.
std::vector<IcsEvent> MyDatesEvents(const std::vector<almanac::MyDate>& dates, const almanac::MyDatesRules& rules,
                                    const DateTimeRec& from, const DateTimeRec& to, bool alarms);

// For MSearchDay::leaveOut: true on the days of the dates' occurrences in
// from..to (Gregorian). The dates are read once, here.
std::function<bool(const DateTimeRec&)> MyDatesLeaveOut(const std::vector<almanac::MyDate>& dates,
                                                        const almanac::MyDatesRules& rules, const DateTimeRec& from,
                                                        const DateTimeRec& to);

}  // namespace kesu::search
