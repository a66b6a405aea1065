// The reader of the user's dates (mydates.ini) on a file of any bytes: every
// date it accepts is whole (a name, a month 1..12, a day that month can have),
// is placed in a few years without fault (in its own year on its own lunar
// date), and a date that passes the check survives a save and a new read
// unchanged. The date readers of the command line get the bytes as well.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/mydates.h"

namespace {

using namespace kesu::almanac;

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Same(const MyDate& a, const MyDate& b) {
  return a.name == b.name && a.kind == b.kind && a.label == b.label && a.lunar == b.lunar && a.month == b.month &&
         a.day == b.day && a.leap == b.leap && a.year == b.year && a.note == b.note && a.remind == b.remind &&
         a.remindDaysBefore == b.remindDaysBefore;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    char name[] = "/tmp/kesu-fuzz-mydates-XXXXXX";
    Check(mkdtemp(name) != nullptr);
    return std::string(name);
  }();
  const std::string path = dir + "/mydates.ini";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  int month = 0, day = 0;
  bool leap = false;
  if (ParseLunarDate(bytes, month, day, leap)) Check(month >= 1 && month <= 12 && day >= 1 && day <= 30);
  if (ParseSolarMonthDay(bytes, month, day)) Check(month >= 1 && month <= 12 && day >= 1 && day <= 31);

  const MyDatesFile file(path);
  std::vector<MyDate> dates;
  MyDatesRules rules;
  if (!file.Load(dates, rules)) return 0;
  kesu::MYiDateEx cal;
  for (size_t i = 0; i < dates.size() && i < 4; ++i) {
    const MyDate& d = dates[i];
    Check(!d.name.empty() && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= (d.lunar ? 30 : 31));
    Check(d.remindDaysBefore >= 0 && d.remindDaysBefore <= 30);
    std::string why;
    const bool valid = CheckMyDate(d, cal, why);
    for (const int y : {d.year.value_or(2025), d.year.value_or(2025) + 1, 2033}) {
      const auto o = OccurrenceIn(d, static_cast<int>(i), y, rules, cal);
      if (!o) continue;
      Check(cal.IsValidSolarDate(o->solar));
      if (valid && d.lunar && d.year && y == *d.year)
        Check(o->lunarMonth == d.month && o->lunarDay == d.day && o->lunarLeap == d.leap);
      Check(!OccurrenceTitle(d, *o).empty() && !OccurrenceDescription(d, *o).empty());
    }
    if (valid && i == 0) {
      MyDate copy = d;
      Check(file.Add(copy));
      std::vector<MyDate> again;
      MyDatesRules rules2;
      Check(file.Load(again, rules2));
      bool found = false;
      for (const MyDate& x : again) found = found || (x.id == copy.id && Same(x, d));
      Check(found);
    }
  }
  return 0;
}
