#pragma once
// The user's own dates (我的日子): birthdays, memorial days and anniversaries
// that recur every year by the lunar or the solar calendar, the rules that
// place them in a given year, and the file that keeps them.
//
// The rules (docs/my-dates.md says them for the user):
// - a lunar date recurs in the lunar year Y on the same month and day; a date
//   in a leap month recurs in the ordinary month of that number, or, when set,
//   in the leap month in the years that have one (the ordinary month in the
//   others); a date of an ordinary month always stays in the ordinary month;
// - day 30 in a year whose month has 29 days falls on the 29th (the month's
//   last day) or, when set, on the day after it, the 1st of the next month; a
//   solar 29 February does the same in common years (28 February or 1 March);
// - with a year of the original event: no occurrence before that year, and in
//   that year the occurrence is the original date itself, whatever the rules;
// - the count of an occurrence in year Y of an event of year B: a birthday is
//   Y - B 周岁, or 虚岁 Y - B + 1 counted in lunar years (for a solar birthday:
//   the lunar years of the two dates); any other kind counts Y - B 周年.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/datetimerec.h"
#include "calendar/yidateex.h"

namespace kesu::almanac {

enum class MyDateKind { birthday, memorial, anniversary, other };
// 生日, 忌日, 纪念日, 其他.
const char* MyDateKindName(MyDateKind kind);
std::optional<MyDateKind> MyDateKindFromName(std::string_view name);

struct MyDate {
  std::string id;  // stable, given when the date is first saved; the events' UIDs name it
  std::string name;
  MyDateKind kind = MyDateKind::birthday;
  std::string label;  // a free word shown beside the kind (e.g. 结婚, 初一供奉); may be empty
  bool lunar = true;
  int month = 1;  // 1..12
  int day = 1;    // 1..30 (solar: 1..31)
  bool leap = false;
  std::optional<int> year;  // of the original event; astronomical
  std::string note;
  int remindDaysBefore = 0;  // a reminder this many days before as well (0: on the day only)
  bool remind = true;
};

enum class LeapMonthRule { ordinaryMonth, leapWhenPresent };  // 本月, 闰月
enum class Day30Rule { lastDay, nextFirst };                  // 廿九, 初一
enum class AgeRule { xusui, zhousui };                        // 虚岁, 周岁

struct MyDatesRules {
  LeapMonthRule leapMonth = LeapMonthRule::ordinaryMonth;
  Day30Rule day30 = Day30Rule::lastDay;
  AgeRule age = AgeRule::xusui;
  bool notify = true;  // desktop notifications while the program runs
};

// One occurrence of a date.
struct Occurrence {
  int index = 0;       // of the date in the list given
  int year = 0;        // the lunar year (lunar dates) or solar year it belongs to
  DateTimeRec solar;   // the day, Gregorian (Julian before 1582-10-15); hour 12
  int lunarMonth = 0;  // the lunar date that day has
  int lunarDay = 0;
  bool lunarLeap = false;
  bool ordinaryMonth = false;  // a leap-month date kept in the ordinary month this year
  bool shortMonth = false;     // day 30 (solar: 29 February) moved, the month being shorter
  std::optional<int> count;    // 岁 or 周年; none without the original year
  std::string countText;       // 虚岁七十 (七十大寿), 三周年, 出生 ...; "" without a year
};

// "闰四月初八", "腊月三十" for lunar dates, "5月20日" for solar ones.
std::string MyDateText(const MyDate& d);
// The date as the file and the command line write it: the lunar name as
// above, a solar date as "MM-DD".
std::string MyDateValue(const MyDate& d);
// Reads a lunar date: "闰四月初八", "四月廿三", "冬月初一", "十一月十五",
// "4-8", "闰4-8" (month-day numbers). False when it is none.
bool ParseLunarDate(std::string_view text, int& month, int& day, bool& leap);
// Reads a solar month-day "MM-DD" (or "M-D"); day up to 29 for February.
bool ParseSolarMonthDay(std::string_view text, int& month, int& day);

// Chinese count numerals: 3 -> 三, 21 -> 二十一, 70 -> 七十, 101 -> 一百零一.
std::string CountNumeral(int n);

// Whether the date is complete and, with a year, exists in that year; else
// why, in Chinese.
bool CheckMyDate(const MyDate& d, MYiDateEx& cal, std::string& why);

// The occurrence of date `d` (index `index` of its list) in year Y, or none
// (before the original year, outside the calendar's years, or a month the
// year does not have).
std::optional<Occurrence> OccurrenceIn(const MyDate& d, int index, int year, const MyDatesRules& rules, MYiDateEx& cal);

// Every occurrence of the dates whose day lies in from..to (inclusive,
// Gregorian), in date order and, on one day, in list order.
std::vector<Occurrence> OccurrencesBetween(const std::vector<MyDate>& dates, const MyDatesRules& rules,
                                           const DateTimeRec& from, const DateTimeRec& to, MYiDateEx& cal);

// The summary of an occurrence: "妈妈 生日 · 虚岁七十（七十大寿）".
std::string OccurrenceTitle(const MyDate& d, const Occurrence& o);
// Its longer text: "农历闰四月初八（四月小，改在廿九）… 备注".
std::string OccurrenceDescription(const MyDate& d, const Occurrence& o);

// The reminders due on `today`: occurrences on today, and on today + N for
// dates that want a reminder N days before. Dates with remind off give none.
struct Reminder {
  Occurrence occurrence;
  int daysAhead = 0;
  std::string key;  // the date's id and the day it is due: once per date and day
};
std::vector<Reminder> RemindersOn(const std::vector<MyDate>& dates, const MyDatesRules& rules, const DateTimeRec& today,
                                  MYiDateEx& cal);

// The file of the dates, "mydates.ini" in the data folder: a [rules] section
// and one section per date, named by its id, UTF-8 and readable by a person.
// Every change reads the file again, applies itself and saves atomically, so
// the window and kesu-cli may both change it; a file that is there but could
// not be read is never written.
class MyDatesFile {
 public:
  // The file in the data folder.
  MyDatesFile();
  explicit MyDatesFile(std::string path);

  const std::string& Path() const { return path_; }
  // Reads the file. False with why when it is there but could not be read
  // (dates and rules then stay empty and default).
  // Sections that are not a readable date are skipped and named in skipped
  // with the reason ("SECTION：why").
  bool Load(std::vector<MyDate>& dates, MyDatesRules& rules, std::string* why = nullptr,
            std::vector<std::string>* skipped = nullptr) const;

  // Each saves at once; false with why (old file untouched) on failure.
  // Add gives the date a new id (written back into d).
  bool Add(MyDate& d, std::string* why = nullptr) const;
  bool Update(const MyDate& d, std::string* why = nullptr) const;
  bool Remove(const std::string& id, std::string* why = nullptr) const;
  bool SaveRules(const MyDatesRules& rules, std::string* why = nullptr) const;

 private:
  std::string path_;
};

// Which reminders were already shown, kept in "reminded.ini" in the data
// folder so that a restart does not show them again. Entries older than 60
// days are dropped when the file is saved.
class ReminderLog {
 public:
  ReminderLog();
  explicit ReminderLog(std::string path);
  bool Shown(const std::string& key) const;
  // Records the key as shown on `today` and saves; false when it could not.
  bool MarkShown(const std::string& key, const DateTimeRec& today);

 private:
  std::string path_;
};

}  // namespace kesu::almanac
