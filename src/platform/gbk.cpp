#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace kesu::platform {
namespace {

constexpr char32_t kEuro = 0x20AC;
constexpr char kFullWidthQuestion[] = "\xA3\xBF";    // "？" in GBK
constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD

// One character of a UTF-8 text: its code point, or -1 for a byte that does
// not start a well-formed sequence (then length is 1).
struct Utf8Char {
  int32_t code;
  int length;
};

Utf8Char NextUtf8(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return {c, 1};
  int n;
  int32_t code;
  int32_t min;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, code = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, code = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, code = c & 0x07, min = 0x10000;
  } else {
    return {-1, 1};
  }
  if (i + n > s.size()) return {-1, 1};
  for (int k = 1; k < n; ++k) {
    const unsigned char t = b(i + k);
    if ((t & 0xC0) != 0x80) return {-1, 1};
    code = (code << 6) | (t & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {-1, 1};
  return {code, n};
}

int GbkBytes(const Utf8Char& ch) {
  return (ch.code >= 0 && ch.code < 0x80) || ch.code == static_cast<int32_t>(kEuro) ? 1 : 2;
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const Utf8Char ch = NextUtf8(text, i);
    if (ch.code < 0) return false;
    i += ch.length;
  }
  return true;
}

int gbkLength(std::string_view utf8) {
  int total = 0;
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char ch = NextUtf8(utf8, i);
    total += GbkBytes(ch);
    i += ch.length;
  }
  return total;
}

std::string gbkTruncate(std::string_view utf8, int maxBytes) {
  int total = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    const Utf8Char ch = NextUtf8(utf8, i);
    if (total + GbkBytes(ch) > maxBytes) break;
    total += GbkBytes(ch);
    i += ch.length;
  }
  return std::string(utf8.substr(0, i));
}

std::string Utf8ToGbk(std::string_view utf8) {
  Iconv cd("GBK", "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char ch = NextUtf8(utf8, i);
    const std::string_view piece = utf8.substr(i, ch.length);
    i += ch.length;
    if (ch.code >= 0 && ch.code < 0x80) {
      out += piece;
      continue;
    }
    // One character at a time, so a character GBK lacks costs only itself.
    char buf[8];
    char* in = const_cast<char*>(piece.data());
    size_t inLeft = piece.size();
    char* o = buf;
    size_t outLeft = sizeof buf;
    if (ch.code >= 0 && cd.ok() && iconv(cd.get(), &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1) &&
        inLeft == 0) {
      out.append(buf, o);
    } else {
      out += kFullWidthQuestion;
    }
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  Iconv cd("UTF-8", "GB18030");
  std::string out;
  out.reserve(gbk.size() * 3 / 2 + 4);
  char* in = const_cast<char*>(gbk.data());
  size_t inLeft = gbk.size();
  char buf[4096];
  while (inLeft > 0) {
    const unsigned char c = static_cast<unsigned char>(*in);
    if (c < 0x80) {  // ASCII needs no converter
      out += *in++;
      --inLeft;
      continue;
    }
    if (cd.ok()) {
      char* o = buf;
      size_t outLeft = sizeof buf;
      const size_t r = iconv(cd.get(), &in, &inLeft, &o, &outLeft);
      out.append(buf, o);
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG || inLeft == 0) continue;
    }
    // A bad or cut-off sequence: one replacement per byte, then go on.
    out += static_cast<unsigned char>(*in) == 0x80 ? "\xE2\x82\xAC" : kReplacementUtf8;
    ++in;
    --inLeft;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace kesu::platform
