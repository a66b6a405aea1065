// The command line's readers on any bytes: dates, times, moments, year and
// month, numbers, the place arguments' numbers, and the quoting of arguments
// in messages and JSON. No crash, and what is accepted is what the readers
// promise: a day of the calendar inside -4712..9999 that reads back the same
// when written, a finite number, and quotes that are one line of UTF-8.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/yidateex.h"
#include "cli/parse.h"
#include "platform/gbk.h"

namespace {

using namespace kesu::cli;

void CheckDay(const kesu::DateTimeRec& r) {
  if (r.year < kFirstYear || r.year > kLastYear || r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31) std::abort();
  kesu::MYiDateEx cal;
  if (!cal.IsValidSolarDate(r)) std::abort();
  const auto again = ParseDate(FormatDate(r));
  if (!again || again.value->year != r.year || again.value->month != r.month || again.value->day != r.day) {
    std::abort();
  }
}

void CheckQuoted(std::string_view text) {
  const std::string safe = SafeText(text);
  if (!kesu::platform::IsValidUtf8(safe)) std::abort();
  for (std::size_t i = 0; i < safe.size(); ++i) {
    const auto c = static_cast<unsigned char>(safe[i]);
    if (c < 0x20 || c == 0x7F) std::abort();
    // No C1 control (U+0080..U+009F) survives either.
    if (c == 0xC2 && i + 1 < safe.size() && static_cast<unsigned char>(safe[i + 1]) < 0xA0) std::abort();
  }
  const std::string json = JsonString(text);
  if (!kesu::platform::IsValidUtf8(json) || json.size() < 2 || json.front() != '"' || json.back() != '"') std::abort();
  for (const char c : json) {
    if (static_cast<unsigned char>(c) < 0x20) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto d = ParseDate(text)) CheckDay(*d.value);
  if (const auto m = ParseMoment(text)) {
    CheckDay(*m.value);
    if (m.value->hour < 0 || m.value->hour > 23 || m.value->minute < 0 || m.value->minute > 59) std::abort();
    if (ParseMoment(FormatDateTime(*m.value)).value != m.value) std::abort();
  }
  if (const auto ym = ParseYearMonth(text)) {
    if (ym.value->year < kFirstYear || ym.value->year > kLastYear || ym.value->month < 1 || ym.value->month > 12) {
      std::abort();
    }
  }
  kesu::DateTimeRec rec{2000, 1, 1, 0, 0};
  std::string error;
  if (ParseTime(text, rec, error) && (rec.hour < 0 || rec.hour > 23 || rec.minute < 0 || rec.minute > 59)) std::abort();
  if (const auto n = ParseInteger(text)) {
    if (*n.value < -999999999 || *n.value > 999999999) std::abort();
  }
  if (const auto x = ParseNumber(text); x && !std::isfinite(*x.value)) std::abort();

  // The moment as two arguments, split at the first blank or NUL.
  const std::size_t cut = text.find_first_of(std::string_view(" \0", 2));
  if (cut != std::string_view::npos) {
    const std::vector<std::string> args{std::string(text.substr(0, cut)), std::string(text.substr(cut + 1))};
    if (const auto m = ReadMoment(args)) CheckDay(*m.value);
  }

  CheckQuoted(text);
  return 0;
}
