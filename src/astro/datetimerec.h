#pragma once
#include <cstdint>

namespace kesu {

// A civil (UTC+8) or lunar date and time, always rounded to the minute.
// Years are astronomical: 0 is 1 BC, -1 is 2 BC.
struct DateTimeRec {
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  int16_t hour = 0;
  int16_t minute = 0;

  friend bool operator==(const DateTimeRec&, const DateTimeRec&) = default;
};

}  // namespace kesu
