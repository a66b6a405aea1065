// kesu-cli dates: the user's own dates (我的日子), kept in mydates.ini of the
// data folder, as the window's 我的日子 keeps them.
#include <iostream>
#include <string>
#include <vector>

#include "almanac/mydates.h"
#include "calendar/names.h"
#include "calendar/yidateex.h"
#include "cli/commands.h"
#include "cli/parse.h"
#include "platform/beijingtime.h"
#include "search/mydates_ics.h"

namespace kesu::cli {

namespace {

using almanac::MyDate;
using almanac::MyDatesFile;
using almanac::MyDatesRules;

const char kUsage[] =
    "usage: kesu-cli dates list [--json] | upcoming [--from YYYY-MM-DD] [--days N | --year] [--json]"
    " | add --name NAME --kind KIND (--lunar DATE | --solar MM-DD) [--year Y] [--label L] [--note T]"
    " [--remind-before N] [--no-remind] | remove ID | rules [--leap-month 本月|闰月] [--day30 廿九|初一]"
    " [--age 虚岁|周岁] [--notify 1|0] | export --from Y|DATE --to Y|DATE [--alarms] [--output FILE]";

// Reads the file; a file that is there but unreadable is bad input (status 2)
// and is left alone. Skipped sections are named on stderr.
bool LoadDates(std::vector<MyDate>& dates, MyDatesRules& rules) {
  std::string why;
  std::vector<std::string> skipped;
  if (!MyDatesFile().Load(dates, rules, &why, &skipped)) {
    std::cerr << "kesu-cli: " << why << "\n";
    return false;
  }
  for (const std::string& s : skipped) std::cerr << "kesu-cli: mydates.ini " << SafeText(s) << "，未读\n";
  return true;
}

std::string Weekday(MYiDateEx& cal, const DateTimeRec& d) {
  return std::string("周") + calendar::WeekdayNames[(cal.WeekDay(d) + 6) % 7];
}

std::string RulesText(const MyDatesRules& r) {
  return std::string("闰月的日子：") + (r.leapMonth == almanac::LeapMonthRule::leapWhenPresent ? "闰月" : "本月") +
         "；三十：" + (r.day30 == almanac::Day30Rule::nextFirst ? "初一" : "廿九") + "；岁数：" +
         (r.age == almanac::AgeRule::zhousui ? "周岁" : "虚岁") + "；提醒：" + (r.notify ? "开" : "关");
}

int List(const Args& a) {
  const bool json = a.size() == 1 && a[0] == "--json";
  if (a.size() > 1 || (a.size() == 1 && !json)) return BadInput(kUsage);
  std::vector<MyDate> dates;
  MyDatesRules rules;
  if (!LoadDates(dates, rules)) return kBadInput;
  if (!json) {
    std::cout << "# " << RulesText(rules) << "\n";
    for (const MyDate& d : dates) {
      std::cout << d.id << "\t" << d.name << "\t" << almanac::MyDateKindName(d.kind) << "\t" << d.label << "\t"
                << (d.lunar ? "农历" : "公历") << "\t" << almanac::MyDateValue(d) << "\t"
                << (d.year ? FormatYear(*d.year) : "-") << "\t"
                << (d.remind ? "提醒" + (d.remindDaysBefore ? "提前" + std::to_string(d.remindDaysBefore) + "天" : "")
                             : "不提醒")
                << "\t" << d.note << "\n";
    }
    return 0;
  }
  std::cout << "{\"rules\": {\"leapMonth\": "
            << JsonString(rules.leapMonth == almanac::LeapMonthRule::leapWhenPresent ? "闰月" : "本月")
            << ", \"day30\": " << JsonString(rules.day30 == almanac::Day30Rule::nextFirst ? "初一" : "廿九")
            << ", \"age\": " << JsonString(rules.age == almanac::AgeRule::zhousui ? "周岁" : "虚岁")
            << ", \"notify\": " << (rules.notify ? "true" : "false") << "},\n \"dates\": [";
  for (size_t i = 0; i < dates.size(); ++i) {
    const MyDate& d = dates[i];
    std::cout << (i ? ",\n  " : "\n  ") << "{\"id\": " << JsonString(d.id) << ", \"name\": " << JsonString(d.name)
              << ", \"kind\": " << JsonString(almanac::MyDateKindName(d.kind)) << ", \"label\": " << JsonString(d.label)
              << ", \"calendar\": " << JsonString(d.lunar ? "农历" : "公历")
              << ", \"date\": " << JsonString(almanac::MyDateValue(d)) << ", \"month\": " << d.month
              << ", \"day\": " << d.day << ", \"leap\": " << (d.leap ? "true" : "false")
              << ", \"year\": " << (d.year ? std::to_string(*d.year) : "null")
              << ", \"remind\": " << (d.remind ? "true" : "false") << ", \"remindBefore\": " << d.remindDaysBefore
              << ", \"note\": " << JsonString(d.note) << "}";
  }
  std::cout << (dates.empty() ? "]}\n" : "\n ]}\n");
  return 0;
}

int Upcoming(const Args& a) {
  bool json = false, wholeYear = false;
  std::string from;
  long days = 30;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--json") {
      json = true;
    } else if (a[i] == "--year") {
      wholeYear = true;
    } else if (a[i] == "--from" && i + 1 < a.size()) {
      from = a[++i];
    } else if (a[i] == "--days" && i + 1 < a.size()) {
      const auto n = ParseInteger(a[++i]);
      if (!n) return BadInput(n.error);
      if (*n.value < 1 || *n.value > 3660) return BadInput("--days lies in 1..3660");
      days = *n.value;
    } else {
      return BadInput(kUsage);
    }
  }
  DateTimeRec first = platform::BeijingDateTime();
  if (!from.empty()) {
    const auto f = ParseDate(from);
    if (!f) return BadInput(f.error);
    first = *f.value;
  }
  first.hour = 12;
  first.minute = 0;
  MYiDateEx cal;
  DateTimeRec last;
  if (wholeYear) days = 365;
  cal.JulianToDate(cal.DateToJulian(first) + static_cast<double>(days - 1), last);
  if (last.year > kLastYear) return BadInput("the days reach past " + std::to_string(kLastYear));
  std::vector<MyDate> dates;
  MyDatesRules rules;
  if (!LoadDates(dates, rules)) return kBadInput;
  const auto found = almanac::OccurrencesBetween(dates, rules, first, last, cal);
  if (json) std::cout << "[";
  bool firstItem = true;
  for (const almanac::Occurrence& o : found) {
    const MyDate& d = dates[static_cast<size_t>(o.index)];
    const std::string lunar = calendar::LunarMonthName(o.lunarMonth, o.lunarLeap) + calendar::LunarDayName(o.lunarDay);
    const int inDays = static_cast<int>(cal.DateToJulian(o.solar) - cal.DateToJulian(first) + 0.5);
    if (json) {
      std::cout << (firstItem ? "\n " : ",\n ") << "{\"date\": " << JsonString(FormatDate(o.solar))
                << ", \"weekday\": " << JsonString(Weekday(cal, o.solar)) << ", \"inDays\": " << inDays
                << ", \"lunar\": " << JsonString(lunar) << ", \"year\": " << o.year << ", \"id\": " << JsonString(d.id)
                << ", \"name\": " << JsonString(d.name) << ", \"kind\": " << JsonString(almanac::MyDateKindName(d.kind))
                << ", \"count\": " << (o.count ? std::to_string(*o.count) : "null")
                << ", \"countText\": " << JsonString(o.countText)
                << ", \"title\": " << JsonString(almanac::OccurrenceTitle(d, o))
                << ", \"description\": " << JsonString(almanac::OccurrenceDescription(d, o)) << "}";
    } else {
      std::cout << FormatDate(o.solar) << "\t" << Weekday(cal, o.solar) << "\t农历" << lunar << "\t"
                << almanac::OccurrenceTitle(d, o) << "\n";
    }
    firstItem = false;
  }
  if (json) std::cout << (found.empty() ? "]\n" : "\n]\n");
  return 0;
}

