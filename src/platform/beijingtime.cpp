#include "platform/beijingtime.h"

#include <chrono>

namespace kesu::platform {

DateTimeRec BeijingDateTime() {
  using namespace std::chrono;
  const auto local = floor<minutes>(system_clock::now() + hours(8));
  const auto day = floor<days>(local);
  const year_month_day ymd(day);
  const hh_mm_ss hms(local - day);
  return DateTimeRec{static_cast<int16_t>(static_cast<int>(ymd.year())),
                     static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                     static_cast<int16_t>(static_cast<unsigned>(ymd.day())), static_cast<int16_t>(hms.hours().count()),
                     static_cast<int16_t>(hms.minutes().count())};
}

}  // namespace kesu::platform
