#include "ui/clock.h"

#include "platform/systime.h"

namespace kesu::ui {

LocalNow SystemNow() {
  LocalNow r;
  r.moment = platform::LocalDateTime(&r.second);
  return r;
}

}  // namespace kesu::ui
