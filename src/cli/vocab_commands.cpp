// kesu-cli activities, why and ics: what the day table rates, why a day suits or
// avoids an activity, and calendars of terms, festivals and lunar days to
// subscribe to.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "calendar/yidateex.h"
#include "cli/commands.h"
#include "cli/parse.h"
#include "search/activities.h"
#include "search/ics.h"
#include "search/searchday.h"
#include "search/vocabulary.h"
#include "search/why.h"

namespace kesu::cli {

namespace {

std::string Json(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + Json(items[i]);
  return out + "]";
}

std::string_view KindName(search::WhyReason::Kind kind) {
  switch (kind) {
    case search::WhyReason::Kind::kSuits: return "宜";
    case search::WhyReason::Kind::kAvoids: return "忌";
    case search::WhyReason::Kind::kEverything: return "诸事皆忌";
    case search::WhyReason::Kind::kNotNoted: return "不注宜";
    case search::WhyReason::Kind::kWeighed: return "轻重";
  }
  return "";
}

}  // namespace

bool WriteFile(const std::string& path, const std::string& text) {
  // A half-written calendar must never replace a good one.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

int CmdActivities(const Args& a) {
  if (!a.empty()) return BadInput("usage: kesu-cli activities");
  for (const search::ActivityRating& r : search::ActivityRatings()) {
    std::string as = r.kind == search::RatingKind::kEquivalent ? "作" + r.ratedAs
                     : !r.suitsAs.empty() ? "宜从" + (r.suitsAs == "*" ? std::string("凡不忌") : r.suitsAs)
                     : !r.nearest.empty() ? "近" + r.nearest
                                          : "-";
    std::cout << r.name << "\t" << search::RatingLabel(r.kind) << "\t" << as << "\t" << r.basis << "\n";
  }
  return 0;
}

int CmdWhy(const Args& a) {
  const char* usage =
      "usage: kesu-cli why \"YYYY-MM-DD [HH:MM]\" ACTIVITY [--json] [--place NAME] [--clock-time] [--zone NAME] "
      "[--fold first|second]";
  Args rest;
  bool json = false;
  ClockOptions clock;
  std::string clockError;
  NamedPlace place;
  for (size_t i = 0; i < a.size(); ++i) {
    if (TakeClockOption(a, i, clock, clockError)) {
      if (!clockError.empty()) return BadInput(clockError);
    } else if (a[i] == "--place" && i + 1 < a.size()) {
      std::string error;
      const auto found = LookUpPlace(a[++i], error);
      if (!found) return BadInput(error);
      place = *found;
    } else if (a[i] == "--json") {
      json = true;
    } else {
      rest.push_back(a[i]);
    }
  }
  if (rest.size() != 2 && rest.size() != 3) return BadInput(usage);
  const std::string name = rest.back();
  rest.pop_back();
  const auto parsed = ReadMoment(rest);
  if (!parsed) return BadInput(parsed.error);
  if (search::FindActivity(name) == nullptr) return BadInput(search::UnknownActivityMessage(name));

  search::MSearchDay day;
  DateTimeRec m = *parsed.value;
  std::string clockLine;
  if (clock.clockTime) {
    if (!MYiDateEx().IsValidSolarDate(m)) return BadInput("no such day");
    almanac::ClockConversion conversion;
    const auto beijing = ClockToBeijing(clock, place, m, conversion);
    if (!beijing) return kBadInput;
    m = *beijing;
    clockLine = conversion.Line();
  }
  const search::DayRequest r = search::SolarDayRequest(m);
  std::string good, bad;
  // The same refusal as yiji's for a moment the almanac cannot describe.
  if (!day.DescribeDay(r, good, bad)) return BadInput(day.ErrorText);
  search::WhyAnswer answer;
  search::ExplainActivity(day.DayTableKey(), day.DayEntry(), name, answer);
  const search::ActivityRating& rating = *answer.rating;
  if (!json) {
    if (!clockLine.empty()) std::cout << clockLine << "\n\n";
    std::cout << search::WhyText(answer, search::DayHeading(day));
    return rating.kind == search::RatingKind::kUnrated ? 1 : 0;
  }
  std::string out = "{\"moment\":" + Json(FormatDateTime(day.solarDate)) +
                    (clockLine.empty() ? "" : ",\"clock\":" + Json(clockLine)) +
                    ",\"day\":" + Json(search::DayHeading(day)) + ",\"key\":" + std::to_string(answer.key) +
                    ",\"pillar\":" + Json(answer.pillar) + ",\"good_gods\":" + Json(answer.goodGods) +
                    ",\"bad_gods\":" + Json(answer.badGods) + ",\"activity\":" + Json(name) +
                    ",\"status\":" + Json(search::RatingLabel(rating.kind)) + ",\"basis\":" + Json(rating.basis) +
                    ",\"judged_as\":" + Json(answer.judgedAs) + ",\"nearest\":" + Json(rating.nearest) +
                    ",\"verdict\":" + Json(search::VerdictLabel(answer.verdict)) + ",\"reasons\":[";
  for (size_t i = 0; i < answer.reasons.size(); ++i) {
    const search::WhyReason& w = answer.reasons[i];
    out += std::string(i > 0 ? "," : "") + "{\"kind\":" + Json(KindName(w.kind)) + ",\"activity\":" + Json(w.activity) +
           ",\"gods\":" + JsonList(w.gods) + ",\"clauses\":" + JsonList(w.clauses) + "}";
  }
  out += "],\"text\":" + Json(search::WhyText(answer, search::DayHeading(day))) + "}";
  std::cout << out << "\n";
  return rating.kind == search::RatingKind::kUnrated ? 1 : 0;
}

int CmdIcs(const Args& a) {
  const char* usage =
      "usage: kesu-cli ics --from YYYY-MM-DD --to YYYY-MM-DD [--terms] [--festivals] [--lunar-days] [--output FILE]";
  std::string from, to, output;
  bool terms = false, festivals = false, lunarDays = false;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& opt = a[i];
    if (opt == "--terms") {
      terms = true;
    } else if (opt == "--festivals") {
      festivals = true;
    } else if (opt == "--lunar-days") {
      lunarDays = true;
    } else if ((opt == "--from" || opt == "--to" || opt == "--output") && i + 1 < a.size()) {
      (opt == "--from" ? from : opt == "--to" ? to : output) = a[++i];
    } else {
      return BadInput(usage);
    }
  }
  if (from.empty() || to.empty()) return BadInput(usage);
  const auto first = ParseDate(from);
  if (!first) return BadInput(first.error);
  const auto last = ParseDate(to);
  if (!last) return BadInput(last.error);
  // The lunar calendar is reckoned for these years; a subscription needs no more.
  if (first.value->year < 1900 || last.value->year > 2200) return BadInput("--from and --to lie in 1900..2200");
  const auto key = [](const DateTimeRec& d) { return (d.year * 100 + d.month) * 100 + d.day; };
  if (key(*last.value) < key(*first.value)) return BadInput("--to is before --from");
  if (last.value->year - first.value->year > 10) return BadInput("--from and --to span at most ten years");

  search::AlmanacIcsRequest r;
  r.from = *first.value;
  r.to = *last.value;
  // None chosen: all three.
  const bool all = !terms && !festivals && !lunarDays;
  r.terms = all || terms;
  r.festivals = all || festivals;
  r.lunarDays = all || lunarDays;
  const std::string text = search::IcsCalendar(search::AlmanacEvents(r), "kesu 农历节气节日", search::IcsStampNow());
  if (output.empty()) {
    std::cout << text;
    return 0;  // main checks that stdout was written
  }
  if (!WriteFile(output, text)) {
    std::cerr << "kesu-cli: cannot write " << SafeText(output) << "\n";
    return kOutputFailed;
  }
  return 0;
}

}  // namespace kesu::cli
