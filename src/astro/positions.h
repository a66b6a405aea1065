#pragma once
// Where the Sun and the Moon stand on the ecliptic of date at a TT instant.
// t is TT in Julian centuries from J2000; angles in radians. The accuracy
// argument n is the number of leading terms of the first series block to use
// (-1 = all); the higher blocks follow in proportion, so results depend on it.

namespace kesu::astro {

// (longitude or right ascension, latitude or declination, distance)
struct SphericalPoint {
  double lon = 0;
  double lat = 0;
  double dist = 0;
};

double NormalizeAngle(double x);             // into [0, 2pi)
double NormalizeSigned(double x);            // into (-pi, pi]
double SignedRemainder(double x, double p);  // remainder of x/p in (-p/2, p/2]

SphericalPoint EclipticToEquatorial(const SphericalPoint& ecl, double obliquity);
double Obliquity(double t);          // mean obliquity of the ecliptic
double NutationLongitude(double t);  // delta psi

// Earth's heliocentric ecliptic longitude of date (not reduced).
double EarthLongitude(double t, int n);

enum MoonCoordinate { kMoonLongitude = 0, kMoonLatitude = 1, kMoonDistance = 2 };
// Moon longitude or latitude (radians) or distance (km).
double MoonSeries(int coordinate, double t, int n);
SphericalPoint MoonEcliptic(double t, int nL, int nB, int nR);
double MoonLongitude(double t, int n);

double SunAberration(double t);
double MoonAberration(double t);
// The Sun's apparent geocentric longitude (not reduced).
double SunApparentLongitude(double t, int n);
// Apparent Moon longitude minus apparent Sun longitude (not reduced); nutation cancels.
double MoonSunLongitudeDiff(double t, int nMoon, int nSun);
// Apparent minus mean solar time, as a fraction of a day.
double EquationOfTimeDays(double t);

}  // namespace kesu::astro
