#pragma once
// MSearchDay: the stars that rule a day and the activities that suit it (宜) or
// not (忌), read from the day table by solar month and day pillar; and the search
// of one lunar year for the days that suit chosen activities for a person. It
// works out its own month and day pillars with its own calendar object.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/datetimerec.h"
#include "calendar/yidateex.h"

namespace kesu::almanac {
class AlmanacStrings;
}

namespace kesu::search {

// What the day page hands to DescribeDay.
struct DayRequest {
  uint8_t lunarInput = 0;  // 1: year, month and day are a lunar date
  uint8_t leapMonth = 0;   // with lunarInput: the lunar month is a leap month
  int16_t year = 0;        // astronomical
  int16_t month = 0;
  int16_t day = 0;
  int16_t hour = 0;
  int16_t minute = 0;
};

// The request for a solar (civil) moment.
DayRequest SolarDayRequest(const DateTimeRec& moment);

// What the search window hands to SearchYear.
struct SearchRequest {
  int16_t year = 0;    // the lunar year, 1900..2200 (checked by the caller)
  int16_t person = 0;  // an age 1..100 or a birth year 1900..2300
  // Activity names, each followed by one space. The record holds 49 GBK bytes;
  // a longer text is cut there.
  std::string activities;
};
inline constexpr int kActivityTextMaxBytes = 49;

// The checks of a year search's input and their words, the search window's and
// kesu-cli's alike.
inline constexpr const char* kSearchYearMessage = "年份在1900-2200年之间！";
constexpr bool IsSearchYear(long year) { return year >= 1900 && year <= 2200; }
inline constexpr const char* kPersonMessage = "正确输入格式：年龄在1-100岁，出生年在1900-2300年之间！";
constexpr bool IsAge(long person) { return person >= 1 && person <= 100; }
constexpr bool IsBirthYear(long person) { return person >= 1900 && person <= 2300; }

// The day table: entry 2940 + 60·m1 + d0, m1 = 1 (寅) .. 12 (丑),
// d0 = 0 (甲子) .. 59 (癸亥), so the table spans keys 3000..3719.
inline constexpr int kDayTableBase = 2940;

// A stretch of the result text shown in bold: byte offset and length in the
// UTF-8 text (a window turns them into its own character positions).
struct TextRange {
  size_t start = 0;
  size_t length = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Where a year search shows its result: the whole text at once ("\r\n" line
// ends), with the month headings to show in bold, in text order: each "★" +
// month name + "月" up to the next space, so its stem and branch too.
class SearchOutput {
 public:
  virtual ~SearchOutput() = default;
  virtual void Show(const std::string& text, const std::vector<TextRange>& bold) = 0;
};

// The progress bar beside it. The search sets the range 1..360 and the position
// 0, steps once per day and ends at 360. A bar shows positions outside its range
// clamped: 0 as the minimum, and a long year (up to 385 days) stays at 360.
class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  virtual void SetRange(int minimum, int maximum) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void Step() = 0;
  // Called once per day of the walk, so a window can repaint and stay responsive.
  virtual void ProcessEvents() = 0;
};

// Now in Beijing time (whatever the computer's zone); the search counts the
// person's age from its year.
using LocalClock = std::function<DateTimeRec()>;
DateTimeRec SystemLocalTime();

// Field n (1..5) of a day-table entry: pillar name, good stars, suitable
// activities, bad stars, unsuitable activities. Fields are cut at "*"; a missing
// one is empty.
std::string_view EntryField(std::string_view entry, int n);

// A day the year search listed: its noon, lunar month and day text (正月初一),
// pillars, the requested names it suits and the day's whole 宜 field; line is
// its result line without the line end.
struct FoundDay {
  DateTimeRec date;
  std::string lunarText;
  int16_t dayPillar = 0;
  int16_t monthPillar = 0;
  std::vector<std::string> activities;
  std::string suits;
  std::string line;
};

// The mark the day before a solstice or equinox (四离) or before the start of a
// season (四绝) adds to the bad stars.
enum class SeasonMark { kNone, kSiLi, kSiJue };

class MSearchDay {
 public:
  MSearchDay();

  // The year search's text box and progress bar; not owned, may be null.
  void SetOutput(SearchOutput* output, SearchProgress* progress);
  // Another day table (tests); the built-in string table by default. Not owned.
  void SetStrings(const almanac::AlmanacStrings* strings);
  // Another clock (tests); the system's local time by default.
  void SetClock(LocalClock clock);

  // The day's good text ("★值日吉星：…\r\n\r\n今日宜：…") and bad text
  // ("●值日凶星：…\r\n\r\n今日忌：…"). False with ErrorText set, and the two
  // texts untouched, when the moment cannot be set.
  bool DescribeDay(const DayRequest& request, std::string& good, std::string& bad);

  // Walks the lunar year request.year and hands the days that suit the
  // activities (whole names) to the output, and keeps them in foundDays. False
  // with ErrorText set, and nothing shown, when the person value is neither an
  // age nor a birth year, or a name is one the day table does not rate.
  bool SearchYear(const SearchRequest& request, bool loose);
  // Days the year search leaves out whatever they suit (the user's own dates
  // when asked: no wedding on a grandfather's 忌日); empty: none.
  std::function<bool(const DateTimeRec& solarDay)> leaveOut;

  // --- the steps, on the members below ------------------------------------
  // Sets the Gregorian, lunar and copy dates from lunarInput, leapMonth and
  // inputDate; false with ErrorText set.
  bool SetMoment();
  // Year, month and day pillars of the moment that is set.
  void ComputePillars();
  // Solar month of the month pillar: 1 = 寅 .. 12 = 丑.
  int SolarMonthNumber() const;
  // Key of the day table entry for the month and day pillars.
  int DayTableKey() const;
  std::string DayEntry() const;
  // 四离 or 四绝 of the day the day pillar names (the next day from 23:00).
  SeasonMark SeasonMarkOfDay();

  // --- members --------------------------------------------------------------
  MYiDateEx calendar;
  std::string resultText;      // a year search's text while it is built
  double momentJulianDay = 0;  // with hour and minute
  uint8_t lunarInput = 0;
  uint8_t leapMonth = 0;  // input: the lunar input is leap; after SetMoment: of lunarDate
  DateTimeRec inputDate;
  DateTimeRec solarDate;
  DateTimeRec lunarDate;
  DateTimeRec solarCopy;  // the day the 四离 and 四绝 test compares (next day from 23:00)
  int16_t yearPillar = 0;
  int16_t monthPillar = 0;
  int16_t dayPillar = 0;
  SearchRequest searchRequest;
  int16_t currentYear = 0;  // today's year, counted from 立春
  int16_t birthYear = 0;
  int16_t age = 0;
  int16_t personPillar = 0;
  std::string ErrorText;
  std::vector<FoundDay> foundDays;  // of the last year search

 private:
  std::string LunarMonthText() const;
  std::string LunarDayText() const;
  bool SetPerson(int16_t value);
  std::vector<TextRange> HeadingRanges(const std::string& text) const;

  SearchOutput* output_ = nullptr;
  SearchProgress* progress_ = nullptr;
  const almanac::AlmanacStrings* strings_ = nullptr;
  LocalClock clock_;
};

}  // namespace kesu::search
