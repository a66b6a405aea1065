#include "almanac/readings.h"

#include "almanac/names.h"
#include "calendar/names.h"
#include "almanac/strings.h"

namespace kesu::almanac {

namespace {

// The lines of a text as a string list reads them: CR LF, LF and a lone CR end
// a line, and a line end at the very end opens no further line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

std::vector<std::string> SanMonthItems() {
  std::vector<std::string> items;
  for (const char* n : calendar::MonthNumerals) items.push_back(std::string(n) + "月");
  return items;
}

std::string SanMonthText(std::string_view sdang, int month) {
  const std::string tag = "[" + std::to_string(month) + "]";
  const std::vector<std::string_view> lines = Lines(sdang);
  std::string text;
  size_t i = 0;
  while (i < lines.size() && lines[i] != tag) ++i;
  if (i == lines.size()) return text;
  for (++i; i < lines.size() && lines[i] != "[end]"; ++i) {
    text += lines[i];
    text += "\r\n\r\n";
  }
  return text;
}

std::string EarthMotherText(const AlmanacStrings& strings, int yearPillar) {
  const int p = Mod(yearPillar, 60);
  const std::string verse = strings.Get(p == 0 ? 60 : p);
  // "。" is whole in UTF-8, so no search cuts a character; a sentence runs
  // up to and including it.
  static const std::string kStop = "。";
  std::string text;
  size_t start = 0;
  for (size_t stop = verse.find(kStop); stop != std::string::npos; stop = verse.find(kStop, start)) {
    const size_t end = stop + kStop.size();
    text += verse.substr(start, end - start) + "\n\n";
    start = end;
  }
  return text;
}

std::vector<std::string> DreamCategoryItems() {
  std::vector<std::string> items;
  for (const DreamCategory& c : DreamCategories) items.push_back(std::string(c.name) + "篇");
  return items;
}

std::vector<std::string> DreamLines(const AlmanacStrings& strings, int category) {
  std::vector<std::string> lines;
  if (category < 0 || category >= 8) return lines;
  const DreamCategory& c = DreamCategories[category];
  for (int key = c.first; key <= c.last; ++key) lines.push_back(strings.Get(key));
  return lines;
}

}  // namespace kesu::almanac
