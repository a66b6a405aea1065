#pragma once
// The four pillars (四柱) of a moment, with the ten-minute 刻 below the hour:
// the one place that reckons them, for the day page, the month page, the day
// search and kesu-cli.
#include "astro/datetimerec.h"
#include "calendar/yidateex.h"

namespace kesu::almanac {

// Sexagenary number (1 = 甲子 .. 59 = 壬戌, 0 = 癸亥) of the year pillar of
// the year that begins at 立春 of year y (astronomical numbering).
int YearPillarOf(int y);

struct Pillars {
  int year = 0;  // sexagenary numbers, 1 = 甲子 .. 59 = 壬戌, 0 = 癸亥
  int month = 0;
  int day = 0;
  int hour = 0;
  int ke = 0;
  int pillarYear = 0;  // the year whose 立春 opened the year pillar

  friend bool operator==(const Pillars&, const Pillars&) = default;
};

// Pillars of a moment. Year and month follow the civil moment (the terms are
// civil instants) and change together at the exact instant of the 节; day,
// hour and 刻 follow `reckoning`, the same moment in the time the page reckons
// the day in (civil, or true solar time). From 23:00 the day is the next one.
Pillars PillarsAt(MYiDateEx& calendar, const DateTimeRec& civil, const DateTimeRec& reckoning);
inline Pillars PillarsAt(MYiDateEx& calendar, const DateTimeRec& moment) { return PillarsAt(calendar, moment, moment); }

}  // namespace kesu::almanac
