// Prints the TT instants the engine solves for, for the reference check beside
// this file: one line per event, "k<TAB>Julian day (TT)<TAB>uncertainty (s)".
// Terms: angle k pi/12 (k = 0 is the spring equinox of 1999); new moons: angle
// 2 pi k (k = 0 is the new moon of 2000-01-07).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "astro/constants.h"
#include "astro/terms.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "term") != 0 && std::strcmp(argv[1], "newmoon") != 0)) {
    std::fprintf(stderr, "usage: instants term|newmoon FIRST LAST\n");
    return 2;
  }
  using namespace kesu::astro;
  const bool term = std::strcmp(argv[1], "term") == 0;
  const long first = std::strtol(argv[2], nullptr, 10);
  const long last = std::strtol(argv[3], nullptr, 10);
  for (long k = first; k <= last; ++k) {
    const double w = term ? k * PI / 12 : k * PI2;
    const double t = term ? SunLongitudeTime(w) : NewMoonTime(w);
    const EventInstant e = term ? TermInstant(w) : NewMoonInstant(w);
    std::printf("%ld\t%.10f\t%.3f\n", k, J2000 + 36525 * t, e.uncertaintySeconds);
  }
  return 0;
}
