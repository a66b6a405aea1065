// --clock-time, --zone and --fold: a moment read on the clocks of a place,
// through the time-zone history of that place.
#include "almanac/zonecities.h"
#include "cli/commands.h"
#include "cli/parse.h"
#include "platform/zonetime.h"

namespace kesu::cli {

bool TakeClockOption(const Args& a, std::size_t& i, ClockOptions& options, std::string& error) {
  const std::string& opt = a[i];
  if (opt == "--clock-time") {
    options.clockTime = true;
    return true;
  }
  if (opt != "--zone" && opt != "--fold") return false;
  if (i + 1 >= a.size()) {
    error = opt + " needs a value";
    return true;
  }
  const std::string& value = a[++i];
  if (opt == "--zone") {
    if (!platform::IsKnownZone(value)) {
      error = "unknown time zone " + value + " (a name of the tz database, as Asia/Shanghai or America/New_York)";
      return true;
    }
    options.zone = value;
    options.clockTime = true;
  } else if (value == "first" || value == "second") {
    options.fold = value == "first" ? almanac::ClockFold::First : almanac::ClockFold::Second;
  } else {
    error = "--fold takes first or second";
  }
  return true;
}

std::optional<NamedPlace> ZonePlace(const std::string& zone) {
  const almanac::ZoneCity* city = almanac::FindZoneCity(zone);
  if (city == nullptr) return std::nullopt;
  return NamedPlace{city->zone, static_cast<float>(city->longitude), static_cast<float>(city->latitude), city->zone};
}

std::optional<DateTimeRec> ClockToBeijing(const ClockOptions& options, const NamedPlace& place,
                                          const DateTimeRec& moment, almanac::ClockConversion& conversion) {
  const std::string zone = options.zone.empty() ? place.zone : options.zone;
  conversion = almanac::ConvertClockTime(zone, moment, place.longitude, options.fold);
  if (conversion.valid) return conversion.beijing;
  BadInput(conversion.message + (conversion.repeated ? "（用 --fold first 或 --fold second 选定一次）" : ""));
  return std::nullopt;
}

}  // namespace kesu::cli
