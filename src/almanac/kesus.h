#pragma once
// CKesus: the almanac engine of one moment. Given a request (civil moment,
// place, true-solar switch) it computes the solar and lunar dates and the four
// pillars, and from these every fact the day page shows; DayValue gathers them
// into an AlmanacDay. With a view, ShowDay paints that value on the page and
// writes the day texts (PaintDay); without one it only computes.
#include <array>
#include <cstdint>
#include <string>

#include "almanac/almanacday.h"
#include "almanac/pillars.h"
#include "astro/calsunmoon.h"
#include "astro/datetimerec.h"
#include "calendar/yidateex.h"
#include "platform/daypage.h"

namespace kesu::almanac {

class AlmanacStrings;

class CKesus {
 public:
  // Computes only (kesu-cli, the search, the sun and moon text).
  CKesus();
  // The view supplies the page canvas and the text targets; not owned.
  explicit CKesus(platform::DayPageView& view);

  // Uses another string table (tests); the built-in one by default. Not owned.
  void SetStrings(const AlmanacStrings* strings);

  // --- the moment (setup, pillars, getters) ---------------------------------
  void PreparePage(int fontSize);  // needs the view
  bool CheckDate(const DateTimeRec& d);
  // The day of a request with the settings given; sets the moment as SetMoment
  // and ComputePillars do, so the getters below read it afterwards.
  AlmanacDay DayValue(const MomentRequest& r, const DaySettings& settings);
  // DayValue, painted on the view when there is one; Day() keeps the value.
  void ShowDay(const MomentRequest& r, const DaySettings& settings);
  const AlmanacDay& Day() const { return day_; }
  // Takes a request's moment and its pillars, for the getters and the facts
  // below: false (and Message says why) for a date that does not exist or a
  // year outside -4712..9999. The one way in for callers without a page.
  bool SetRequest(const MomentRequest& r);
  // Its two steps, in this order: the moment of `request`, then its pillars.
  bool SetMoment();
  void ComputePillars();

  Pillars GetPillars() const { return pillars_; }
  int16_t GetLunarMonth() const { return lunarDate.month; }
  DateTimeRec GetClockMoment() const { return clockMoment; }
  int16_t GetSolarHour() const { return solarMoment.hour; }
  // The year whose 立春 opened the year pillar: astronomically (0 is 1 BC) and
  // historically (no year 0).
  int AstronomicalPillarYear() const { return ganZhiYear; }
  int HistoricalPillarYear() const;
  const MomentRequest& GetRequest() const { return request; }
  const std::string& Message() const { return message; }

  // hhmm of the ten sun and moon events in the clock's time at the request's
  // longitude, -1 when absent.
  std::array<int, 10> SunMoonTimesAt(ClockMode mode);
  double MoonIlluminationAt();
  // Yellow Emperor year of a historical year (no year 0); 0 when none.
  static int HuangdiYear(int historicalYear);

  // --- day gods, officers and mansions -------------------------------------
  int OfficerIndex() const;  // 0 = 闭, 1 = 建 .. 11 = 开
  std::string DayOfficer() const;
  std::string NineStars(DayStarCount dayStar);  // "　" + four "%s　　" star names
  // The day star (0..8) and the direction it steps in (+1 or -1).
  struct DayStarStep {
    int star = 0;
    int step = 0;
  };
  DayStarStep DayStar(DayStarCount count);
  std::string DayGodsText();  // five god directions of the day
  int MansionIndex();         // 0 = 轸 .. 27 = 翼
  std::string HumanSpirit();  // "足大指-足  -..." four parts joined by "-"
  std::string FetusGod() const;
  // The day's name in 金符经 and in 诸葛武侯's count, and whether it is good.
  struct Judgment {
    const char* name = "";
    bool good = false;
  };
  Judgment JinFuJing() const;
  Judgment ZhugeWuhou() const;
  std::string SanYuanText();    // e.g. 下元离运
  std::string PhenologyText();  // the pentad of the day
  std::string ZodiacSign() const;
  std::string DreamOfDay();
  // The term line "今日..." and the three festivals the terms and the lunar
  // month bring that day.
  struct TermDay {
    std::string line;
    TermEntry term;  // the term the line names
    int index = 0;   // its term number 0 (小寒) .. 23
    bool qingming = false;
    bool dongzhi = false;
    bool chuxi = false;
  };
  TermDay TermLine();
  // 日得辛, 龙治水, 牛耕地, 屠共猪, 人分饼 counts of the lunar new year.
  std::array<int, 5> NewYearCounts();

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
  // Every cell, rows 1..12 as indices 0..11.
  std::array<std::array<std::string, platform::kHourColumns>, platform::kHourRows> HourCells();
  std::string MeridianFlow();
  std::string AgeTable();
  std::string DeityBirthdays(int lunarMonth, int lunarDay) const;

  // --- members, in the order the calendar's other parts know them ----------
  MYiDateEx calendar;
  astro::MCalSunMoon sunMoon;
  MomentRequest request;
  DateTimeRec solarMoment;
  DateTimeRec clockMoment;
  ClockConversion clockConversion;  // of a request in clock time
  DateTimeRec lunarDate;
  // The day the day pillar names: the solar date, from 23:00 the next one.
  // Every fact of the day (officer, day table, mansion, pentad, dream, 伏, 九)
  // is reckoned on it; the solar date and the term line stay on the civil day.
  DateTimeRec pillarDay;
  int16_t yearPillar = 0;
  int16_t monthPillar = 0;
  int16_t dayPillar = 0;
  int16_t hourPillar = 0;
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

  platform::DayPageView* view_;  // null: computing only
  const AlmanacStrings* strings_;
  std::string message;
  Pillars pillars_;
  bool hasMoment_ = false;  // a moment was set once
  AlmanacDay day_;
};

}  // namespace kesu::almanac
