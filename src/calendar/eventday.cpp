#include "calendar/eventday.h"

#include "astro/civilminute.h"
#include "astro/constants.h"
#include "astro/timescale.h"

namespace kesu {

double DoubtSeconds(double civilJd, astro::EventKind kind) {
  // Four, not three, standard deviations: over the 7,300 terms and new moons
  // of two centuries three would still let about twenty wrong days pass
  // unflagged if the errors were as large as feared; four bring that below one.
  const double year = 2000 + (civilJd - astro::J2000) / 365.2425;
  return 4 * astro::DeltaTUncertaintySeconds(year) + astro::SeriesErrorSeconds(kind, (civilJd - astro::J2000) / 36525);
}

EventDay DateEvent(double computedCivilJd, double uncertaintySeconds, double doubtSeconds,
                   std::optional<int> historyDay) {
  EventDay e;
  e.computed = computedCivilJd;
  e.uncertaintySeconds = uncertaintySeconds;
  e.doubtSeconds = doubtSeconds;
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
    const double doubt = doubtSeconds;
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
