// The year search: every day of one lunar year, the days on which a requested
// activity suits and that do not clash with the person, under bold headings of
// their solar months.
#include <algorithm>

#include "almanac/names.h"
#include "calendar/names.h"
#include "almanac/pillars.h"
#include "platform/gbk.h"
#include "search/activities.h"
#include "search/searchday.h"
#include "search/vocabulary.h"

namespace kesu::search {

using almanac::BranchOf;
using almanac::Mod;
using almanac::PillarName;
using almanac::YearPillarOf;

namespace {

constexpr int kMaxNames = 10;
constexpr int kProgressMin = 1;
constexpr int kProgressMax = 360;

// The first ten whole names of the activity text.
std::vector<std::string> SplitNames(std::string_view text) {
  std::vector<std::string> names = SplitActivityText(text);
  if (static_cast<int>(names.size()) > kMaxNames) names.resize(kMaxNames);
  return names;
}

}  // namespace

std::string MSearchDay::LunarMonthText() const {
  std::string s = leapMonth != 0 ? "闰" : "";
  s += calendar::MonthNumeral(lunarDate.month);
  return s + "月";
}

std::string MSearchDay::LunarDayText() const {
  return (lunarDate.day <= 10 ? "初" : "") + calendar.ChineseNumeral(lunarDate.day);
}

bool MSearchDay::SetPerson(int16_t value) {
  // The current year begins at 立春.
  const DateTimeRec now = clock_();
  currentYear = static_cast<int16_t>(calendar.SolarYearOf(now));
  // Ages count the year of birth as 1.
  if (IsAge(value)) {
    age = value;
    birthYear = static_cast<int16_t>(currentYear - value + 1);
  } else if (IsBirthYear(value)) {
    birthYear = value;
    age = static_cast<int16_t>(currentYear - value + 1);
  } else {
    ErrorText = kPersonMessage;
    return false;
  }
  personPillar = static_cast<int16_t>(YearPillarOf(birthYear));
  return true;
}

std::vector<TextRange> MSearchDay::HeadingRanges(const std::string& text) const {
  // A text box finds characters, not bytes; in UTF-8 the two agree.
  std::vector<TextRange> ranges;
  for (const char* month : calendar::MonthNumerals) {
    const std::string mark = std::string("★") + month + "月";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + mark.size())) {
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      ranges.push_back({at, end - at});
    }
  }
  std::sort(ranges.begin(), ranges.end(), [](const TextRange& a, const TextRange& b) { return a.start < b.start; });
  return ranges;
}

bool MSearchDay::SearchYear(const SearchRequest& request, bool loose) {
  searchRequest = request;
  searchRequest.activities = platform::gbkTruncate(request.activities, kActivityTextMaxBytes);
  if (!SetPerson(request.person)) return false;
  const int clashBranch = (personPillar + 6) % 12;
  const std::vector<std::string> names = SplitNames(searchRequest.activities);
  foundDays.clear();
  // A name the table never rates would list no day, which reads as a bad year.
  if (const ActivityRating* unrated = FirstUnrated(names)) {
    ErrorText = UnratedMessage(*unrated);
    return false;
  }

  // The walk starts at lunar new year, which may come before or after 立春.
  DateTimeRec day;
  std::string message;
  if (!calendar.LunarToSolar(DateTimeRec{request.year, 1, 1, 12, 1}, day, false, message)) {
    ErrorText = message;
    return false;
  }

  if (progress_ != nullptr) {
    progress_->SetRange(kProgressMin, kProgressMax);
    progress_->SetPosition(0);
  }
  const int yearPillarOfSearch = YearPillarOf(request.year);
  resultText = PillarName(yearPillarOfSearch) + "年(" + std::to_string(request.year) +
               ")，命主:" + PillarName(personPillar) + "(" + std::to_string(birthYear) + "年、" + std::to_string(age) +
               "岁)，事项：" + searchRequest.activities + "，有以下吉日：\r\n\r\n";

  int listedMonth = 0;  // solar month of the last day listed; 0 before the first
  for (;;) {
    lunarInput = 0;
    leapMonth = 0;
    inputDate = DateTimeRec{day.year, day.month, day.day, 12, 1};
    SetMoment();  // a failure leaves the lunar year 0, which ends the walk
    if (lunarDate.year != request.year) break;
    ComputePillars();

    const std::string entry = DayEntry();
    std::string matches;
    std::vector<std::string> matched;
    for (const std::string& name : names) {
      const Verdict v = JudgeActivity(entry, name);
      // Loose takes the days that do not avoid it; a 诸事 day avoids everything.
      if (v == Verdict::kSuits || (loose && v == Verdict::kNeither)) {
        if (!matches.empty()) matches += "-";
        matches += name;
        matched.push_back(name);
      }
    }
    const bool clash = BranchOf(monthPillar) == clashBranch || BranchOf(dayPillar) == clashBranch;

    const bool leftOut =
        leaveOut && !matches.empty() && leaveOut(DateTimeRec{solarDate.year, solarDate.month, solarDate.day, 12, 0});
    if (!matches.empty() && !clash && !leftOut) {
      const int month = SolarMonthNumber();
      if (month != listedMonth) {
        if (listedMonth != 0) resultText += "\r\n";
        resultText += std::string("★") + calendar::MonthNumerals[month - 1] + "月" + PillarName(monthPillar) + " \r\n";
        listedMonth = month;
      }
      FoundDay found;
      found.date = DateTimeRec{solarDate.year, solarDate.month, solarDate.day, 12, 0};
      found.lunarText = LunarMonthText() + LunarDayText();
      found.dayPillar = dayPillar;
      found.monthPillar = monthPillar;
      found.activities = matched;
      found.suits = std::string(EntryField(entry, 3));
      found.line = found.lunarText + " " + PillarName(dayPillar) + "日 (" + std::to_string(solarDate.year) + "年" +
                   std::to_string(solarDate.month) + "月" + std::to_string(solarDate.day) + "日)(宜" + matches + ")";
      resultText += found.line + "\r\n";
      foundDays.push_back(std::move(found));
    }

    calendar.JulianToDate(calendar.DateToJulian(day) + 1, day);
    if (progress_ != nullptr) {
      progress_->Step();
      progress_->ProcessEvents();
    }
  }

  if (progress_ != nullptr) progress_->SetPosition(kProgressMax);
  if (output_ != nullptr) output_->Show(resultText, HeadingRanges(resultText));
  resultText.clear();
  return true;
}

}  // namespace kesu::search
