#include "cli/parse.h"

#include <cstdio>

namespace kesu::cli {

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

}  // namespace kesu::cli
