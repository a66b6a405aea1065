#pragma once
// The minute shown for an instant: the one rule behind every event time the
// almanac prints to the minute (terms, new moons, rise and set, 立春).
#include "astro/datetimerec.h"

namespace kesu::astro {

// Civil date and minute of a civil Julian day: rounded to the nearest minute
// (30 seconds round down, 31 round up, as ToDateTimeRec), except that an
// instant in the last minute of a day stays at 23:59 of that day. So the day
// shown is always the day of the exact instant: 23:59:40 reads 23:59, never
// 00:00 of the next day.
DateTimeRec CivilMinute(double civilJd);

// Civil day number (0 = 2000-01-01) that holds a civil Julian day.
int CivilDayNumber(double civilJd);

}  // namespace kesu::astro
