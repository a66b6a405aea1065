#pragma once
// iCalendar files (RFC 5545) of good days and of the calendar's own days: one
// all-day event (DTSTART;VALUE=DATE, DTEND the next day) per day and subject,
// UTF-8, text escaped, lines folded at 75 octets without cutting a character,
// CRLF line ends. A UID depends only on the day and what the event is about, so
// a calendar program that imports a file again replaces its events.
#include <string>
#include <string_view>
#include <vector>

#include "astro/datetimerec.h"
#include "search/searchday.h"

namespace kesu::search {

struct IcsEvent {
  DateTimeRec date;  // the day (Gregorian); hour and minute unused
  std::string uid;
  std::string summary;
  std::string description;
  // VALARM triggers (durations from the start of the day, e.g. "PT9H",
  // "-PT63H"); each becomes a display alarm with the summary as its text.
  std::vector<std::string> alarms = {};
};

// The whole file. stamp is DTSTAMP, UTC, "YYYYMMDDTHHMMSSZ".
std::string IcsCalendar(const std::vector<IcsEvent>& events, std::string_view name, std::string_view stamp);

// One content line with its CRLF, folded: no line longer than 75 octets, a
// continuation starts with one space.
std::string FoldIcsLine(std::string_view line);
// TEXT value: backslash, semicolon, comma and line ends escaped.
std::string IcsText(std::string_view text);

// The events of a year search: one per listed day, the UID made of the date
// and the vocabulary numbers of the activities it suits.
std::vector<IcsEvent> SearchEvents(const std::vector<FoundDay>& days);

// What a calendar of the almanac's days holds.
struct AlmanacIcsRequest {
  DateTimeRec from;  // first and last day, Gregorian, inclusive
  DateTimeRec to;
  bool terms = true;
  bool festivals = true;
  bool lunarDays = true;
};
std::vector<IcsEvent> AlmanacEvents(const AlmanacIcsRequest& request);

// Now in UTC as DTSTAMP wants it.
std::string IcsStampNow();

}  // namespace kesu::search
