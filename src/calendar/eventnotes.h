#pragma once
// What the almanac says about the day of a term or new moon beyond its minute:
// the instant to the second, the calendar of the time's day where it differs
// from the computed one, and the days in doubt near midnight.
#include <string>
#include <vector>

#include "calendar/yidateex.h"

namespace kesu::calendar {

// Day number (0 = 2000-01-01) of a civil date.
int DayNumberOf(const DateTimeRec& date);
// YYYY-MM-DD of a day number.
std::string FormatDayNumber(int day);
// YYYY-MM-DD HH:MM:SS of a civil Julian day (the seconds truncated).
std::string FormatSeconds(double civilJd);

// "当时历书在YYYY-MM-DD，推算YYYY-MM-DD HH:MM:SS" for a moved event, else "".
std::string MovedText(const EventDay& e);
// "日期未定：YYYY-MM-DD或YYYY-MM-DD" (the almanac's day first) for an uncertain
// event, else "".
std::string DoubtText(const EventDay& e);
// Whichever of the two applies ("" for neither: they never both do).
std::string NoteText(const EventDay& e);
// The instant to the second with its uncertainty, then the texts above.
std::string DetailText(const EventDay& e);

// A term or new moon whose day is in doubt and that falls, or may fall, on a day.
struct DayNote {
  std::string name;  // the term's name, or "朔"
  EventDay event;

  friend bool operator==(const DayNote&, const DayNote&) = default;
};
// The terms and new moons near day number `day` whose day is uncertain and that
// is either of their candidate days.
std::vector<DayNote> DoubtsOfDay(MYiDateEx& cal, int day);
// The same for every day of a month, each event once.
std::vector<DayNote> DoubtsOfMonth(MYiDateEx& cal, int year, int month);

}  // namespace kesu::calendar
