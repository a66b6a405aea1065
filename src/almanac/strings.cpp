#include "almanac/strings.h"

#include <charconv>

#include "almanac/resources.h"

namespace kesu::almanac {

namespace {

// Where the program's tables live among the carried files.
constexpr std::string_view kStringsFolder = "almanac/strings/";
constexpr std::string_view kStringsExtension = ".tsv";
constexpr std::string_view kSdangName = "almanac/sdang.txt";

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Length of the well-formed UTF-8 prefix; a data file saved in another encoding
// shows up here rather than as garbled text on the page.
size_t ValidUtf8Prefix(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xc2 && c <= 0xdf) {
      n = 1, cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      n = 2, cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      n = 3, cp = c & 0x07;
    } else {
      return i;
    }
    if (i + n >= s.size()) return i;
    for (size_t k = 1; k <= n; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xc0) != 0x80) return i;
      cp = (cp << 6) | (t & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
      return i;
    }
    i += n + 1;
  }
  return i;
}

// Walks the lines of a table text; calls entry(key, text) for each good line and
// error(message) for each malformed one.
template <typename OnEntry, typename OnError>
void ParseLines(std::string_view text, OnEntry entry, OnError error) {
  // A byte-order mark some editors write would otherwise spoil the first key.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  size_t number = 0;
  while (!text.empty()) {
    ++number;
    const size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    // Files edited elsewhere may carry CR LF; the CR is a line end, not text.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (IsBlank(line) || line.starts_with('#')) continue;

    const auto fail = [&](std::string_view reason) {
      error("line " + std::to_string(number) + ": " + std::string(reason));
    };
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      fail("no TAB after the key");
      continue;
    }
    const std::string_view keyText = line.substr(0, tab);
    const std::string_view value = line.substr(tab + 1);
    unsigned key = 0;
    const auto [end, ec] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
    if (keyText.empty() || ec != std::errc{} || end != keyText.data() + keyText.size()) {
      fail("the key is not a decimal number");
      continue;
    }
    if (key > 0xffff) {
      fail("the key is past 65535");
      continue;
    }
    if (value.find('\t') != std::string_view::npos) {
      fail("a TAB inside the text");
      continue;
    }
    if (ValidUtf8Prefix(value) != value.size()) {
      fail("the text is not UTF-8");
      continue;
    }
    entry(static_cast<int>(key), value);
  }
}

}  // namespace

AlmanacStrings AlmanacStrings::FromText(std::string_view text) {
  AlmanacStrings table;
  table.Merge(text);
  return table;
}

std::vector<std::string> AlmanacStrings::ParseErrors(std::string_view text) {
  std::vector<std::string> errors;
  ParseLines(
      text, [](int, std::string_view) {}, [&](std::string message) { errors.push_back(std::move(message)); });
  return errors;
}

void AlmanacStrings::Merge(std::string_view text) {
  ParseLines(
      text, [&](int key, std::string_view value) { entries_[key] = std::string(value); }, [](const std::string&) {});
}

std::string AlmanacStrings::Get(int key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() ? it->second : std::string();
}

const AlmanacStrings& AlmanacStrings::Builtin() {
  static const AlmanacStrings table = [] {
    AlmanacStrings t;
    // One file per block; the blocks do not overlap, so the order only matters
    // for a key given twice, where the later file (by name) wins.
    for (const std::string_view name : ResourceNames(kStringsFolder)) {
      if (name.ends_with(kStringsExtension)) t.Merge(ResourceData(name));
    }
    return t;
  }();
  return table;
}

const std::string& SdangText() {
  static const std::string text = WithCrLf(ResourceData(kSdangName));
  return text;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string WithLf(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace kesu::almanac
