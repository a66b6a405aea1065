#pragma once
// Now in Beijing time (UTC+8, no daylight saving), whatever zone the computer is
// set to: the almanac's "current year" (ages, the year search, the grave
// mountain) is the year in China, not the year where the computer happens to be.
#include "astro/datetimerec.h"

namespace kesu::platform {

// To the minute.
DateTimeRec BeijingDateTime();

}  // namespace kesu::platform
