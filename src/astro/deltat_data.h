#pragma once
namespace kesu::astro {
// Delta T = TT - UT1 in seconds as cubic pieces, continuous in value and slope,
// from the table's first year to its last; outside, the long-term parabola.
// A piece is worth a0 + a1 t + a2 t^2 + a3 t^3 with t = (y - x0) / (x1 - x0),
// y in years (2000.0 = J2000, 365.2425 days a year). Written by tools/gen_deltat.py.
struct DeltaTSegment {
  double x0, x1, a0, a1, a2, a3;
};
extern const DeltaTSegment kDeltaTSegments[];
extern const int kDeltaTSegmentCount;
// Year of the last value in the table that came from the Earth's measured rotation.
extern const double kDeltaTLastObservedYear;
}  // namespace kesu::astro
