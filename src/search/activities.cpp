#include "search/activities.h"

#include <algorithm>

#include "platform/gbk.h"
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

std::string UnknownActivityMessage(std::string_view name) {
  return "择日事项中没有“" + std::string(name) + "”这个项目，请修改名称！";
}

bool IsTooShortActivityText(std::string_view text) { return platform::gbkLength(TrimBlanks(text)) < 3; }

}  // namespace kesu::search
