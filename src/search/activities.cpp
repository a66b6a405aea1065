#include "search/activities.h"

#include <algorithm>

#include "search/vocabulary.h"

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
  for (const std::string& name : SplitActivityText(text)) {
    if (std::find(ActivityNames.begin(), ActivityNames.end(), name) == ActivityNames.end()) return name;
  }
  return "";
}

}  // namespace kesu::search