int AddOrRules(const Args& a, bool add) {
  MyDate d;
  MyDatesRules rules;
  std::vector<MyDate> dates;
  if (!add && !LoadDates(dates, rules)) return kBadInput;
  bool haveDate = false;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& opt = a[i];
    if (add && opt == "--no-remind") {
      d.remind = false;
      continue;
    }
    if (i + 1 >= a.size()) return BadInput(kUsage);
    const std::string& v = a[++i];
    if (add && opt == "--name") {
      d.name = v;
    } else if (add && opt == "--kind") {
      const auto k = almanac::MyDateKindFromName(v);
      if (!k) return BadInput("--kind is one of 生日 忌日 纪念日 其他, not " + SafeText(v));
      d.kind = *k;
    } else if (add && opt == "--label") {
      d.label = v;
    } else if (add && opt == "--note") {
      d.note = v;
    } else if (add && opt == "--lunar") {
      if (!almanac::ParseLunarDate(v, d.month, d.day, d.leap)) return BadInput("not a lunar date: " + SafeText(v));
      d.lunar = true;
      haveDate = true;
    } else if (add && opt == "--solar") {
      if (!almanac::ParseSolarMonthDay(v, d.month, d.day)) return BadInput("not a month and day MM-DD: " + SafeText(v));
      d.lunar = false;
      haveDate = true;
    } else if (add && (opt == "--year" || opt == "--remind-before")) {
      const auto n = ParseInteger(v);
      if (!n) return BadInput(n.error);
      if (opt == "--year")
        d.year = static_cast<int>(*n.value);
      else if (*n.value < 0 || *n.value > 30)
        return BadInput("--remind-before lies in 0..30");
      else
        d.remindDaysBefore = static_cast<int>(*n.value);
    } else if (!add && opt == "--leap-month" && (v == "本月" || v == "闰月")) {
      rules.leapMonth = v == "闰月" ? almanac::LeapMonthRule::leapWhenPresent : almanac::LeapMonthRule::ordinaryMonth;
    } else if (!add && opt == "--day30" && (v == "廿九" || v == "初一")) {
      rules.day30 = v == "初一" ? almanac::Day30Rule::nextFirst : almanac::Day30Rule::lastDay;
    } else if (!add && opt == "--age" && (v == "虚岁" || v == "周岁")) {
      rules.age = v == "周岁" ? almanac::AgeRule::zhousui : almanac::AgeRule::xusui;
    } else if (!add && opt == "--notify" && (v == "1" || v == "0")) {
      rules.notify = v == "1";
    } else {
      return BadInput(kUsage);
    }
  }
  std::string why;
  if (!add) {
    if (!a.empty() && !MyDatesFile().SaveRules(rules, &why)) {
      std::cerr << "kesu-cli: " << why << "\n";
      return kOutputFailed;
    }
    std::cout << RulesText(rules) << "\n";
    return 0;
  }
  if (d.name.empty() || !haveDate) return BadInput(kUsage);
  MYiDateEx cal;
  if (!almanac::CheckMyDate(d, cal, why)) {
    std::cerr << why << "\n";
    return 1;
  }
  if (!MyDatesFile().Add(d, &why)) {
    std::cerr << "kesu-cli: " << why << "\n";
    return kOutputFailed;
  }
  std::cout << d.id << "\n";
  return 0;
}

