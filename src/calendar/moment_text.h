#pragma once
// Dates, times, moments and numbers as text, read and written the one way
// kesu-cli and the window's command line both use. Years are astronomical with
// at least four digits and a leading '-' when negative (-0100-01-05 is 101 BC).
#include <optional>
#include <string>
#include <string_view>

#include "astro/datetimerec.h"
#include "calendar/names.h"

namespace kesu::calendar {

// A parse result: a value, or the reason it is not one.
template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string error;
  explicit operator bool() const { return value.has_value(); }
};

// YYYY-MM-DD, a day that exists in the calendar (no 1582-10-05..14), year in
// kFirstYear..kLastYear.
Parsed<DateTimeRec> ParseDate(std::string_view text);
// HH:MM, 00:00..23:59; sets hour and minute of rec.
bool ParseTime(std::string_view text, DateTimeRec& rec, std::string& error);
// YYYY-MM: year and month.
Parsed<DateTimeRec> ParseYearMonth(std::string_view text);
// A whole number (optional sign) that fits an int.
Parsed<long> ParseInteger(std::string_view text);
// A finite decimal number.
Parsed<double> ParseNumber(std::string_view text);

// "YYYY-MM-DD HH:MM": a day that exists and a time of day.
Parsed<DateTimeRec> ParseMoment(std::string_view text);
std::string FormatYear(int year);
std::string FormatDate(const DateTimeRec& rec);      // YYYY-MM-DD
std::string FormatDateTime(const DateTimeRec& rec);  // YYYY-MM-DD HH:MM
std::string FormatClock(const DateTimeRec& rec);     // HH:MM

}  // namespace kesu::calendar
