#pragma once
// The clock of a time zone through its history, from the IANA time-zone
// database the system keeps (/usr/share/zoneinfo, Debian's tzdata), read with
// Howard Hinnant's date/tz. Only this file pair knows that library; the rest
// of the program asks here and gets plain numbers back.
//
// Times are counted in seconds from 1970-01-01 00:00 ("Unix seconds"): a
// reading of the zone's clock counts from 1970-01-01 00:00 of that clock, an
// instant from 1970-01-01 00:00 UTC. Callers turn their dates into such counts
// with their own calendar, so this layer never names a month.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesu::platform {

// The clock a zone keeps during a stretch of time.
struct ZoneOffset {
  int seconds = 0;              // the clock's lead on UTC (UTC+8: 28800)
  bool daylightSaving = false;  // summer time was in force
  std::string abbreviation;     // "CST", "CDT", "HKST", "LMT" (local mean time before standard time)
  friend bool operator==(const ZoneOffset&, const ZoneOffset&) = default;
};

enum class ClockKind {
  Unique,    // the reading happened once
  Skipped,   // clocks were put forward across it: it never happened
  Repeated,  // clocks were put back across it: it happened twice
  NoZone,    // the zone is not in the database (or there is no database)
};

// What a zone's clock reading was.
struct ClockReading {
  ClockKind kind = ClockKind::NoZone;
  // Unique: the offset in force. Repeated: the earlier of the two readings
  // (still on the offset before clocks went back). Skipped: the offset before
  // the gap.
  ZoneOffset first;
  // Repeated: the later reading. Skipped: the offset after the gap.
  ZoneOffset second;
};

// The zone's clock at a reading of it, in local Unix seconds.
ClockReading ReadZoneClock(std::string_view zone, std::int64_t localSeconds);

// The zone's offset at an instant (UTC Unix seconds); a zone not in the
// database answers UTC+0 with an empty abbreviation.
ZoneOffset ZoneOffsetAt(std::string_view zone, std::int64_t utcSeconds);

// A change of a zone's clock: from the instant `utcSeconds` on, `after` holds.
struct ZoneChange {
  std::int64_t utcSeconds = 0;
  ZoneOffset before;
  ZoneOffset after;
};
// The zone's changes of offset or of daylight saving in [fromUtc, toUtc).
std::vector<ZoneChange> ZoneChanges(std::string_view zone, std::int64_t fromUtc, std::int64_t toUtc);

// Whether the database knows the zone ("Asia/Shanghai", also a link such as
// "Asia/Chongqing").
bool IsKnownZone(std::string_view zone);

}  // namespace kesu::platform
