#pragma once
// The read-only texts of three tool windows: the deity birthdays of a lunar
// month (三元五腊圣诞日期), the Earth Mother verse of a year (地母经) and the
// dream readings by category (周公解梦).
#include <string>
#include <string_view>
#include <vector>

namespace kesu::almanac {

class AlmanacStrings;

// "正月", "二月" .. "十二月": the month list of the deity-birthday window.
std::vector<std::string> SanMonthItems();

// The section of lunar month `month` in an SDANG text: the lines after the line
// "[month]" up to the line "[end]" (or the end of the text), each followed by
// "\r\n\r\n". Tags match whole lines exactly. Empty when the tag is missing.
std::string SanMonthText(std::string_view sdang, int month);

// The Earth Mother verse of a year pillar (1 = 甲子 .. 0 = 癸亥, entry 60), one
// sentence per paragraph: each part up to and including "。" followed by
// "\n\n". What follows the last "。" is left out.
std::string EarthMotherText(const AlmanacStrings& strings, int yearPillar);

struct DreamCategory {
  const char* name;
  int first;  // string-table keys, inclusive
  int last;
};

inline constexpr DreamCategory DreamCategories[8] = {
    {"天文", 1000, 1045}, {"地理", 1060, 1239}, {"人事", 1250, 1491},     {"珠宝钱财", 1510, 1529},
    {"动物", 1540, 1634}, {"交通", 1650, 1692}, {"身体穿着", 1710, 1761}, {"饮食", 1780, 1814}};

// "天文篇" .. "饮食篇".
std::vector<std::string> DreamCategoryItems();

// The entries of category 0 .. 7, first to last key; empty for another number.
std::vector<std::string> DreamLines(const AlmanacStrings& strings, int category);

}  // namespace kesu::almanac
