// The almanac moment: checking and setting the moment, true solar time, the
// lunar date and the four pillars, the sun and moon times, and the page set-up.
#include "almanac/kesus.h"

#include "almanac/names.h"
#include "almanac/pillars.h"
#include "almanac/strings.h"
#include "astro/constants.h"
#include "astro/eph.h"
#include "astro/timescale.h"
#include "calendar/names.h"
#include "platform/settings.h"

namespace kesu::almanac {

CKesus::CKesus() : view_(nullptr), strings_(nullptr) {}

CKesus::CKesus(platform::DayPageView& view) : view_(&view), strings_(nullptr) {}

void CKesus::SetStrings(const AlmanacStrings* strings) { strings_ = strings; }

std::string CKesus::Entry(int key) const {
  const AlmanacStrings& s = strings_ != nullptr ? *strings_ : AlmanacStrings::Builtin();
  return s.Get(key);
}

double CKesus::DayAt1201(const DateTimeRec& d) {
  return calendar.DateToJulian(DateTimeRec{d.year, d.month, d.day, 12, 1});
}

void CKesus::PreparePage(int size) { fontSize = view_ != nullptr ? almanac::PreparePage(*view_, size) : size + 1; }

bool CKesus::CheckDate(const DateTimeRec& d) { return calendar.IsValidSolarDate(d); }

bool CKesus::SetRequest(const MomentRequest& r) {
  request = r;
  if (!SetMoment()) return false;
  ComputePillars();
  return true;
}

bool CKesus::SetMoment() {
  message.clear();
  if (!calendar.IsValidSolarDate(request.moment)) {
    message = "不存在这个日期";
    return false;
  }
  clockConversion = {};
  DateTimeRec beijing = request.moment;
  if (!request.clockZone.empty()) {
    clockConversion = ConvertClockTime(request.clockZone, request.moment, request.longitude,
                                       static_cast<ClockFold>(request.clockFold));
    if (!clockConversion.valid) {
      message = clockConversion.message;
      return false;
    }
    beijing = clockConversion.beijing;
  }
  solarMoment = beijing;
  clockMoment = beijing;
  clockJulianDay = calendar.DateToJulian(clockMoment);
  if (request.trueSolarTime != 0) {
    equationOfTime = static_cast<int16_t>(calendar.TrueSolarTime(request.longitude, solarMoment, ClockMode::TrueSolar));
  }
  // The lunar day, like the day pillar, changes at 23:00.
  DateTimeRec d = solarMoment;
  if (d.hour == 23) calendar.NextDay(d);
  pillarDay = d;
  if (d.year < -4712 || d.year > 9999) {
    message = "时间越界，年份在 -4713 - 9999年之间!";
    return false;
  }
  int length = 0;
  request.leapMonth = calendar.SolarToLunar(d, lunarDate, &length) ? 1 : 0;
  lunarMonthLength = static_cast<int16_t>(length);
  hasMoment_ = true;
  return true;
}

void CKesus::ComputePillars() {
  const Pillars p = PillarsAt(calendar, clockMoment, solarMoment);
  pillars_ = p;
  yearPillar = static_cast<int16_t>(p.year);
  monthPillar = static_cast<int16_t>(p.month);
  dayPillar = static_cast<int16_t>(p.day);
  hourPillar = static_cast<int16_t>(p.hour);
  ganZhiYear = static_cast<int16_t>(p.pillarYear);
  DateTimeRec open, mid, close;
  calendar.JieSpan(clockMoment, open, mid, close);
  midTermJulianDay = calendar.DateToJulian(mid);
}

int CKesus::HistoricalPillarYear() const { return calendar::HistoricalYear(ganZhiYear); }

std::array<int, 10> CKesus::SunMoonTimesAt(ClockMode mode) {
  std::array<int, 10> out;
  const astro::SunMoonTimes t = sunMoon.Compute(clockMoment, request.longitude, request.latitude);
  for (int i = 0; i < 10; ++i) {
    if (!t.Happens(i)) {
      out[i] = -1;
      continue;
    }
    DateTimeRec r;
    calendar.JulianToDate(t.t[i], r);
    calendar.TrueSolarTime(request.longitude, r, mode);
    out[i] = r.hour * 100 + r.minute;
  }
  return out;
}

double CKesus::MoonIlluminationAt() {
  double t = clockJulianDay - astro::J2000 - astro::BEIJING_OFFSET;
  t += astro::DeltaTDays(t);
  return astro::MoonIllumination(t / 36525);
}

int CKesus::HuangdiYear(int h) {
  if (h < -2697) return 0;
  return h + 2697 + (h < 0 ? 1 : 0);
}

}  // namespace kesu::almanac
