// kesu-cli yiji and search: the suitable and unsuitable activities of a moment,
// and the search of a lunar year for good days, with the search window's checks.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "almanac/mydates.h"
#include "almanac/strings.h"
#include "calendar/yidateex.h"
#include "cli/commands.h"
#include "cli/parse.h"
#include "platform/gbk.h"
#include "search/activities.h"
#include "search/ics.h"
#include "search/mydates_ics.h"
#include "search/searchday.h"
#include "search/vocabulary.h"
#include "search/why.h"

namespace kesu::cli {

namespace {

// A refusal in the almanac's own words: the message on stderr, status 1.
// The search's own checks refuse input as any other check does.
int Refuse(const std::string& message) { return BadInput(message); }

struct CapturedOutput : search::SearchOutput {
  std::string text;
  std::vector<search::TextRange> bold;
  void Show(const std::string& t, const std::vector<search::TextRange>& b) override {
    text = t;
    bold = b;
  }
};

// The text with the ranges wrapped in ANSI bold (the ranges are in text order).
std::string WithBold(const std::string& text, const std::vector<search::TextRange>& bold) {
  std::string out;
  size_t at = 0;
  for (const search::TextRange& r : bold) {
    if (r.start < at) continue;
    out += text.substr(at, r.start - at) + "\x1b[1m" + text.substr(r.start, r.length) + "\x1b[0m";
    at = r.start + r.length;
  }
  return out + text.substr(at);
}

}  // namespace

int CmdYiji(const Args& a) {
  const char* usage =
      "usage: kesu-cli yiji \"YYYY-MM-DD [HH:MM]\" [--events \"嫁娶 出行\"] [--place NAME] "
      "[--clock-time] [--zone NAME] [--fold first|second]";
  Args moment;
  std::string events;
  bool haveEvents = false;
  ClockOptions clock;
  std::string clockError;
  NamedPlace place;
  for (size_t i = 0; i < a.size(); ++i) {
    if (TakeClockOption(a, i, clock, clockError)) {
      if (!clockError.empty()) return BadInput(clockError);
    } else if (a[i] == "--events" && i + 1 < a.size()) {
      events = a[++i];
      haveEvents = true;
    } else if (a[i] == "--place" && i + 1 < a.size()) {
      // The stars and activities of a day are the same everywhere, as in the
      // window; the place is checked so that a wrong name is not passed over.
      // In clock time the place names the clock, too.
      std::string error;
      const auto found = LookUpPlace(a[++i], error);
      if (!found) return BadInput(error);
      place = *found;
    } else {
      moment.push_back(a[i]);
    }
  }
  if (moment.size() != 1 && moment.size() != 2) return BadInput(usage);
  const auto parsed = ReadMoment(moment);
  if (!parsed) return BadInput(parsed.error);
  const std::vector<std::string> names = search::SplitActivityText(events);
  if (haveEvents) {
    if (names.empty()) return BadInput("--events names no activity");
    const std::string unknown = search::UnknownActivity(events);
    if (!unknown.empty()) return BadInput(search::UnknownActivityMessage(unknown));
  }
  DateTimeRec m = *parsed.value;
  std::string clockLine;
  if (clock.clockTime) {
    if (!MYiDateEx().IsValidSolarDate(m)) return BadInput("no such day");
    almanac::ClockConversion conversion;
    const auto beijing = ClockToBeijing(clock, place, m, conversion);
    if (!beijing) return kBadInput;
    m = *beijing;
    clockLine = conversion.Line() + "\n\n";
  }

  search::MSearchDay searchDay;
  const search::DayRequest r = search::SolarDayRequest(m);
  std::string good, bad;
  if (!searchDay.DescribeDay(r, good, bad)) return Refuse(searchDay.ErrorText);
  std::cout << clockLine << search::DayHeading(searchDay) << "\n\n"
            << almanac::WithLf(good) << "\n\n"
            << almanac::WithLf(bad) << "\n";
  if (!haveEvents) return 0;
  std::cout << "\n";
  const std::string entry = searchDay.DayEntry();
  int status = 0;
  for (const std::string& name : names) {
    const search::ActivityRating* rating = search::FindActivity(name);
    if (rating->kind == search::RatingKind::kUnrated) {
      std::cerr << search::UnratedMessage(*rating) << "\n";
      status = 1;
      continue;
    }
    std::cout << name << "：" << search::VerdictLabel(search::JudgeActivity(entry, name));
    if (rating->kind == search::RatingKind::kEquivalent) std::cout << "（按“" << rating->ratedAs << "”论）";
    std::cout << "\n";
  }
  return status;
}

int CmdSearch(const Args& a) {
  const char* usage =
      "usage: kesu-cli search --year Y --person P --events \"嫁娶 出行\" [--loose] [--skip-my-dates] [--ics FILE]";
  std::string yearText, personText, events, icsFile;
  bool haveEvents = false, loose = false, ics = false, skipMine = false;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& opt = a[i];
    if (opt == "--loose") {
      loose = true;
    } else if (opt == "--skip-my-dates") {
      skipMine = true;
    } else if ((opt == "--year" || opt == "--person" || opt == "--events" || opt == "--ics") && i + 1 < a.size()) {
      const std::string& value = a[++i];
      if (opt == "--year") yearText = value;
      if (opt == "--person") personText = value;
      if (opt == "--events") events = value, haveEvents = true;
      if (opt == "--ics") icsFile = value, ics = true;
    } else {
      return BadInput(usage);
    }
  }
  if (yearText.empty() || personText.empty() || !haveEvents || (ics && icsFile.empty())) return BadInput(usage);
  auto year = ParseInteger(yearText);
  if (!year) return BadInput(year.error);
  auto person = ParseInteger(personText);
  if (!person) return BadInput(person.error);

