#include "search/activities.h"

#include "search/searchday.h"

namespace kesu::search {

std::string TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

const std::string& ActivityVocabulary() {
  static const std::string vocabulary = [] {
    std::string v;
    for (const char* name : ActivityNames) v += std::string(name) + " ";
    return v;
  }();
  return vocabulary;
}

std::string UnknownActivity(std::string_view text) {
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view name = text.substr(0, space);
    if (!ContainsGbk(ActivityVocabulary(), name)) return std::string(name);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  }
  return "";
}

}  // namespace kesu::search
