#include "calendar/yidateex.h"

#include "astro/civilminute.h"
#include "astro/constants.h"
#include "calendar/corrections.h"

namespace kesu {

using astro::FloorInt;

namespace {
// Remainder in [0, m), also for the negative Julian days before -4712.
int PositiveMod(int a, int m) { return ((a % m) + m) % m; }
}  // namespace

MYiDateEx::MYiDateEx()
    : newMoonCorrections(calendar::ExpandedNewMoonCorrections()),
      termCorrections(calendar::ExpandedTermCorrections()) {}

double MYiDateEx::DateToJulian(const DateTimeRec& rec) {
  clock.year = rec.year;
  clock.month = rec.month;
  clock.day = rec.day;
  clock.hour = rec.hour;
  clock.minute = rec.minute;
  clock.second = 1;
  return clock.ToJulian();
}

DateTimeRec& MYiDateEx::JulianToDate(double jd, DateTimeRec& out) {
  out = astro::CivilMinute(jd);
  return out;
}

bool MYiDateEx::IsValidSolarDate(const DateTimeRec& rec) {
  int d = rec.day;
  if (rec.year == 1582 && rec.month == 10) {
    if (d >= 5 && d <= 14) return false;  // dropped by the Gregorian reform
    if (d >= 15) d -= 10;
  }
  return DaysInMonth(rec) >= d;
}

int MYiDateEx::DaysInMonth(const DateTimeRec& rec) {
  DateTimeRec first{rec.year, rec.month, 1, 12, 1};
  DateTimeRec next = first;
  if (rec.month == 12) {
    next.year = static_cast<int16_t>(rec.year + 1);
    next.month = 1;
  } else {
    next.month = static_cast<int16_t>(rec.month + 1);
  }
  return FloorInt(DateToJulian(next) - DateToJulian(first));
}

void MYiDateEx::NextDay(DateTimeRec& rec) {
  const int16_t h = rec.hour, m = rec.minute;
  JulianToDate(DateToJulian(rec) + 1, rec);
  rec.hour = h;
  rec.minute = m;
}

int MYiDateEx::WeekDay(const DateTimeRec& rec) {
  const DateTimeRec noon{rec.year, rec.month, rec.day, 12, 0};
  return PositiveMod(FloorInt(DateToJulian(noon)) + 1, 7);
}

int MYiDateEx::DayGanZhi(const DateTimeRec& rec) {
  const DateTimeRec noon{rec.year, rec.month, rec.day, 12, 0};
  return PositiveMod(FloorInt(DateToJulian(noon)) + 50, 60);
}

int16_t MYiDateEx::CombineGanZhi(int16_t s, int16_t b) const {
  int16_t c = static_cast<int16_t>(s - b);
  if (c < 0) c = static_cast<int16_t>(c + 12);
  return static_cast<int16_t>(s + 10 * (c / 2));
}

std::string MYiDateEx::ChineseNumeral(int16_t value) const {
  static const char* const kDigits[10] = {"○", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  int n = value;
  if (n >= 1 && n <= 9) return kDigits[n];
  if (n >= 11 && n <= 19) return std::string("十") + kDigits[n % 10];
  if (n >= 21 && n <= 29) return std::string("廿") + kDigits[n % 10];
  if (n == 10) return "十";
  if (n == 20) return "二十";
  if (n == 30) return "三十";
  std::string s;
  if (n < 0) {
    s = "前";
    n = -n;
  }
  int place = 1000;
  if (n >= 1 && n <= 9) {
    place = 1;
  } else if (n >= 10 && n <= 99) {
    place = 10;
  } else if (n >= 100 && n <= 999) {
    place = 100;
  }
  for (; place >= 1; place /= 10) {
    const int digit = n / place;
    s += kDigits[digit % 10];
    n -= digit * place;
  }
  return s;
}

int MYiDateEx::TermOrNewMoonDay(double d, astro::EventKind kind) const {
  return astro::TermOrNewMoonDayWith(d, kind, kind == astro::EventKind::kTerm ? termCorrections : newMoonCorrections);
}

}  // namespace kesu
