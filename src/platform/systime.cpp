#include "platform/systime.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace kesu::platform {

DateTimeRec LocalDateTime(int* second) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  if (second != nullptr) *second = t.tm_sec > 59 ? 59 : t.tm_sec;
  return DateTimeRec{static_cast<int16_t>(t.tm_year + 1900), static_cast<int16_t>(t.tm_mon + 1),
                     static_cast<int16_t>(t.tm_mday), static_cast<int16_t>(t.tm_hour), static_cast<int16_t>(t.tm_min)};
}
namespace {

constexpr std::int64_t kDaySeconds = 86400;

// The proleptic Gregorian date of a day count from 1970-01-01 (H. Hinnant's
// civil_from_days), exact for any 64-bit count the caller can give.
void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

constexpr char kZoneFile[] = "/usr/share/zoneinfo/Asia/Shanghai";
constexpr char kLocalTime[] = "/etc/localtime";
constexpr char kLocalTimeNew[] = "/etc/localtime.kesu-new";

}  // namespace

bool InternetConnected() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
    if (i->ifa_addr == nullptr) continue;
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
         (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return up;
}

int TimeZoneBiasMinutes() {
  tzset();
  // timezone: seconds west of UTC of the zone's standard time.
  return static_cast<int>(timezone / 60);
}

std::int64_t LocalWallSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  if (localtime_r(&now, &t) == nullptr) return static_cast<std::int64_t>(now);
  return static_cast<std::int64_t>(now) + t.tm_gmtoff;
}

std::string FormatWallSeconds(std::int64_t wallSeconds) {
  std::int64_t days = wallSeconds / kDaySeconds;
  std::int64_t rest = wallSeconds % kDaySeconds;
  if (rest < 0) {
    rest += kDaySeconds;
    --days;
  }
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
  CivilFromDays(days, year, month, day);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(year), month, day,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return text;
}

bool SetSystemClock(std::int64_t unixSeconds) {
  timespec ts{};
  ts.tv_sec = static_cast<std::time_t>(unixSeconds);
  return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

bool SetZoneUtc8() {
  struct stat zone {};
  if (stat(kZoneFile, &zone) != 0 || !S_ISREG(zone.st_mode)) return false;
  // A new link renamed over the old one, so that /etc/localtime is never missing.
  unlink(kLocalTimeNew);
  if (symlink(kZoneFile, kLocalTimeNew) != 0) return false;
  if (rename(kLocalTimeNew, kLocalTime) != 0) {
    unlink(kLocalTimeNew);
    return false;
  }
  tzset();
  return true;
}

}  // namespace kesu::platform