int Remove(const Args& a) {
  if (a.size() != 1) return BadInput(kUsage);
  std::vector<MyDate> dates;
  MyDatesRules rules;
  if (!LoadDates(dates, rules)) return kBadInput;
  std::string why;
  if (!MyDatesFile().Remove(a[0], &why)) {
    std::cerr << "kesu-cli: " << SafeText(why) << "\n";
    return 1;
  }
  return 0;
}

// A year alone means its first day (--from) or its last (--to).
Parsed<DateTimeRec> SpanEnd(const std::string& text, bool isEnd) {
  if (text.find('-', 1) == std::string::npos) {
    const auto y = ParseInteger(text);
    if (!y) return {std::nullopt, y.error};
    if (*y.value < kFirstYear || *y.value > kLastYear)
      return {std::nullopt, "year " + SafeText(text) + " is outside -4712..9999"};
    return {DateTimeRec{static_cast<int16_t>(*y.value), static_cast<int16_t>(isEnd ? 12 : 1),
                        static_cast<int16_t>(isEnd ? 31 : 1), 12, 0},
            ""};
  }
  return ParseDate(text);
}

int Export(const Args& a) {
  std::string from, to, output;
  bool alarms = false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--alarms") {
      alarms = true;
    } else if ((a[i] == "--from" || a[i] == "--to" || a[i] == "--output") && i + 1 < a.size()) {
      (a[i] == "--from" ? from : a[i] == "--to" ? to : output) = a[i + 1];
      ++i;
    } else {
      return BadInput(kUsage);
    }
  }
  if (from.empty() || to.empty()) return BadInput(kUsage);
  const auto first = SpanEnd(from, false);
  if (!first) return BadInput(first.error);
  const auto last = SpanEnd(to, true);
  if (!last) return BadInput(last.error);
  const auto key = [](const DateTimeRec& d) { return (d.year * 100L + d.month) * 100L + d.day; };
  if (key(*last.value) < key(*first.value)) return BadInput("--to is before --from");
  if (last.value->year - first.value->year > 200) return BadInput("--from and --to span at most 200 years");
  std::vector<MyDate> dates;
  MyDatesRules rules;
  if (!LoadDates(dates, rules)) return kBadInput;
  const std::string text = search::IcsCalendar(search::MyDatesEvents(dates, rules, *first.value, *last.value, alarms),
                                               "kesu 我的日子", search::IcsStampNow());
  if (output.empty()) {
    std::cout << text;
    return 0;
  }
  if (!WriteFile(output, text)) {
    std::cerr << "kesu-cli: cannot write " << SafeText(output) << "\n";
    return kOutputFailed;
  }
  return 0;
}

}  // namespace

int CmdDates(const Args& a) {
  if (a.empty()) return BadInput(kUsage);
  const Args rest(a.begin() + 1, a.end());
  if (a[0] == "list") return List(rest);
  if (a[0] == "upcoming") return Upcoming(rest);
  if (a[0] == "add") return AddOrRules(rest, true);
  if (a[0] == "rules") return AddOrRules(rest, false);
  if (a[0] == "remove") return Remove(rest);
  if (a[0] == "export") return Export(rest);
  return BadInput(kUsage);
}

}  // namespace kesu::cli
