#pragma once
// MYiDateEx: the calendar date object. Solar dates and Julian days, validity,
// weekday, the sexagenary day count, Chinese numerals, lunar years and dates,
// solar terms and true solar time. Every operation overwrites the object's
// working state (clock, lunar-year tables), so one object serves one caller.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/datetimerec.h"
#include "astro/terms.h"
#include "astro/timescale.h"
#include "calendar/eventday.h"

namespace kesu {

// The time a clock reading is given in: civil time (UTC+8), true solar time or
// local mean time at a longitude. The numbers are those of the settings and of
// kesu-cli sunmoon --mode.
enum class ClockMode { Civil = 0, TrueSolar = 1, LocalMean = 2 };

// A solar term's instant (civil, to the minute as CivilMinute shows it) and a
// number: the term number 0 (小寒) .. 23 (冬至), or a solar month number 1..12;
// with the day the almanac gives it and how that day was found.
struct TermEntry {
  DateTimeRec date;
  int16_t number = 0;
  EventDay event;

  friend bool operator==(const TermEntry&, const TermEntry&) = default;
};
// Lists of terms end with a row whose year is this.
inline constexpr int16_t kTermListEnd = -5000;

class MYiDateEx {
 public:
  MYiDateEx();

  // --- solar dates -------------------------------------------------------
  // Civil Julian day of the record, one second past the given minute.
  double DateToJulian(const DateTimeRec& rec);
  // The record of a civil Julian day, rounded to the minute.
  DateTimeRec& JulianToDate(double jd, DateTimeRec& out);
  // True when that day exists in that month (1582-10-05..14 do not).
  bool IsValidSolarDate(const DateTimeRec& rec);
  // How many days the month of the record has (October 1582: 21).
  int DaysInMonth(const DateTimeRec& rec);
  // The same moment one day later; hour and minute are kept.
  void NextDay(DateTimeRec& rec);
  // 0 = Sunday .. 6 = Saturday.
  int WeekDay(const DateTimeRec& rec);
  // Sexagenary number of the civil day: 1 = 甲子 .. 59 = 壬戌, 0 = 癸亥.
  int DayGanZhi(const DateTimeRec& rec);
  // The sexagenary number with stem s and branch b (of the same parity).
  int16_t CombineGanZhi(int16_t s, int16_t b) const;
  // 2025 -> 二○二五, 21 -> 廿一, -120 -> 前一二○.
  std::string ChineseNumeral(int16_t n) const;

  // --- terms and new moons ----------------------------------------------
  // Day number on which the calendar places the event nearest day count d.
  int TermOrNewMoonDay(double d, astro::EventKind kind) const;
  // The term of angle n (degrees from the spring equinox, counted on from
  // year Y's as TermOfMonth counts them) as the almanac dates it. From 1645 to
  // 1960 its day is the calendar of the time's (the history data), as the
  // lunar months and TermOrNewMoonDay have it; else the computed instant's.
  EventDay TermDay(int year, int n) const;
  // The term that the calendar puts nearest day count d, dated the same way.
  EventDay TermDayNear(double d) const;
  // The new moon that the calendar puts nearest day count d, dated the same way:
  // the calendar of the time's day before 1960, the computed one after.
  EventDay NewMoonDay(double d) const;

  // --- lunar calendar ------------------------------------------------------
  // Fills the lunar-year tables for the year that holds day number d.
  void BuildLunarYear(int d);
  // Lunar date of a solar date (the time of day is copied, not used); returns
  // true for a leap month. monthLengthOut, when given, receives the month's length.
  bool SolarToLunar(const DateTimeRec& solar, DateTimeRec& lunar, int* monthLengthOut = nullptr);
  // Solar date of a lunar date; false with the message in `message` when the
  // lunar date does not exist.
  bool LunarToSolar(const DateTimeRec& lunar, DateTimeRec& solar, bool leap, std::string& message);
  // Instant of the 节 (isJie) or principal term of Gregorian month M of year Y.
  DateTimeRec TermOfMonth(int y, int m, bool isJie);
  // Month branch number (1 = 子 .. 11 = 戌, 0 = 亥) of the solar month holding
  // the moment, with its opening 节, principal term and closing 节; when asked,
  // also its SolarYearOf.
  int JieSpan(const DateTimeRec& moment, DateTimeRec& open, DateTimeRec& middle, DateTimeRec& close,
              int* solarYear = nullptr);
  // The 节 or principal term of the solar month `offset` months from the
  // moment's, numbered with its solar month (1..12).
  TermEntry TermNear(const DateTimeRec& moment, bool isJie, int offset);
  // Solar month 1..12 (1 = 小寒 to 立春 .. 12 = 大雪 to 小寒).
  int SolarMonthOf(const DateTimeRec& moment);
  // The year whose 立春 opened the solar year holding the moment. It is decided
  // by the same comparison with the exact term instant as JieSpan's month, so
  // year and month change together.
  int SolarYearOf(const DateTimeRec& moment);
  // The terms whose civil date falls in year Y in time order, then the end row.
  std::vector<TermEntry> YearTerms(int y);
  // Equation of time in seconds for a civil moment.
  double EquationOfTime(const DateTimeRec& rec);
  // Shifts a civil moment to true solar time or local mean time at a
  // longitude in degrees east; returns the equation of time applied, in whole
  // seconds (0 in local mean time). Civil time leaves the moment as it is.
  int TrueSolarTime(float longitude, DateTimeRec& rec, ClockMode mode);

  // Turns the shared cache of lunar-year tables off for this object (for
  // checking that cached and computed tables agree).
  void SetUseYearCache(bool on) { useYearCache_ = on; }

  const std::string& NewMoonCorrections() const { return newMoonCorrections; }
  const std::string& TermCorrections() const { return termCorrections; }

 private:
  // The expanded day corrections of the historical calendar.
  std::string newMoonCorrections;
  std::string termCorrections;

 public:
  // --- lunar-year tables, filled by BuildLunarYear -----------------------
  int32_t leapIndex = 0;     // 1..13, 0 when the year has no leap month
  int monthNumber[14] = {};  // month number of each month of the table
  int termDay[27] = {};      // 25 terms from a winter solstice, then the two before it
  int newMoonDay[15] = {};   // the new moons that bound the 14 months
  int monthLength[14] = {};
  astro::CalendarTime clock;  // working record of every conversion
  int32_t dayNumber = 0;      // day number of the last date converted

 private:
  void ComputeLunarYear(double solsticeDayCount);
  // The months of the civil years yy-1..yy+1 the ancient way; onlyRuled
  // leaves the months before the first ruled year as they are.
  void NumberMonthsAncient(int yy, bool onlyRuled);
  void LunarDateOfDay(int d, DateTimeRec& lunar, bool& leap, int* monthLengthOut) const;
  double TermInstant(int year, int n);      // civil Julian day of term angle n (degrees)
  EventDay TermDayOfAngle(double w) const;  // accumulated apparent longitude w (radians)
  int JieAngle(const DateTimeRec& moment);  // term angle of the opening 节
  static int SolarYearOfAngle(const DateTimeRec& moment, int jieAngle);

  bool useYearCache_ = true;
  int64_t lastYearKey_ = INT64_MIN;  // solstice key of the tables held now
};

}  // namespace kesu
