#pragma once
// The zone cities: a place abroad, given by a time zone of the tz database and
// the coordinates of the zone's principal city (tools/gen_zone_cities.py makes
// the list from data/sources/tz).
#include <span>
#include <string_view>

namespace kesu::almanac {

struct ZoneCity {
  const char* zone;       // "America/New_York"
  const char* city;       // "New York"
  const char* countries;  // ISO 3166 codes, "US"
  double latitude;        // degrees north
  double longitude;       // degrees east
};

// By zone name.
std::span<const ZoneCity> ZoneCities();

// The city of a zone name ("America/New_York") or of a city name as the list
// writes it or with underscores ("New York", "new_york"), ignoring case. Null
// when none.
const ZoneCity* FindZoneCity(std::string_view name);

}  // namespace kesu::almanac
