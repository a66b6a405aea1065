#pragma once
// The command line's readers and writers: a moment given as one or two
// arguments, and texts made fit for the terminal and for JSON. Dates, times and
// numbers are read and written as the calendar's moment texts do.
#include <string>
#include <string_view>
#include <vector>

#include "calendar/moment_text.h"

namespace kesu::cli {

using calendar::FormatClock;
using calendar::FormatDate;
using calendar::FormatDateTime;
using calendar::FormatYear;
using calendar::kFirstYear;
using calendar::kLastYear;
using calendar::Parsed;
using calendar::ParseDate;
using calendar::ParseInteger;
using calendar::ParseMoment;
using calendar::ParseNumber;
using calendar::ParseTime;
using calendar::ParseYearMonth;

// A moment given on the command line as one argument "YYYY-MM-DD HH:MM" or as
// two, DATE and TIME; a DATE alone is its noon, 12:00.
Parsed<DateTimeRec> ReadMoment(const std::vector<std::string>& args);

// A text fit to quote in a message to the terminal: control characters (C0,
// DEL and C1, so also newline and escape) and bytes that are not UTF-8 become
// \xNN (\\ for a backslash), so no argument can break the line or drive the
// terminal.
std::string SafeText(std::string_view text);

// A JSON string literal of the text: quotes, backslashes and control
// characters escaped; a byte that is not UTF-8 becomes U+FFFD, so that the
// result is valid JSON whatever the text was.
std::string JsonString(std::string_view text);

}  // namespace kesu::cli
