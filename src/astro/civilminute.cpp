#include "astro/civilminute.h"

#include "astro/constants.h"
#include "astro/timescale.h"

namespace kesu::astro {

DateTimeRec CivilMinute(double civilJd) {
  const CalendarTime c = CalendarOfJulianDay(civilJd);
  if (c.hour == 23 && c.minute == 59) {
    return DateTimeRec{static_cast<int16_t>(c.year), static_cast<int16_t>(c.month), static_cast<int16_t>(c.day), 23,
                       59};
  }
  return ToDateTimeRec(civilJd);
}

int CivilDayNumber(double civilJd) { return FloorInt(civilJd + 0.5) - static_cast<int>(J2000); }

}  // namespace kesu::astro
