#include "ui/clock.h"

#include <ctime>

namespace kesu::ui {

LocalNow SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  LocalNow r;
  r.moment = DateTimeRec{static_cast<int16_t>(t.tm_year + 1900), static_cast<int16_t>(t.tm_mon + 1),
                         static_cast<int16_t>(t.tm_mday), static_cast<int16_t>(t.tm_hour),
                         static_cast<int16_t>(t.tm_min)};
  r.second = t.tm_sec > 59 ? 59 : t.tm_sec;  // a leap second counts as 59
  return r;
}

}  // namespace kesu::ui
