#include "almanac/places.h"

#include <cstdio>

#include "platform/gbk.h"
#include "platform/readfile.h"

namespace kesu::almanac {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool IsAscii(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Whole decimal digits, 1..maxDigits of them.
std::optional<int> Digits(std::string_view s, std::size_t maxDigits) {
  if (s.empty() || s.size() > maxDigits) return std::nullopt;
  int v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The valid UTF-8 characters of a line, each stray byte as '?'.
std::string Utf8OrMarks(std::string_view line) {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    bool done = false;
    for (std::size_t n = 4; n >= 1 && !done; --n) {
      if (i + n <= line.size() && platform::IsValidUtf8(line.substr(i, n))) {
        out.append(line.substr(i, n));
        i += n;
        done = true;
      }
    }
    if (!done) {
      out += '?';
      ++i;
    }
  }
  return out;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string PlaceAngle::Text() const {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%s%d:%02d", negative ? "-" : "", degrees, minutes);
  return buffer;
}

std::optional<PlaceAngle> ParseAngle(std::string_view text, int maxDegrees) {
  PlaceAngle a;
  if (!text.empty() && text.front() == '-') {
    a.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto d = Digits(text.substr(0, colon), 3);
  const auto m = Digits(text.substr(colon + 1), 2);
  if (!d || !m || *d > maxDegrees || *m > 59 || (*d == maxDegrees && *m != 0)) return std::nullopt;
  a.degrees = *d;
  a.minutes = *m;
  return a;
}

std::optional<PlaceCoordinates> ParsePlaceValue(std::string_view value) {
  const std::size_t star = value.find('*');
  if (star == std::string_view::npos) return std::nullopt;
  const auto lon = ParseAngle(Trim(value.substr(0, star)), 180);
  const auto lat = ParseAngle(Trim(value.substr(star + 1)), 90);
  if (!lon || !lat) return std::nullopt;
  return PlaceCoordinates{*lon, *lat};
}

std::string PlaceError::Text() const {
  std::string where = "地名表第" + std::to_string(line) + "行";
  if (!province.empty()) where += "（" + province + "）";
  return where + "“" + value + "”的经纬度不对，没有读入。";
}

Places Places::Read(const std::string& path) {
  // Opened without blocking and checked on the descriptor, so that a FIFO or a
  // huge file in its place cannot hold or flood the caller.
  const platform::ReadResult r = platform::ReadRegularFile(path, kMaxPlacesFileBytes);
  if (r.status == platform::ReadStatus::ok) return FromBytes(r.bytes);
  Places none;
  if (r.Exists()) none.problem_ = "无法读取地名表 " + path + "：" + r.reason;
  return none;
}

Places Places::FromBytes(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::vector<std::string_view> raw = Lines(bytes);

  // The encoding by the lines that need one: UTF-8 unless most are not UTF-8.
  std::size_t utf8 = 0, other = 0;
  for (const std::string_view line : raw) {
    if (IsAscii(line)) continue;
    (platform::IsValidUtf8(line) ? utf8 : other) += 1;
  }
  const bool gbk = other > utf8;

  // A GBK file decoded at once (the line feed is a byte of its own in GBK, so
  // a bad byte spoils at most its line, as U+FFFD).
  std::string wholeGbk;
  std::vector<std::string_view> gbkLines;
  if (gbk) {
    wholeGbk = platform::GbkToUtf8(bytes);
    gbkLines = Lines(wholeGbk);
  }

  Places places;
  std::string province;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string decoded;
    bool readable = true;
    if (IsAscii(raw[i])) {
      decoded = std::string(raw[i]);
    } else if (gbk) {
      // Line by line should the decoder ever have joined two lines.
      decoded = gbkLines.size() == raw.size() ? std::string(gbkLines[i]) : platform::GbkToUtf8(raw[i]);
      readable = decoded.find("\xEF\xBF\xBD") == std::string::npos;  // U+FFFD: not GBK either
    } else {
      readable = platform::IsValidUtf8(raw[i]);
      // Shown in the message as far as it can be: each bad byte as "?".
      decoded = readable ? std::string(raw[i]) : Utf8OrMarks(raw[i]);
    }
    const std::string_view line = Trim(decoded);
    if (line.empty() || line.front() == ';') continue;
    if (!readable) {
      places.errors_.push_back({province, number, std::string(line)});
      // The entries after an unreadable section name belong to none of the known ones.
      if (line.front() == '[') province = std::string(line);
      continue;
    }
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos) {
        province = std::string(Trim(line.substr(1, close - 1)));
        continue;
      }
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      places.errors_.push_back({province, number, std::string(line)});
      continue;
    }
    const std::string_view name = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    const auto at = ParsePlaceValue(value);
    if (province.empty() || name.empty() || !at) {
      places.errors_.push_back({province, number, std::string(line)});
      continue;
    }
    places.Add(Place{province, std::string(name), *at});
  }
  return places;
}

void Places::Add(Place place) {
  // The first of two equal names in a province holds, as in any INI file.
  if (!provinceAndName_.insert(place.province + '\n' + place.name).second) return;
  std::vector<std::size_t>& list = byProvince_[place.province];
  const std::size_t index = places_.size();
  list.push_back(index);
  byName_.try_emplace(place.name, index);
  byName_.try_emplace(place.province + place.name, index);
  places_.push_back(std::move(place));
}

std::vector<const Place*> Places::InProvince(std::string_view province) const {
  std::vector<const Place*> list;
  const auto it = byProvince_.find(std::string(province));
  if (it == byProvince_.end()) return list;
  list.reserve(it->second.size());
  for (const std::size_t i : it->second) list.push_back(&places_[i]);
  return list;
}

const Place* Places::Search(const std::vector<const Place*>& list, std::string_view typed) {
  if (typed.empty()) return nullptr;
  const int n = platform::gbkLength(typed);
  for (const Place* p : list) {
    const int length = platform::gbkLength(p->name);
    if (p->name.find(typed) != std::string::npos && length >= n && length < n + 3) return p;
  }
  return nullptr;
}

const Place* Places::Find(std::string_view name) const {
  if (const auto it = byName_.find(std::string(name)); it != byName_.end()) return &places_[it->second];
  std::vector<const Place*> all;
  all.reserve(places_.size());
  for (const Place& p : places_) all.push_back(&p);
  return Search(all, name);
}

}  // namespace kesu::almanac
