// The pictures the program carries: present under their names, PNG, of the sizes
// the day page draws them at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "almanac/resources.h"

namespace kesu::almanac {
namespace {

struct PngHeader {
  uint32_t width = 0, height = 0;
  int depth = 0, colour = -1;  // colour type 2 = RGB, 6 = RGB with alpha
};

uint32_t BigEndian(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

PngHeader HeaderOf(std::string_view png) {
  PngHeader h;
  if (png.size() < 26 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n" || png.substr(12, 4) != "IHDR") return h;
  h.width = BigEndian(png, 16);
  h.height = BigEndian(png, 20);
  h.depth = static_cast<unsigned char>(png[24]);
  h.colour = static_cast<unsigned char>(png[25]);
  return h;
}

TEST(Pictures, NamedSizesAndColours) {
  const struct {
    std::string name;
    uint32_t width, height;
    int colour;
  } cases[] = {
      {"b1", 321, 246, 2},  // the page background is opaque 24-bit
      {"x0", 50, 51, 6},       {"x1", 50, 51, 6},         {"x2", 50, 51, 6},         {"x3", 50, 51, 6},
      {"x4", 50, 51, 6},       {"x5", 50, 51, 6},         {"x6", 50, 51, 6},         {"x7", 50, 51, 6},
      {"x8", 50, 51, 6},       {"x9", 50, 51, 6},         {"x10", 50, 51, 6},        {"x11", 50, 51, 6},
      {"prev_day", 20, 20, 6}, {"next_day", 20, 20, 6},   {"prev_hours", 20, 20, 6}, {"next_hours", 20, 20, 6},
      {"now", 20, 20, 6},      {"icon", 128, 128, 6},     {"icon_16", 16, 16, 6},    {"icon_32", 32, 32, 6},
      {"icon_48", 48, 48, 6},  {"icon_256", 256, 256, 6},
  };
  for (const auto& c : cases) {
    const std::string path = "images/" + c.name + ".png";
    ASSERT_TRUE(HasResource(path)) << path;
    const PngHeader h = HeaderOf(ResourceData(path));
    EXPECT_EQ(h.width, c.width) << path;
    EXPECT_EQ(h.height, c.height) << path;
    EXPECT_EQ(h.depth, 8) << path;
    EXPECT_EQ(h.colour, c.colour) << path;
  }
}

}  // namespace
}  // namespace kesu::almanac
