#include "almanac/resources.h"

#include <algorithm>

namespace kesu::almanac {

namespace detail {
// Defined in the generated source.
extern const EmbeddedResource kEmbeddedResources[];
extern const size_t kEmbeddedResourceCount;
}  // namespace detail

namespace {

using detail::EmbeddedResource;

const EmbeddedResource* Begin() { return detail::kEmbeddedResources; }
const EmbeddedResource* End() { return detail::kEmbeddedResources + detail::kEmbeddedResourceCount; }

const EmbeddedResource* Find(std::string_view name) {
  const EmbeddedResource* it =
      std::lower_bound(Begin(), End(), name, [](const EmbeddedResource& r, std::string_view n) { return r.name < n; });
  return it != End() && it->name == name ? it : nullptr;
}

}  // namespace

std::string_view ResourceData(std::string_view name) {
  const EmbeddedResource* r = Find(name);
  if (r == nullptr) return {};
  return {reinterpret_cast<const char*>(r->data), r->size};
}

bool HasResource(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string_view> ResourceNames(std::string_view prefix) {
  std::vector<std::string_view> names;
  for (const EmbeddedResource* r = Begin(); r != End(); ++r) {
    const std::string_view n = r->name;
    if (n.starts_with(prefix)) names.push_back(n);
  }
  return names;
}

std::vector<std::string_view> DataLines(std::string_view data) {
  std::vector<std::string_view> lines;
  while (!data.empty()) {
    const size_t eol = data.find('\n');
    const std::string_view line = data.substr(0, eol);
    data = eol == std::string_view::npos ? std::string_view{} : data.substr(eol + 1);
    if (!line.empty() && line.front() != '#') lines.push_back(line);
  }
  return lines;
}

std::vector<std::string_view> SplitText(std::string_view s, std::string_view sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = s.find(sep);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + sep.size());
  }
}

}  // namespace kesu::almanac
