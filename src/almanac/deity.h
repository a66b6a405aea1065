#pragma once
// The deity-birthday lookup of one lunar day in an SDANG text (twelve month
// sections "[m]" .. "[end]" of lines "day：text").
#include <string>
#include <string_view>

namespace kesu::almanac {

// The entries of lunar month `month` that fall on `day`, each as "●" + its text
// + "\r\n" in the order of the text; empty when none does or the month is absent.
// A line's day part is one day (初八日), a range (初八日至十五日, 初一至初九日) or
// several of these joined by "、", every one of which counts; it ends at the
// first colon, full-width or ASCII. A text that ends in "（月小：days）" also
// holds on those days when the month is short (29 days).
std::string DeityBirthdaysIn(std::string_view sdang, int month, int day, bool shortMonth = false);

}  // namespace kesu::almanac
