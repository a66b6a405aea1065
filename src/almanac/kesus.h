#pragma once
// CKesus: the almanac of one moment. Given a civil moment, a place and the
// true-solar switch, it computes the solar and lunar dates and the four pillars,
// and from these every fact the day page shows; ShowDay paints the page and
// writes the day texts into the view.
#include <cstdint>
#include <string>

#include "astro/calsunmoon.h"
#include "astro/datetimerec.h"
#include "calendar/yidateex.h"
#include "platform/daypage.h"

namespace kesu::almanac {

class AlmanacStrings;

// What the main window hands to ShowDay.
struct MomentRequest {
  DateTimeRec moment;       // civil date and time
  uint8_t leapMonth = 0;    // written by SetMoment: 1 when the lunar date is in a leap month
  uint8_t trueSolarTime = 0;  // 1: day/hour pillars and lunar date in true solar time
  float longitude = 120;    // degrees east
  float latitude = 30;      // degrees north
  std::string placeName;    // shown on the page; shorter than 104 GBK bytes
};

class CKesus {
 public:
  // The view supplies the page canvas and the text targets; not owned.
  explicit CKesus(platform::DayPageView& view);

  // Uses another string table (tests); the built-in one by default. Not owned.
  void SetStrings(const AlmanacStrings* strings);

  // --- the moment (setup, pillars, getters) ---------------------------------
  void PreparePage(int fontSize);
  int ReadStartDateSetting() const;
  int ReadDayStarSetting() const;
  bool CheckDate(const DateTimeRec& d);
  void ShowDay(const MomentRequest& r);
  bool SetMoment();
  void ComputePillars();

  void GetPillars(int16_t& year, int16_t& month, int16_t& day, int16_t& hour) const;
  int16_t GetLunarMonth() const { return lunarDate.month; }
  void GetClockMoment(DateTimeRec& out) const { out = clockMoment; }
  int16_t GetSolarHour() const { return solarMoment.hour; }
  int16_t GetGanZhiYear() const { return ganZhiYear; }
  void GetRequest(MomentRequest& out) const { out = request; }
  const std::string& Message() const { return message; }

  // hhmm of the ten sun and moon events, -1 when absent; mode 0 civil time,
  // 1 true solar time, 2 local mean time at the request's longitude.
  void SunMoonTimesAt(int mode, int out[10]);
  double MoonIlluminationAt();
  // Yellow Emperor year of a historical year (no year 0); 0 when none.
  static int HuangdiYear(int historicalYear);

  // --- day gods, officers and mansions -------------------------------------
  std::string DayOfficer();      // sets officerIndex
  std::string NineStars();       // "　" + four "%s　　" star names
  int DayStar(int mode, int& step);
  std::string DayGodsText();     // five god directions of the day
  int MansionIndex();            // 0 = 轸 .. 27 = 翼
  std::string HumanSpirit();     // "足大指-足  -..." four parts joined by "-"
  std::string FetusGod() const;
  std::string JinFuJing(bool& good) const;
  std::string ZhugeWuhou(bool& good) const;
  std::string SanYuanText();     // e.g. 下元离运
  std::string PhenologyText();   // the pentad of the day
  std::string ZodiacSign() const;
  std::string DreamOfDay();
  // The term line "今日..."; sets the three festival flags below.
  std::string TermLine();
  bool todayQingming = false;
  bool todayDongzhi = false;
  bool todayChuxi = false;
  // 日得辛, 龙治水, 牛耕地, 屠共猪, 人分饼 counts of the lunar new year.
  void NewYearCounts(int out[5]);

  // --- year and month spirits ------------------------------------------------
  std::string YearMonthSpirits();
  // The 伏 of the day: period 0 初伏, 1 中伏, 2 末伏, -1 none; day counts from 1.
  struct DogDay {
    int period = -1;
    int day = 0;
  };
  DogDay DogDays();
  int NineNines();
  std::string YearPillarChart();
  std::string TaisuiPressure(int dayPillarArg);
  std::string TaisuiName() const;

  // --- festivals -------------------------------------------------------------
  std::string FestivalText(int solarMonth, int solarDay, int lunarMonth, int lunarDay);

  // --- hours, meridian flow, age table, deity birthdays ---------------------
  // Cell text of the hour table, row 1..12 (子..亥), column 0..4.
  std::string HourCell(int row, int column);
  void FillHourTable();
  std::string MeridianFlow();
  std::string AgeTable();
  std::string DeityBirthdays(int lunarMonth, int lunarDay) const;

  // --- members, in the order the calendar's other parts know them ----------
  MYiDateEx calendar;
  astro::MCalSunMoon sunMoon;
  MomentRequest request;
  DateTimeRec solarMoment;
  DateTimeRec clockMoment;
  DateTimeRec lunarDate;
  // The day the day pillar names: the solar date, from 23:00 the next one.
  // Every fact of the day (officer, day table, mansion, pentad, dream, 伏, 九)
  // is reckoned on it; the solar date and the term line stay on the civil day.
  DateTimeRec pillarDay;
  int16_t yearPillar = 0;
  int16_t monthPillar = 0;
  int16_t dayPillar = 0;
  int16_t hourPillar = 0;
  int16_t officerIndex = 0;
  double clockJulianDay = 0;
  double midTermJulianDay = 0;
  int16_t lunarMonthLength = 0;
  int16_t equationOfTime = 0;
  int16_t ganZhiYear = 0;
  int32_t fontSize = 10;

 private:
  std::string Entry(int key) const;
  // Julian day of a date's 12:01 (the comparisons of whole days use it).
  double DayAt1201(const DateTimeRec& d);
  // Draws the day leaf and fills every target (the body of ShowDay).
  void PaintHeader(const std::string& lunarText);
  void PaintPage();
  void WriteTexts();

  platform::DayPageView& view_;
  const AlmanacStrings* strings_;
  std::string message;
};

}  // namespace kesu::almanac
