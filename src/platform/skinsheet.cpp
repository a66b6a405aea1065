#include "platform/skinsheet.h"

#include <algorithm>
#include <set>

#include "platform/gbk.h"
#include "platform/readfile.h"

namespace kesu::platform {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string UnescapeStyleSheet(std::string_view sheet) {
  std::string out;
  out.reserve(sheet.size());
  for (size_t i = 0; i < sheet.size(); ++i) {
    if (sheet[i] != '\\' || i + 1 == sheet.size()) {
      out += sheet[i];
      continue;
    }
    size_t j = i + 1;
    char32_t value = 0;
    int digits = 0;
    while (j < sheet.size() && digits < 6 && HexValue(sheet[j]) >= 0) {
      value = value * 16 + static_cast<char32_t>(HexValue(sheet[j]));
      ++j;
      ++digits;
    }
    if (digits > 0) {
      AppendUtf8(out, value == 0 ? 0xFFFD : value);  // a style sheet's \0 is U+FFFD
      if (j < sheet.size() && Blank(sheet[j])) ++j;
      i = j - 1;
    } else {
      out += sheet[i + 1];
      i = i + 1;
    }
  }
  return out;
}

namespace {

// The url(...) arguments of text. With escapes, a backslash inside the argument
// keeps the next character from ending it and the argument is unescaped, as a
// CSS scanner reads it; without, the text is taken as it is.
void ScanUrls(std::string_view text, bool escapes, std::vector<std::string>& urls) {
  for (size_t i = 0; i + 4 <= text.size(); ++i) {
    if (!(Lower(text[i]) == 'u' && Lower(text[i + 1]) == 'r' && Lower(text[i + 2]) == 'l' && text[i + 3] == '(')) {
      continue;
    }
    size_t j = i + 4;
    while (j < text.size() && Blank(text[j])) ++j;
    const bool quoted = j < text.size() && (text[j] == '"' || text[j] == '\'');
    const char end = quoted ? text[j++] : ')';
    const size_t from = j;
    while (j < text.size() && text[j] != end) j += escapes && text[j] == '\\' ? 2 : 1;
    std::string_view raw = text.substr(from, std::min(j, text.size()) - from);
    if (!quoted) {
      while (!raw.empty() && Blank(raw.back())) raw.remove_suffix(1);
    }
    urls.push_back(escapes ? UnescapeStyleSheet(raw) : std::string(raw));
    i += 3;
  }
}

}  // namespace

std::vector<std::string> StyleSheetUrls(std::string_view sheet) {
  std::vector<std::string> urls;
  ScanUrls(sheet, true, urls);
  ScanUrls(UnescapeStyleSheet(sheet), false, urls);
  std::vector<std::string> unique;
  std::set<std::string> seen;
  for (std::string& u : urls) {
    if (seen.insert(u).second) unique.push_back(std::move(u));
  }
  return unique;
}

std::string CheckStyleSheetRules(std::string_view sheet) {
  // Counted generously: a comma or semicolon in a string or a comment counts too.
  int selectors = 0, declarations = 0;
  bool inBlock = false, preludeHasText = false;
  for (size_t i = 0; i < sheet.size(); ++i) {
    const char c = sheet[i];
    if (c == '/' && i + 1 < sheet.size() && sheet[i + 1] == '*') {
      const size_t end = sheet.find("*/", i + 2);
      i = end == std::string_view::npos ? sheet.size() : end + 1;
      continue;
    }
    if (!inBlock) {
      if (c == '{') {
        selectors += preludeHasText ? 1 : 0;
        inBlock = true;
        preludeHasText = false;
      } else if (c == ',') {
        ++selectors;
      } else if (!Blank(c)) {
        preludeHasText = true;
      }
    } else if (c == '}') {
      ++declarations;  // the last declaration needs no semicolon
      inBlock = false;
    } else if (c == ';') {
      ++declarations;
    }
  }
  if (selectors > kSkinSelectorLimit) {
    return "皮肤的规则太多（" + std::to_string(selectors) + " 个选择器，上限 " + std::to_string(kSkinSelectorLimit) +
           "）";
  }
  if (declarations > kSkinDeclarationLimit) {
    return "皮肤的规则太多（" + std::to_string(declarations) + " 条声明，上限 " +
           std::to_string(kSkinDeclarationLimit) + "）";
  }
  return "";
}

std::string CheckStyleSheetPictures(std::string_view sheet, const std::string& base, std::uintmax_t limit) {
  const std::vector<std::string> urls = StyleSheetUrls(sheet);
  if (urls.size() > static_cast<size_t>(kSkinPictureCountLimit)) {
    return "皮肤的图片太多（" + std::to_string(urls.size()) + " 个，上限 " + std::to_string(kSkinPictureCountLimit) +
           "）";
  }
  for (const std::string& url : urls) {
    // Nothing to open, or built into the program.
    if (url.empty() || url.front() == ':') continue;
    // A missing picture is refused too: the toolkit then tries the name with
    // picture extensions added, which could be anything.
    const std::string path = url.front() == '/' || base.empty() ? url : base + "/" + url;
    std::string reason;
    const ReadStatus status = CheckRegularFile(path, limit, &reason);
    if (status == ReadStatus::ok) continue;
    if (status == ReadStatus::missing) return "皮肤的图片 " + url + " 不存在";
    return "皮肤的图片 " + url + " 不能使用：" + reason;
  }
  return "";
}

}  // namespace kesu::platform
