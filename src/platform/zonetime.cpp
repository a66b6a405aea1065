#include "platform/zonetime.h"

#include <date/tz.h>

#include <chrono>
#include <exception>

namespace kesu::platform {

namespace {

using std::chrono::seconds;

// The library throws for an unknown name or a missing database; here that is
// an answer, not an error.
// A zone name comes from the user; only the database's own form is looked up
// (letters, digits, '_', '-', '+' in '/'-separated parts, no "." parts), so a
// name can never point the library at a file outside the database.
bool WellFormed(std::string_view zone) {
  if (zone.empty() || zone.size() > 64 || zone.front() == '/' || zone.back() == '/') return false;
  char previous = '/';
  for (const char c : zone) {
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
    if (!plain && c != '/') return false;
    if (c == '/' && previous == '/') return false;
    previous = c;
  }
  return true;
}

const date::time_zone* FindZone(std::string_view zone) {
  if (!WellFormed(zone)) return nullptr;
  try {
    return date::locate_zone(zone);
  } catch (const std::exception&) {
    return nullptr;
  }
}

ZoneOffset OffsetOf(const date::sys_info& info) {
  // The compiled zone files keep only "is summer time", which the library
  // hands on as a non-zero save.
  return ZoneOffset{static_cast<int>(info.offset.count()), info.save.count() != 0, info.abbrev};
}

}  // namespace

ClockReading ReadZoneClock(std::string_view zone, std::int64_t localSeconds) {
  ClockReading out;
  const date::time_zone* z = FindZone(zone);
  if (z == nullptr) return out;
  const date::local_info info = z->get_info(date::local_seconds{seconds{localSeconds}});
  out.first = OffsetOf(info.first);
  switch (info.result) {
    case date::local_info::unique: out.kind = ClockKind::Unique; break;
    case date::local_info::nonexistent:
      out.kind = ClockKind::Skipped;
      out.second = OffsetOf(info.second);
      break;
    case date::local_info::ambiguous:
      out.kind = ClockKind::Repeated;
      out.second = OffsetOf(info.second);
      break;
  }
  return out;
}

ZoneOffset ZoneOffsetAt(std::string_view zone, std::int64_t utcSeconds) {
  const date::time_zone* z = FindZone(zone);
  if (z == nullptr) return {};
  return OffsetOf(z->get_info(date::sys_seconds{seconds{utcSeconds}}));
}

std::vector<ZoneChange> ZoneChanges(std::string_view zone, std::int64_t fromUtc, std::int64_t toUtc) {
  std::vector<ZoneChange> out;
  const date::time_zone* z = FindZone(zone);
  if (z == nullptr) return out;
  date::sys_info info = z->get_info(date::sys_seconds{seconds{fromUtc}});
  // Each stretch ends where the next begins; a stretch that changes only the
  // abbreviation is no change of the clock.
  while (info.end < date::sys_seconds{seconds{toUtc}}) {
    const date::sys_info next = z->get_info(info.end);
    if (next.offset != info.offset || (next.save.count() != 0) != (info.save.count() != 0)) {
      out.push_back(ZoneChange{next.begin.time_since_epoch().count(), OffsetOf(info), OffsetOf(next)});
    }
    if (next.end <= info.end) break;  // the last stretch runs to the end of time
    info = next;
  }
  return out;
}

bool IsKnownZone(std::string_view zone) { return FindZone(zone) != nullptr; }

}  // namespace kesu::platform
