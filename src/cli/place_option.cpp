// --place NAME: a place of the places list (dili.ini), as the window offers
// them, for the commands that take a place.
#include <iostream>

#include "almanac/places.h"
#include "cli/commands.h"
#include "cli/parse.h"
#include "platform/gbk.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace kesu::cli {

std::optional<NamedPlace> LookUpPlace(const std::string& name, std::string& error) {
  const almanac::Places places = almanac::Places::Read(platform::ReadableDataFile("dili.ini"));
  // Lines of the list that could not be read are worth knowing; they do not stop the command.
  for (const almanac::PlaceError& e : places.Errors()) std::cerr << "kesu-cli: " << SafeText(e.Text()) << "\n";
  const almanac::Place* p = places.Find(name);
  if (p == nullptr) {
    // A place abroad: a zone city, by its zone or its city name.
    if (auto city = ZonePlace(name)) return city;
    error = "no place " + name + " in dili.ini nor among the zone cities";
    return std::nullopt;
  }
  // Named as the window names it: province and place, within the page's 103 bytes.
  return NamedPlace{platform::gbkTruncate(p->province + p->name, 103), static_cast<float>(p->at.longitude.Degrees()),
                    static_cast<float>(p->at.latitude.Degrees()),
                    almanac::ZoneOfProvince(p->province, platform::ReadSetInt(almanac::kXinjiangClockKey) == 1)};
}

int ReadPlaceArguments(const Args& a, std::size_t at, Placed& out) {
  if (at < a.size() && a[at] == "--place") {
    if (at + 1 >= a.size()) return -1;
    std::string error;
    const auto place = LookUpPlace(a[at + 1], error);
    if (!place) return BadInput(error);
    out.place = *place;
    out.next = at + 2;
    return 0;
  }
  if (at + 1 >= a.size()) return -1;
  const auto lon = ParseNumber(a[at]);
  if (!lon) return BadInput(lon.error);
  const auto lat = ParseNumber(a[at + 1]);
  if (!lat) return BadInput(lat.error);
  if (*lon.value < -180 || *lon.value > 180) return BadInput("longitude outside -180..180: " + a[at]);
  if (*lat.value < -90 || *lat.value > 90) return BadInput("latitude outside -90..90: " + a[at + 1]);
  out.place = NamedPlace{almanac::kUnknownPlace, static_cast<float>(*lon.value), static_cast<float>(*lat.value)};
  out.next = at + 2;
  return 0;
}

}  // namespace kesu::cli
