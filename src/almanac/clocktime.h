#pragma once
// Clock time: a moment as the clocks of a place read it, turned into the
// almanac's Beijing time (UTC+8) through the time-zone history of the place
// (summer time in China 1919, the 1940s and 1986-1991; Hong Kong, Macau and
// Taiwan up to 1979; zones abroad). The calendar itself always counts in
// Beijing time; only the reading of the clock changes.
#include <cstdint>
#include <string>
#include <string_view>

#include "astro/datetimerec.h"

namespace kesu::almanac {

// China's zone, and Xinjiang's local practice (UTC+6).
inline constexpr const char* kBeijingZone = "Asia/Shanghai";
inline constexpr const char* kUrumqiZone = "Asia/Urumqi";

// The set.ini key of Xinjiang's clock: 1 local practice (Asia/Urumqi), else
// Beijing time.
inline constexpr const char* kXinjiangClockKey = "iXinjiangClock";

// The zone whose clocks a province of the places list keeps: its own for
// Hong Kong, Macau and Taiwan, Asia/Shanghai elsewhere; Xinjiang keeps Beijing
// time officially and Asia/Urumqi by local practice when `urumqiTime`.
std::string ZoneOfProvince(std::string_view province, bool urumqiTime);

// Which of the two readings of a repeated clock time is meant.
enum class ClockFold : uint8_t {
  Ask = 0,     // neither: the conversion refuses and names both
  First = 1,   // the earlier one (before the clocks went back)
  Second = 2,  // the later one
};

// A clock time and what it was in Beijing time.
struct ClockConversion {
  bool valid = false;
  std::string message;  // why not, when not valid: the system's own text
  // Not valid because the reading happened twice (message names both).
  bool repeated = false;
  std::string zone;
  DateTimeRec clock;            // as read
  DateTimeRec beijing;          // the reading in Beijing time (the chosen one when repeated)
  int offsetSeconds = 0;        // the clock's lead on UTC at that moment
  bool daylightSaving = false;  // summer time was in force
  // Before the zone kept a standard time, clocks kept the mean time of the
  // place itself (its longitude), not that of the zone's city.
  bool localMeanTime = false;
  // A repeated reading: both answers in Beijing time.
  DateTimeRec beijingFirst;
  DateTimeRec beijingSecond;

  // "（夏令时）", "（UTC-5）", "（夏令时 UTC-4）", "（地方平时）"; empty for plain UTC+8.
  std::string Remark() const;
  // The short form for the day picture: "钟表 11:30(夏令时) → 北京 10:30",
  // without the zone (the place line names the place).
  std::string ShortLine() const;
  // "钟表时间 1988-07-01 11:30（夏令时）→ 北京时间 10:30": the date is repeated
  // only when Beijing's differs.
  std::string Line() const;

  friend bool operator==(const ClockConversion&, const ClockConversion&) = default;
};

// The clock time `clock` (astronomical year, civil calendar as the almanac
// counts it) on the clocks of `zone` at a place at `longitude` degrees east.
ClockConversion ConvertClockTime(std::string_view zone, const DateTimeRec& clock, double longitude,
                                 ClockFold fold = ClockFold::Ask);

// "UTC+8", "UTC-4:30" for an offset in seconds (rounded to the minute).
std::string UtcOffsetText(int seconds);

}  // namespace kesu::almanac
