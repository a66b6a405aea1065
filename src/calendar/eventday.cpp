#include "calendar/eventday.h"

#include <algorithm>
#include <cmath>

#include "astro/civilminute.h"
#include "astro/constants.h"

namespace kesu {

double DoubtSeconds(double uncertaintySeconds) {
  // Three standard deviations, and never less than a few seconds: the series
  // are compared with independent ones only to about that.
  return std::max(3 * uncertaintySeconds, 5.0);
}

EventDay DateEvent(double computedCivilJd, double uncertaintySeconds, std::optional<int> historyDay) {
  EventDay e;
  e.computed = computedCivilJd;
  e.uncertaintySeconds = uncertaintySeconds;
  const int computedDay = astro::CivilDayNumber(computedCivilJd);
  e.day = historyDay.value_or(computedDay);
  e.fromHistory = historyDay.has_value();
  e.moved = e.day != computedDay;
  e.instant = computedCivilJd;
  const double dayStart = e.day + astro::J2000 - 0.5;
  constexpr double kSecond = 1.0 / 86400;
  if (e.day < computedDay) {
    // The calendar put it a day early: its last minute, so that day is the
    // event's day and the minute shown lies in it.
    e.instant = dayStart + 1 - 60 * kSecond + 0.5 * kSecond;
  } else if (e.day > computedDay) {
    e.instant = dayStart + 0.5 * kSecond;
  }
  if (!e.fromHistory) {
    const double intoDay = (computedCivilJd - (computedDay + astro::J2000 - 0.5)) * 86400;
    const double doubt = DoubtSeconds(uncertaintySeconds);
    if (intoDay < doubt) {
      e.uncertain = true;
      e.otherDay = computedDay - 1;
    } else if (86400 - intoDay < doubt) {
      e.uncertain = true;
      e.otherDay = computedDay + 1;
    }
  }
  return e;
}

}  // namespace kesu