  // The search window's checks, in its order and words; each is bad input.
  if (!search::IsSearchYear(*year.value)) return BadInput(search::kSearchYearMessage);
  const long p = *person.value;
  if (!search::IsAge(p) && !search::IsBirthYear(p)) return BadInput(search::kPersonMessage);
  std::string text = search::NormalizeActivityText(events);
  if (platform::gbkLength(search::TrimBlanks(text)) > search::kActivityFieldBytes) {
    return BadInput("--events takes at most " + std::to_string(search::kActivityFieldBytes) + " GBK bytes");
  }
  if (search::IsTooShortActivityText(text)) return BadInput(search::kTooShortActivityMessage);
  const std::string unknown = search::UnknownActivity(text);
  if (!unknown.empty()) return BadInput(search::UnknownActivityMessage(unknown));

  search::MSearchDay searchDay;
  CapturedOutput output;
  searchDay.SetOutput(&output, nullptr);
  search::SearchRequest r;
  r.year = static_cast<int16_t>(*year.value);
  r.person = static_cast<int16_t>(p);
  r.activities = text;
  // An activity the day table does not rate is answered, not searched: the
  // almanac's "no" (status 1), not bad input.
  if (const search::ActivityRating* unrated = search::FirstUnrated(search::SplitActivityText(text))) {
    std::cerr << search::UnratedMessage(*unrated) << "\n";
    return 1;
  }
  if (skipMine) {
    std::vector<almanac::MyDate> dates;
    almanac::MyDatesRules rules;
    std::string why;
    if (!almanac::MyDatesFile().Load(dates, rules, &why)) return BadInput(why);
    // The lunar year lies within January of Y and March of Y + 1.
    searchDay.leaveOut = search::MyDatesLeaveOut(dates, rules, DateTimeRec{r.year, 1, 1, 12, 0},
                                                 DateTimeRec{static_cast<int16_t>(r.year + 1), 3, 31, 12, 0});
  }
  if (!searchDay.SearchYear(r, loose)) return Refuse(searchDay.ErrorText);
  if (ics) {
    const std::string calendar = search::IcsCalendar(search::SearchEvents(searchDay.foundDays),
                                                     "择日 " + search::TrimBlanks(text), search::IcsStampNow());
    if (!WriteFile(icsFile, calendar)) {
      std::cerr << "kesu-cli: cannot write " << SafeText(icsFile) << "\n";
      return kOutputFailed;
    }
  }
  const bool terminal = isatty(STDOUT_FILENO) != 0;
  std::cout << almanac::WithLf(terminal ? WithBold(output.text, output.bold) : output.text);
  return 0;
}

}  // namespace kesu::cli
