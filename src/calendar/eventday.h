#pragma once
// The civil day the almanac gives a term or new moon, and how sure that day is.
#include <optional>

#include "astro/terms.h"

namespace kesu {

struct EventDay {
  double computed = 0;            // civil Julian day of the computed instant, to the second
  double uncertaintySeconds = 0;  // one standard deviation of `computed` (Delta T and the series)
  double doubtSeconds = 0;        // how near midnight `computed` leaves the day in doubt
  int day = 0;                    // day number (0 = 2000-01-01) on which the almanac puts the event
  double instant = 0;             // civil Julian day the almanac uses: `computed`, or moved into `day`
  bool fromHistory = false;       // `day` is the calendar of the time's, from the history data
  bool moved = false;             // ... and not the day of the computed instant
  bool uncertain = false;         // `day` comes from computation and midnight lies within the doubt
  int otherDay = 0;               // when uncertain: the other day the event may fall on

  friend bool operator==(const EventDay&, const EventDay&) = default;
};

// How near civil midnight, in seconds, a computed instant leaves its day in
// doubt: four standard deviations of Delta T at the instant's year, plus the
// largest error of the series themselves for that kind of event.
double DoubtSeconds(double civilJd, astro::EventKind kind);

// Dates an event from its computed instant. historyDay is the day the calendar
// of the time gives it, or nothing where the almanac's day is the computed one.
EventDay DateEvent(double computedCivilJd, double uncertaintySeconds, double doubtSeconds,
                   std::optional<int> historyDay);

}  // namespace kesu
