#pragma once
// The data files compiled into the program (everything under resources/almanac/),
// each named by its path relative to resources/, e.g. "almanac/strings/pengzu.tsv".
// The bytes are the file's bytes, unchanged.
#include <cstddef>
#include <string_view>
#include <vector>

namespace kesu::almanac {

// The file's bytes, or an empty view when the program carries no file of that name.
std::string_view ResourceData(std::string_view name);
bool HasResource(std::string_view name);

// The names of the carried files that start with prefix, in byte order.
std::vector<std::string_view> ResourceNames(std::string_view prefix = {});

// The lines of a carried table that hold data: not empty, not a '#' comment.
std::vector<std::string_view> DataLines(std::string_view data);

// The pieces of s between the separators (one piece when there is none).
std::vector<std::string_view> SplitText(std::string_view s, std::string_view sep);

namespace detail {
// One row of the table the build generates (kesu_embed), sorted by name.
struct EmbeddedResource {
  const char* name;
  const unsigned char* data;
  size_t size;
};
}  // namespace detail

}  // namespace kesu::almanac
