// The almanac moment: checking and setting the moment, true solar time, the
// lunar date and the four pillars, and the getters the windows read.
#include "almanac/kesus.h"

#include "almanac/names.h"
#include "almanac/pillars.h"
#include "almanac/strings.h"
#include "astro/constants.h"
#include "astro/eph.h"
#include "astro/timescale.h"
#include "platform/settings.h"

namespace kesu::almanac {

CKesus::CKesus(platform::DayPageView& view) : view_(view), strings_(nullptr) {}

void CKesus::SetStrings(const AlmanacStrings* strings) { strings_ = strings; }

std::string CKesus::Entry(int key) const {
  const AlmanacStrings& s = strings_ != nullptr ? *strings_ : AlmanacStrings::Builtin();
  return s.Get(key);
}

double CKesus::DayAt1201(const DateTimeRec& d) {
  return calendar.DateToJulian(DateTimeRec{d.year, d.month, d.day, 12, 1});
}

void CKesus::PreparePage(int size) {
  platform::Canvas& page = view_.Page();
  page.Clear();
  page.SetFontName("宋体");
  fontSize = size + 1;
}

int CKesus::ReadStartDateSetting() const { return platform::ReadSetInt("iStartDate"); }

int CKesus::ReadDayStarSetting() const { return platform::ReadSetInt("iDayStar"); }

bool CKesus::CheckDate(const DateTimeRec& d) { return calendar.IsValidSolarDate(d); }

bool CKesus::SetMoment() {
  message.clear();
  if (!calendar.IsValidSolarDate(request.moment)) {
    message = "不存在这个日期";
    return false;
  }
  solarMoment = request.moment;
  clockMoment = request.moment;
  clockJulianDay = calendar.DateToJulian(clockMoment);
  if (request.trueSolarTime != 0) {
    equationOfTime =
        static_cast<int16_t>(calendar.TrueSolarTime(request.longitude, solarMoment, ClockMode::TrueSolar));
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
  return true;
}

void CKesus::ComputePillars() {
  const Pillars p = PillarsAt(calendar, clockMoment, solarMoment);
  yearPillar = static_cast<int16_t>(p.year);
  monthPillar = static_cast<int16_t>(p.month);
  dayPillar = static_cast<int16_t>(p.day);
  hourPillar = static_cast<int16_t>(p.hour);
  ganZhiYear = static_cast<int16_t>(p.pillarYear);
  DateTimeRec open, mid, close;
  calendar.JieSpan(clockMoment, open, mid, close);
  midTermJulianDay = calendar.DateToJulian(mid);
}

void CKesus::GetPillars(int16_t& year, int16_t& month, int16_t& day, int16_t& hour) const {
  year = yearPillar;
  month = monthPillar;
  day = dayPillar;
  hour = hourPillar;
}

void CKesus::SunMoonTimesAt(int mode, int out[10]) {
  const astro::SunMoonTimes t = sunMoon.Compute(clockMoment, request.longitude, request.latitude);
  for (int i = 0; i < 10; ++i) {
    if (!t.Happens(i)) {
      out[i] = -1;
      continue;
    }
    DateTimeRec r;
    calendar.JulianToDate(t.t[i], r);
    calendar.TrueSolarTime(request.longitude, r, static_cast<ClockMode>(mode));
    out[i] = r.hour * 100 + r.minute;
  }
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
