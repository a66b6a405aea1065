#include "almanac/sunmoontext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "almanac/kesus.h"
#include "calendar/names.h"

namespace kesu::almanac {

namespace {

constexpr int kMinutesPerDay = 1440;
const char* const kRule = "-------------------------------------\r\n";

std::string Format(const char* format, auto... args) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

int Minutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

// "日出 5:03，" or, when the event does not happen, "日出：无，".
std::string EventText(const char* name, int hhmm) {
  if (hhmm < 0) return Format("%s：无，", name);
  return Format("%s %d:%02d，", name, hhmm / 100, hhmm % 100);
}

}  // namespace

std::string DegreesMinutes(float degrees) {
  if (degrees < 0) return "-" + DegreesMinutes(-degrees);
  // To the nearest minute: a place's D:M, once a float, lies a few
  // millionths of a degree off, on either side (119:19 is 119.316666...).
  const long minutes = std::lround(static_cast<double>(degrees) * 60);
  return Format("%ld:%02ld", minutes / 60, minutes % 60);
}

int DayShare(int dawn, int dusk) {
  if (dawn < 0 || dusk < 0) return -1;
  int span = Minutes(dusk) - Minutes(dawn);
  if (span < 0) span += kMinutesPerDay;
  // Single precision, as the almanac has always computed it.
  const float share = static_cast<float>(span) * 100.0f / static_cast<float>(kMinutesPerDay);
  return static_cast<int>(share);
}

std::string SunMoonText(const SunMoonFacts& f) {
  const int scale = f.scale >= 0 && f.scale < kSunMoonScaleCount ? f.scale : 0;
  std::string s = f.placeName + "，";
  s += "经度" + DegreesMinutes(f.longitude) + "，";
  s += "纬度" + DegreesMinutes(f.latitude) + "。\r\n";
  // The year as a person reads it: 1 BC is -1, not 0.
  s += Format("%d-%d-%d日月出没：\r\n", calendar::HistoricalYear(f.date.year), f.date.month, f.date.day);
  s += kRule;
  for (int pair = 0; pair < 4; ++pair) {
    const int dawn = f.times[2 * pair];
    const int dusk = f.times[2 * pair + 1];
    s += EventText(kSunMoonEventNames[2 * pair], dawn);
    s += EventText(kSunMoonEventNames[2 * pair + 1], dusk);
    if (const int share = DayShare(dawn, dusk); share >= 0) s += Format("(昼%d％-夜%d％)", share, 100 - share);
    s += "\r\n\r\n";
  }
  s += EventText("月出", f.times[8]);
  s += EventText("月落", f.times[9]);
  s += Format("月面照亮 %0.1f％\r\n", 100 * f.illumination);
  s += kRule;
  s += Format("提示：以上显示的是%s。\r\n", kSunMoonScaleNames[scale]);
  return s;
}

SunMoonFacts SunMoonFactsOf(CKesus& almanac, int scale) {
  SunMoonFacts f;
  f.scale = scale >= 0 && scale < kSunMoonScaleCount ? scale : 0;
  const std::array<int, 10> times = almanac.SunMoonTimesAt(static_cast<ClockMode>(f.scale));
  std::copy(times.begin(), times.end(), f.times);
  const MomentRequest& request = almanac.GetRequest();
  f.placeName = request.placeName;
  f.longitude = request.longitude;
  f.latitude = request.latitude;
  f.date = almanac.GetClockMoment();
  f.illumination = almanac.MoonIlluminationAt();
  return f;
}

std::string SunMoonText(CKesus& almanac, int scale) { return SunMoonText(SunMoonFactsOf(almanac, scale)); }

}  // namespace kesu::almanac
