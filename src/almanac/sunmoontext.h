#pragma once
// The text of the sun and moon window "日月出没": the place, the date, the
// rise and set of the Sun with the three twilights and their day shares, the
// Moon's rise, set and illuminated fraction, in one of three time scales.
#include <string>

#include "astro/datetimerec.h"

namespace kesu::almanac {

class CKesus;

// Time scales by display index: 0 civil time (UTC+8), 1 true solar time,
// 2 local mean time; the texts are the radio items and the closing hint.
inline constexpr int kSunMoonScaleCount = 3;
inline constexpr const char* kSunMoonScaleNames[kSunMoonScaleCount] = {"北京时间", "真太阳时", "地方时"};

// The Sun's events as pairs: dawn or rise, then dusk or set.
inline constexpr const char* kSunMoonEventNames[8] = {"日出",       "日落",       "民用晨光始", "民用昏影终",
                                                      "航海晨光始", "航海昏影终", "天文晨光始", "天文昏影终"};

// What the text is made of.
struct SunMoonFacts {
  std::string placeName;
  float longitude = 120;  // degrees east
  float latitude = 30;    // degrees north
  DateTimeRec date;       // the civil date of the moment
  // hhmm in the chosen scale, -1 when the event does not happen that day, in
  // the order of astro::SunMoonIndex.
  int times[10] = {};
  double illumination = 0;  // the Moon's illuminated fraction, 0..1
  int scale = 0;            // 0..2, as kSunMoonScaleNames
};

// "经度" and "纬度" values: whole degrees and minutes to the nearest minute,
// "120:00", so that a place's D:M shows as its file writes it. A western or
// southern value keeps its sign in front ("-73:30"), the minutes never carry it.
std::string DegreesMinutes(float degrees);

// Share of the day in percent between a dawn and a dusk (hhmm), truncated; a
// dusk earlier on the clock than its dawn is taken on the next day. -1 when
// either time is missing, as such a pair has no share.
int DayShare(int dawn, int dusk);

// The whole text, lines ended by "\r\n". A pair with a missing time shows
// "：无，" for it, as the Moon's lines do, and no day share.
std::string SunMoonText(const SunMoonFacts& facts);

// The facts of the almanac's moment and place in a time scale (an index
// outside 0..2 counts as 0), and the text made of them.
SunMoonFacts SunMoonFactsOf(CKesus& almanac, int scale);
std::string SunMoonText(CKesus& almanac, int scale);

}  // namespace kesu::almanac
