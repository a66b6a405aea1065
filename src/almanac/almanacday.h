#pragma once
// The almanac day as one value: the request (MomentRequest), the settings the
// computation takes (DaySettings), everything the day page, kesu-cli day and
// the other readers show of one moment (AlmanacDay), the pure computation of it
// (ComputeAlmanacDay) and the painting of such a value on a day page (PaintDay).
// Nothing here reads a file while computing or painting: callers read set.ini
// (ReadDaySettings) and pass what it says.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "almanac/clocktime.h"
#include "almanac/pillars.h"
#include "astro/datetimerec.h"
#include "calendar/eventnotes.h"
#include "platform/daypage.h"

namespace kesu::almanac {

class AlmanacStrings;

// What the main window hands to ShowDay.
struct MomentRequest {
  DateTimeRec moment;         // civil date and time
  uint8_t leapMonth = 0;      // written by SetMoment: 1 when the lunar date is in a leap month
  uint8_t trueSolarTime = 0;  // 1: day/hour pillars and lunar date in true solar time
  float longitude = 120;      // degrees east
  float latitude = 30;        // degrees north
  std::string placeName;      // shown on the page; shorter than 104 GBK bytes
  // Empty: `moment` is Beijing time. Else `moment` is the clock time of this
  // IANA zone ("Asia/Shanghai", "America/New_York"), turned into Beijing time
  // through the zone's history before anything is computed.
  std::string clockZone;
  uint8_t clockFold = 0;  // a clock time that happened twice: ClockFold (0 refuses it)

  friend bool operator==(const MomentRequest&, const MomentRequest&) = default;
};

// How the day star of the nine stars is counted (iDayStar of set.ini, the
// settings window's "日九星计算").
enum class DayStarCount {
  Terms = 0,    // 节气起算: from the 中气 of the segment
  SanYuan = 1,  // 三元甲子: from the 甲子 day nearest the 中气
};

// The settings the day computation takes.
struct DaySettings {
  DayStarCount dayStar = DayStarCount::Terms;
};

// The settings as set.ini has them now (a value other than 1 counts as 节气起算).
// For callers: the computation itself never reads them.
DaySettings ReadDaySettings();

// Everything shown of one moment.
struct AlmanacDay {
  MomentRequest request;  // as asked, with leapMonth as found
  // false: message says why, and nothing below is set (CKesus::ShowDay on an
  // engine that showed a day before fills it from that day, as the page keeps it).
  bool valid = false;
  std::string message;

  DateTimeRec solarMoment;  // the moment in the time the day is reckoned in (true solar when asked)
  DateTimeRec clockMoment;  // the civil moment
  DateTimeRec lunarDate;    // astronomical year
  // The day the day pillar names: the solar date, from 23:00 the next one.
  DateTimeRec pillarDay;
  bool leapMonth = false;
  int lunarMonthLength = 0;  // 29 or 30
  int equationOfTime = 0;    // seconds applied in true solar time, else 0
  Pillars pillars;
  int weekday = 0;  // 0 Monday .. 6 Sunday, of the solar date

  // The header: "2025-1-29 星期三", "二〇二五年正月初一(小)", the place with its
  // longitude, and in true solar time the "(真)..." line (else empty).
  std::string dateLine;
  std::string lunarLine;
  std::string placeLine;
  std::string trueSolarLine;
  // In clock time: the reading and its conversion, and the chain of
  // corrections "钟表时间 ...（夏令时）→ 北京时间 ... → 真太阳时 ..." (else empty).
  ClockConversion clock;
  std::string correctionLine;

  // The right column (values without their labels).
  int mansionIndex = 0;  // 0 = 轸 .. 27 = 翼
  int officerIndex = 0;  // 0 = 闭, 1 = 建 .. 11 = 开
  std::string mansion;
  std::string officer;
  std::string soundElement;  // 纳音 of the day pillar
  std::string phenology;     // 物候
  std::string zodiac;        // 星座, without "座"

  // The bottom lines: the term line "今日..." and sunrise and sunset (hhmm in
  // the page's time, -1 when the Sun does not rise or set).
  std::string termLine;
  // The term of the line to the second, with what differs or is in doubt
  // (the picture's tooltip); and the day's notes shown under the picture's
  // lines: a term on the calendar of the time's day, a day in doubt.
  std::string termDetail;
  std::vector<std::string> dayNotes;
  TermEntry term;                         // the term of the line
  int termNumber = 0;                     // its number 0 (小寒) .. 23
  std::vector<calendar::DayNote> doubts;  // terms and new moons whose day may be this one
  int sunrise = -1;
  int sunset = -1;
  std::vector<std::string> festivals;

  // The texts of the day page, by DayTarget, the hint of stxtjin, and the hour
  // table, rows 1..12 (子..亥) by columns 0..4.
  std::array<std::string, platform::kDayTargetCount> texts;
  std::string jinHint;
  std::array<std::array<std::string, platform::kHourColumns>, platform::kHourRows> hourCells;

  const std::string& Text(platform::DayTarget t) const { return texts[static_cast<size_t>(t)]; }
  const std::string& HourCell(int row, int column) const {
    return hourCells[static_cast<size_t>(row - 1)][static_cast<size_t>(column)];
  }
  // The year whose 立春 opened the year pillar, astronomically (0 is 1 BC) and
  // historically (no year 0).
  int AstronomicalPillarYear() const { return pillars.pillarYear; }
  int HistoricalPillarYear() const;
  // The year of the solar date and of the lunar date, historically.
  int HistoricalSolarYear() const;
  int HistoricalLunarYear() const;

  friend bool operator==(const AlmanacDay&, const AlmanacDay&) = default;
};

// The day of a request: a pure function of its arguments (the built-in string
// table when `strings` is null). An impossible date or a year outside
// -4712..9999 gives a value that is not valid.
AlmanacDay ComputeAlmanacDay(const MomentRequest& request, const DaySettings& settings,
                             const AlmanacStrings* strings = nullptr);

// Clears the view's page and sets its face for a page whose controls use
// `fontSize`; returns the page's text size for PaintDay.
int PreparePage(platform::DayPageView& view, int fontSize);

// Paints the day leaf on the view's page and writes every text of the day
// into the view; `fontSize` is the page's text size.
void PaintDay(const AlmanacDay& day, platform::DayPageView& view, int fontSize);

}  // namespace kesu::almanac
