#include "calendar/moment_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calendar/yidateex.h"

namespace kesu::calendar {

namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Reads an unsigned decimal of at most maxDigits digits.
bool ReadDigits(std::string_view s, size_t maxDigits, long& out) {
  if (!AllDigits(s) || s.size() > maxDigits) return false;
  out = 0;
  for (char c : s) out = out * 10 + (c - '0');
  return true;
}

// Splits "[-]Y-M[-D]" into its parts; the leading '-' belongs to the year.
bool SplitDate(std::string_view text, long& y, long& m, long* d) {
  bool negative = false;
  std::string_view s = text;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  const size_t p1 = s.find('-');
  if (p1 == std::string_view::npos) return false;
  std::string_view ys = s.substr(0, p1);
  std::string_view rest = s.substr(p1 + 1);
  std::string_view ms = rest, ds;
  if (d != nullptr) {
    const size_t p2 = rest.find('-');
    if (p2 == std::string_view::npos) return false;
    ms = rest.substr(0, p2);
    ds = rest.substr(p2 + 1);
  }
  // Four year digits at least: 25-02-13 is no date, not the year 25.
  if (ys.size() < 4 || !ReadDigits(ys, 6, y) || !ReadDigits(ms, 2, m)) return false;
  if (d != nullptr && !ReadDigits(ds, 2, *d)) return false;
  if (negative) y = -y;
  return true;
}

// Why year y and month m of the text are no month of the calendar, "" when
// they are one.
std::string YearMonthError(long y, long m, std::string_view text) {
  if (y < kFirstYear || y > kLastYear) {
    return "year " + std::to_string(y) + " is outside " + std::to_string(kFirstYear) + ".." + std::to_string(kLastYear);
  }
  if (m < 1 || m > 12) return "no month " + std::to_string(m) + ": " + std::string(text);
  return "";
}

}  // namespace

Parsed<DateTimeRec> ParseDate(std::string_view text) {
  Parsed<DateTimeRec> r;
  long y = 0, m = 0, d = 0;
  if (!SplitDate(text, y, m, &d)) {
    r.error = "not a date (want YYYY-MM-DD): " + std::string(text);
    return r;
  }
  r.error = YearMonthError(y, m, text);
  if (!r.error.empty()) return r;
  DateTimeRec rec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), 0, 0};
  MYiDateEx cal;
  if (d < 1 || !cal.IsValidSolarDate(rec)) {
    r.error = "no such day: " + std::string(text);
    return r;
  }
  r.value = rec;
  return r;
}

bool ParseTime(std::string_view text, DateTimeRec& rec, std::string& error) {
  const size_t p = text.find(':');
  long h = 0, m = 0;
  if (p == std::string_view::npos || !ReadDigits(text.substr(0, p), 2, h) || !ReadDigits(text.substr(p + 1), 2, m) ||
      text.size() - p - 1 != 2) {
    error = "not a time (want HH:MM): " + std::string(text);
    return false;
  }
  if (h > 23 || m > 59) {
    error = "no such time: " + std::string(text);
    return false;
  }
  rec.hour = static_cast<int16_t>(h);
  rec.minute = static_cast<int16_t>(m);
  return true;
}

Parsed<DateTimeRec> ParseYearMonth(std::string_view text) {
  Parsed<DateTimeRec> r;
  long y = 0, m = 0;
  if (!SplitDate(text, y, m, nullptr)) {
    r.error = "not a month (want YYYY-MM): " + std::string(text);
    return r;
  }
  r.error = YearMonthError(y, m, text);
  if (!r.error.empty()) return r;
  r.value = DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), 1, 0, 0};
  return r;
}

Parsed<long> ParseInteger(std::string_view text) {
  Parsed<long> r;
  std::string_view s = text;
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  long v = 0;
  if (!ReadDigits(s, 9, v)) {
    r.error = "not a whole number: " + std::string(text);
    return r;
  }
  r.value = negative ? -v : v;
  return r;
}

Parsed<double> ParseNumber(std::string_view text) {
  Parsed<double> r;
  const std::string s(text);
  // Plain decimal notation only: strtod would also take hex, "inf" and "nan".
  bool digit = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (!((c == '-' || c == '+') && i == 0) && c != '.' && c != 'e' && c != 'E' &&
               !((c == '-' || c == '+') && i > 0 && (s[i - 1] == 'e' || s[i - 1] == 'E'))) {
      digit = false;
      break;
    }
  }
  char* end = nullptr;
  errno = 0;
  const double v = digit ? std::strtod(s.c_str(), &end) : 0;
  if (!digit || end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
    r.error = "not a number: " + s;
    return r;
  }
  r.value = v;
  return r;
}

Parsed<DateTimeRec> ParseMoment(std::string_view text) {
  Parsed<DateTimeRec> r;
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) {
    r.error = "want \"YYYY-MM-DD HH:MM\": " + std::string(text);
    return r;
  }
  r = ParseDate(text.substr(0, space));
  if (!r) return r;
  std::string error;
  if (!ParseTime(text.substr(space + 1), *r.value, error)) {
    r.value.reset();
    r.error = error;
  }
  return r;
}

std::string FormatYear(int year) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%04d", year < 0 ? "-" : "", year < 0 ? -year : year);
  return buf;
}

std::string FormatDate(const DateTimeRec& rec) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "-%02d-%02d", rec.month, rec.day);
  return FormatYear(rec.year) + buf;
}

std::string FormatClock(const DateTimeRec& rec) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", rec.hour, rec.minute);
  return buf;
}

std::string FormatDateTime(const DateTimeRec& rec) { return FormatDate(rec) + " " + FormatClock(rec); }

}  // namespace kesu::calendar
