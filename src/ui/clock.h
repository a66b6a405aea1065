#pragma once
// The computer's local clock, behind an interface so that tests can fix "now".
#include <functional>

#include "astro/datetimerec.h"

namespace kesu::ui {

struct LocalNow {
  DateTimeRec moment;  // local date and time
  int second = 0;
};

using ClockSource = std::function<LocalNow()>;

// The computer's local time.
LocalNow SystemNow();

}  // namespace kesu::ui
