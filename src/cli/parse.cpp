#include "cli/parse.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calendar/yidateex.h"

namespace kesu::cli {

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

std::string YearRangeError(long y) {
  return "year " + std::to_string(y) + " is outside " + std::to_string(kFirstYear) + ".." +
         std::to_string(kLastYear);
}

}  // namespace

Parsed<DateTimeRec> ParseDate(std::string_view text) {
  Parsed<DateTimeRec> r;
  long y = 0, m = 0, d = 0;
  if (!SplitDate(text, y, m, &d)) {
    r.error = "not a date (want YYYY-MM-DD): " + std::string(text);
    return r;
  }
  if (y < kFirstYear || y > kLastYear) {
    r.error = YearRangeError(y);
    return r;
  }
  if (m < 1 || m > 12) {
    r.error = "no month " + std::to_string(m) + ": " + std::string(text);
    return r;
  }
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
  if (p == std::string_view::npos || !ReadDigits(text.substr(0, p), 2, h) ||
      !ReadDigits(text.substr(p + 1), 2, m) || text.size() - p - 1 != 2) {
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
  if (y < kFirstYear || y > kLastYear) {
    r.error = YearRangeError(y);
    return r;
  }
  if (m < 1 || m > 12) {
    r.error = "no month " + std::to_string(m) + ": " + std::string(text);
    return r;
  }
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

Parsed<DateTimeRec> ReadMoment(const std::vector<std::string>& args) {
  // A date alone means its noon.
  if (args.size() == 1 && args[0].find(' ') == std::string::npos) return ParseMoment(args[0] + " 12:00");
  if (args.size() == 1) return ParseMoment(args[0]);
  if (args.size() == 2 && args[0].find(' ') == std::string::npos) return ParseMoment(args[0] + " " + args[1]);
  Parsed<DateTimeRec> r;
  r.error = "want one moment \"YYYY-MM-DD HH:MM\"";
  return r;
}

namespace {

// The length of the well-formed UTF-8 character at the front of s, 0 when
// the first byte does not begin one.
std::size_t Utf8CharLength(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  }
  return n;
}

std::string Hex(unsigned char c, const char* format) {
  char buf[8];
  std::snprintf(buf, sizeof buf, format, c);
  return buf;
}

}  // namespace

std::string SafeText(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    const std::size_t n = Utf8CharLength(text);
    // C1 controls are U+0080..U+009F: C2 80 .. C2 9F.
    const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
    if (n == 0 || c < 0x20 || c == 0x7F || c1) {
      out += Hex(c, "\\x%02X");
      if (c1) out += Hex(static_cast<unsigned char>(text[1]), "\\x%02X");
      text.remove_prefix(c1 ? 2 : 1);
      continue;
    }
    if (c == '\\') out += '\\';
    out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    const std::size_t n = Utf8CharLength(text);
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD for the stray byte
      text.remove_prefix(1);
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += Hex(c, "\\u%04x");
        } else {
          out.append(text.substr(0, n));
        }
    }
    text.remove_prefix(n);
  }
  return out + "\"";
}

std::string Plain(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  return out;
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

}  // namespace kesu::cli
