#pragma once
// The computer's side of network time: whether it has a network connection,
// its time zone, its clock.
//
// Times on a clock's dial are "wall seconds": seconds since 1970-01-01 00:00
// read on that clock, without a zone (Beijing wall seconds are Unix seconds
// plus 8 hours). Whole seconds keep adding a second exact.
#include <cstdint>
#include <string>

#include "astro/datetimerec.h"

namespace kesu::platform {

// The computer's local date and time to the minute; the seconds (0..59, a
// leap second counting 59) into `second` when given.
DateTimeRec LocalDateTime(int* second = nullptr);

// True when a network interface other than loopback is up and running with an
// IPv4 or IPv6 address (the network may still not reach the internet).
bool InternetConnected();

// The bias of the computer's time zone in minutes, UTC = local time + bias
// (−480 for UTC+8), for the zone's standard time as Windows gave it.
int TimeZoneBiasMinutes();

// Now on the computer's local clock.
std::int64_t LocalWallSeconds();

// "YYYY-MM-DD HH:MM:SS".
std::string FormatWallSeconds(std::int64_t wallSeconds);

// Sets the system clock (clock_settime) to the instant. False, with the clock
// unchanged, when the system refuses (it needs CAP_SYS_TIME).
bool SetSystemClock(std::int64_t unixSeconds);

// Makes the system's time zone Asia/Shanghai (UTC+8) by replacing the
// /etc/localtime link, and makes this process follow it. False, with nothing
// changed, when the system refuses (it needs write access to /etc) or the zone
// data is missing.
bool SetZoneUtc8();

}  // namespace kesu::platform
