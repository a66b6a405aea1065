#pragma once
// Constants of the astronomical engine. The engine's pi is the eight-decimal
// value 3.14159265 on purpose: every term instant and sidereal time the calendar
// has ever shown was computed with it, and the civil day of an event near
// midnight depends on it.

namespace kesu::astro {

inline constexpr double PI = 3.14159265;
inline constexpr double PI2 = 2.0 * PI;
inline constexpr double ARCSEC_PER_RAD = 648000.0 / PI;
inline constexpr double J2000 = 2451545.0;
// Civil time is UTC+8 for the whole calendar, whatever the place or the computer.
inline constexpr double BEIJING_OFFSET = 1.0 / 3.0;
inline constexpr double EARTH_RADIUS_KM = 6378.1366;

}  // namespace kesu::astro
