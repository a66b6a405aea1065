// kesu-cli yiji and search: the suitable and unsuitable activities of a moment,
// and the search of a lunar year for good days, with the search window's checks.
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/parse.h"
#include "platform/gbk.h"
#include "search/activities.h"
#include "search/searchday.h"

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
  const char* usage = "usage: kesu-cli yiji \"YYYY-MM-DD HH:MM\" [--place NAME]";
  Args when = a;
  if (when.size() >= 2 && when[when.size() - 2] == "--place") {
    // The stars and activities of a day are the same everywhere, as in the
    // window; the place is checked so that a wrong name is not passed over.
    std::string error;
    if (!LookUpPlace(when.back(), error)) return BadInput(error);
    when.resize(when.size() - 2);
  }
  if (when.size() != 1 && when.size() != 2) return BadInput(usage);
  const auto parsed = ReadMoment(when);
  if (!parsed) return BadInput(parsed.error);
  const DateTimeRec moment = *parsed.value;

  search::MSearchDay searchDay;
  search::DayRequest r;
  r.year = moment.year;
  r.month = moment.month;
  r.day = moment.day;
  r.hour = moment.hour;
  r.minute = moment.minute;
  std::string good, bad;
  if (!searchDay.DescribeDay(r, good, bad)) return Refuse(searchDay.ErrorText);
  std::cout << Plain(good) << "\n\n" << Plain(bad) << "\n";
  return 0;
}

int CmdSearch(const Args& a) {
  const char* usage = "usage: kesu-cli search --year Y --person P --events \"嫁娶 出行\" [--loose]";
  std::string yearText, personText, events;
  bool haveEvents = false, loose = false;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& opt = a[i];
    if (opt == "--loose") {
      loose = true;
    } else if ((opt == "--year" || opt == "--person" || opt == "--events") && i + 1 < a.size()) {
      const std::string& value = a[++i];
      if (opt == "--year") yearText = value;
      if (opt == "--person") personText = value;
      if (opt == "--events") events = value, haveEvents = true;
    } else {
      return BadInput(usage);
    }
  }
  if (yearText.empty() || personText.empty() || !haveEvents) return BadInput(usage);
  auto year = ParseInteger(yearText);
  if (!year) return BadInput(year.error);
  auto person = ParseInteger(personText);
  if (!person) return BadInput(person.error);

  // The search window's checks, in its order and words.
  if (*year.value < 1900 || *year.value > 2200) return Refuse("年份在1900-2200年之间！");
  long p = *person.value;
  if (p < SHRT_MIN || p > SHRT_MAX) p = 0;  // no age nor birth year either way
  if (p == 0) return Refuse("正确输入格式：年龄在1-100岁，出生年在1900-2300年之间！");
  std::string text = search::TrimBlanks(events);
  if (platform::gbkLength(text) > search::kActivityFieldBytes) {
    return BadInput("--events takes at most " + std::to_string(search::kActivityFieldBytes) + " GBK bytes");
  }
  if (platform::gbkLength(text) < 3) return Refuse("事项输入不对！");
  text += " ";
  const std::string unknown = search::UnknownActivity(text);
  if (!unknown.empty()) return Refuse("择日事项中没有“" + unknown + "”这个项目，请修改名称！");

  search::MSearchDay searchDay;
  CapturedOutput output;
  searchDay.SetOutput(&output, nullptr);
  search::SearchRequest r;
  r.year = static_cast<int16_t>(*year.value);
  r.person = static_cast<int16_t>(p);
  r.activities = text;
  if (!searchDay.SearchYear(r, loose)) return Refuse(searchDay.ErrorText);
  const bool terminal = isatty(STDOUT_FILENO) != 0;
  std::cout << Plain(terminal ? WithBold(output.text, output.bold) : output.text);
  return 0;
}

}  // namespace kesu::cli
