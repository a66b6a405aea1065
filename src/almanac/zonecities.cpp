#include "almanac/zonecities.h"

#include <string>

namespace kesu::almanac {

namespace {

// Lower case, '_' read as a blank: the forms people type a city in.
std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '_') c = ' ';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

const ZoneCity* FindZoneCity(std::string_view name) {
  if (name.empty()) return nullptr;
  const std::string wanted = Folded(name);
  for (const ZoneCity& c : ZoneCities()) {
    if (Folded(c.zone) == wanted) return &c;
  }
  for (const ZoneCity& c : ZoneCities()) {
    if (Folded(c.city) == wanted) return &c;
  }
  return nullptr;
}

}  // namespace kesu::almanac
