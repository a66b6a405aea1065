#pragma once
namespace kesu::astro {
// A block of a series: positions [first, end) in its flat table, counted in doubles.
struct SeriesBlock {
  int first;
  int end;
};
// Earth heliocentric longitude (VSOP87D, ecliptic and equinox of date), truncated.
// Flat table: kEarthLongitude[0] is the scale divisor 1e10, then terms of three
// values (A, B, C), A x 1e10 rounded to an integer, worth A cos(B + C tau).
inline constexpr int kEarthBlockCount = 6;
extern const double kEarthLongitude[];
extern const SeriesBlock kEarthBlocks[kEarthBlockCount];
// Moon (ELP/MPP02-DE405), truncated. Terms of six values (A, B, C, D, E, F) worth
// A cos(B + C t + D t^2/1e4 + E t^3/1e8 + F t^4/1e8), t in Julian centuries.
// Coordinate 0 longitude (A in arcsec), 1 latitude (arcsec), 2 distance (km).
extern const double kMoonTerms[];
extern const SeriesBlock kMoonBlocks[3][4];
}  // namespace kesu::astro
