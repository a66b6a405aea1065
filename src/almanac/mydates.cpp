#include "almanac/mydates.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "calendar/names.h"
#include "platform/inifile.h"
#include "platform/paths.h"

namespace kesu::almanac {

namespace {

constexpr const char* kKindNames[] = {"生日", "忌日", "纪念日", "其他"};
constexpr char kRules[] = "rules";
constexpr int kMaxRemindDays = 30;

// Whole day number of a civil date (its noon), for comparing and counting days.
long DayNumber(MYiDateEx& cal, const DateTimeRec& d) {
  return std::lround(std::floor(cal.DateToJulian(DateTimeRec{d.year, d.month, d.day, 12, 0})));
}

DateTimeRec DayAfter(MYiDateEx& cal, DateTimeRec d, int n = 1) {
  d.hour = 12;
  d.minute = 0;
  DateTimeRec out;
  cal.JulianToDate(cal.DateToJulian(d) + n, out);
  out.hour = 12;
  out.minute = 0;
  return out;
}

std::string DateKey(const DateTimeRec& d) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

bool SolarOf(MYiDateEx& cal, int year, int month, int day, bool leap, DateTimeRec& out) {
  if (year < calendar::kFirstYear || year > calendar::kLastYear) return false;
  std::string message;
  const DateTimeRec lunar{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 0, 0};
  if (!cal.LunarToSolar(lunar, out, leap, message)) return false;
  out.hour = 12;
  out.minute = 0;
  return out.year >= calendar::kFirstYear && out.year <= calendar::kLastYear;
}

int LunarYearOf(MYiDateEx& cal, const DateTimeRec& solar) {
  DateTimeRec lunar;
  cal.SolarToLunar(solar, lunar);
  return lunar.year;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Section names are found regardless of ASCII case, as the INI file finds them.
std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool ReadNumber(std::string_view& s, int& out) {
  int n = 0;
  size_t i = 0;
  while (i < s.size() && i < 3 && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
  if (i == 0) return false;
  out = n;
  s.remove_prefix(i);
  return true;
}

std::string CountText(const MyDate& d, int elapsed, int count, AgeRule age) {
  if (d.kind == MyDateKind::birthday) {
    if (elapsed == 0) return "出生";
    std::string t = age == AgeRule::xusui ? "虚岁" + CountNumeral(count) : CountNumeral(count) + "周岁";
    if (count >= 60 && count % 10 == 0) t += "（" + CountNumeral(count) + "大寿）";
    return t;
  }
  if (elapsed == 0) return d.kind == MyDateKind::memorial ? "逝世" : "当年";
  return CountNumeral(count) + "周年";
}

std::string NewId(const platform::IniFile& f) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto days = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day ymd(days);
  const std::chrono::hh_mm_ss hms(now - days);
  char buf[40];
  std::snprintf(buf, sizeof buf, "d%04d%02u%02u-%02d%02d%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  for (int n = 1;; ++n) {
    const std::string id = std::string(buf) + "-" + std::to_string(n);
    if (!f.SectionExists(id)) return id;
  }
}

void WriteDate(platform::IniFile& f, const MyDate& d) {
  f.WriteString(d.id, "sName", d.name);
  f.WriteString(d.id, "sKind", MyDateKindName(d.kind));
  f.WriteString(d.id, "sLabel", d.label);
  f.WriteString(d.id, "sCalendar", d.lunar ? "农历" : "公历");
  f.WriteString(d.id, "sDate", MyDateValue(d));
  if (d.year)
    f.WriteInteger(d.id, "iYear", *d.year);
  else
    f.DeleteKey(d.id, "iYear");
  f.WriteString(d.id, "sNote", d.note);
  f.WriteBool(d.id, "bRemind", d.remind);
  f.WriteInteger(d.id, "iRemindBefore", d.remindDaysBefore);
}

bool ReadDate(const platform::IniFile& f, const std::string& id, MyDate& d, std::string& why) {
  d = MyDate{};
  d.id = id;
  d.name = f.ReadString(id, "sName", "");
  if (d.name.empty()) {
    why = "没有名字（sName）";
    return false;
  }
  const auto kind = MyDateKindFromName(f.ReadString(id, "sKind", "其他"));
  if (!kind) {
    why = "类别不明（sKind 应为生日、忌日、纪念日或其他）";
    return false;
  }
  d.kind = *kind;
  d.label = f.ReadString(id, "sLabel", "");
  const std::string cal = f.ReadString(id, "sCalendar", "农历");
  if (cal != "农历" && cal != "公历") {
    why = "历法不明（sCalendar 应为农历或公历）";
    return false;
  }
  d.lunar = cal == "农历";
  const std::string date = f.ReadString(id, "sDate", "");
  if (d.lunar ? !ParseLunarDate(date, d.month, d.day, d.leap) : !ParseSolarMonthDay(date, d.month, d.day)) {
    why = "日期读不懂（sDate=" + date + "）";
    return false;
  }
  if (f.ValueExists(id, "iYear") && !f.ReadString(id, "iYear", "").empty()) {
    const int y = f.ReadInteger(id, "iYear", calendar::kLastYear + 1);
    if (y < calendar::kFirstYear || y > calendar::kLastYear) {
      why = "年份不在 -4712..9999（iYear）";
      return false;
    }
    d.year = y;
  }
  d.note = f.ReadString(id, "sNote", "");
  d.remind = f.ReadBool(id, "bRemind", true);
  d.remindDaysBefore = std::clamp(f.ReadInteger(id, "iRemindBefore", 0), 0, kMaxRemindDays);
  return true;
}

}  // namespace

const char* MyDateKindName(MyDateKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::optional<MyDateKind> MyDateKindFromName(std::string_view name) {
  for (int i = 0; i < 4; ++i)
    if (name == kKindNames[i]) return static_cast<MyDateKind>(i);
  return std::nullopt;
}

std::string CountNumeral(int n) {
  static const char* digit[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (n < 0) return "负" + CountNumeral(-n);
  if (n < 10) return digit[n];
  if (n < 20) return std::string("十") + (n % 10 ? digit[n % 10] : "");
  if (n < 100) return std::string(digit[n / 10]) + "十" + (n % 10 ? digit[n % 10] : "");
  if (n < 10000) {
    std::string out = std::string(digit[n / 1000 % 10]) + "千";
    if (n < 1000) out.clear();
    const int h = n / 100 % 10, t = n / 10 % 10, u = n % 10;
    if (h) out += std::string(digit[h]) + "百";
    if (t) {
      if (!h && !out.empty()) out += "零";
      out += std::string(digit[t]) + "十";
    } else if (u && (h || !out.empty())) {
      out += "零";
    }
    if (u) out += digit[u];
    return out;
  }
  return std::to_string(n);
}

std::string MyDateText(const MyDate& d) {
  if (d.lunar) return calendar::LunarMonthName(d.month, d.leap) + calendar::LunarDayName(d.day);
  return std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
}

std::string MyDateValue(const MyDate& d) {
  if (d.lunar) return MyDateText(d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d", d.month, d.day);
  return buf;
}

bool ParseLunarDate(std::string_view s, int& month, int& day, bool& leap) {
  if (StartsWith(s, "农历")) s.remove_prefix(std::string_view("农历").size());
  leap = StartsWith(s, "闰");
  if (leap) s.remove_prefix(std::string_view("闰").size());
  int m = 0, dd = 0;
  if (!s.empty() && s[0] >= '0' && s[0] <= '9') {
    if (!ReadNumber(s, m) || s.empty() || (s[0] != '-' && s[0] != '/')) return false;
    s.remove_prefix(1);
    if (!ReadNumber(s, dd) || !s.empty()) return false;
  } else {
    static const std::pair<const char*, int> names[] = {
        {"十一月", 11}, {"十二月", 12}, {"冬月", 11}, {"腊月", 12}, {"正月", 1}, {"一月", 1}, {"二月", 2}, {"三月", 3},
        {"四月", 4},    {"五月", 5},    {"六月", 6},  {"七月", 7},  {"八月", 8}, {"九月", 9}, {"十月", 10}};
    for (const auto& [name, n] : names) {
      if (StartsWith(s, name)) {
        m = n;
        s.remove_prefix(std::string_view(name).size());
        break;
      }
    }
    if (m == 0) return false;
    for (int i = 1; i <= 30 && dd == 0; ++i)
      if (s == calendar::LunarDayName(i)) dd = i;
    if (dd == 0 && !s.empty() && s[0] >= '0' && s[0] <= '9' && (!ReadNumber(s, dd) || !s.empty())) return false;
  }
  if (m < 1 || m > 12 || dd < 1 || dd > 30) return false;
  month = m;
  day = dd;
  return true;
}

bool ParseSolarMonthDay(std::string_view s, int& month, int& day) {
  int m = 0, dd = 0;
  if (!ReadNumber(s, m) || s.empty() || (s[0] != '-' && s[0] != '/')) return false;
  s.remove_prefix(1);
  if (!ReadNumber(s, dd) || !s.empty()) return false;
  static const int longest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || dd < 1 || dd > longest[m - 1]) return false;
  month = m;
  day = dd;
  return true;
}

bool CheckMyDate(const MyDate& d, MYiDateEx& cal, std::string& why) {
  if (d.name.empty()) {
    why = "请填写名字";
    return false;
  }
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > (d.lunar ? 30 : 31)) {
    why = "没有这个日期";
    return false;
  }
  if (!d.lunar) {
    int m = 0, dd = 0;
    if (d.leap || !ParseSolarMonthDay(MyDateValue(d), m, dd)) {
      why = "没有这个日期";
      return false;
    }
  }
  if (d.remindDaysBefore < 0 || d.remindDaysBefore > kMaxRemindDays) {
    why = "提前提醒的天数应在 0..30";
    return false;
  }
  if (!d.year) return true;
  if (*d.year < calendar::kFirstYear || *d.year > calendar::kLastYear) {
    why = "年份不在 -4712..9999";
    return false;
  }
  if (d.lunar) {
    DateTimeRec solar;
    if (!SolarOf(cal, *d.year, d.month, d.day, d.leap, solar)) {
      why = "农历" + std::to_string(*d.year) + "年没有" + MyDateText(d);
      return false;
    }
  } else {
    const DateTimeRec rec{static_cast<int16_t>(*d.year), static_cast<int16_t>(d.month), static_cast<int16_t>(d.day), 12,
                          0};
    if (!cal.IsValidSolarDate(rec)) {
      why = std::to_string(*d.year) + "年没有" + MyDateText(d);
      return false;
    }
  }
  return true;
}

std::optional<Occurrence> OccurrenceIn(const MyDate& d, int index, int year, const MyDatesRules& rules,
                                       MYiDateEx& cal) {
  if (d.year && year < *d.year) return std::nullopt;
  if (year < calendar::kFirstYear || year > calendar::kLastYear) return std::nullopt;
  Occurrence o;
  o.index = index;
  o.year = year;
  const bool original = d.year && year == *d.year;
  if (d.lunar) {
    bool leap = d.leap;
    if (!original && d.leap) {
      DateTimeRec probe;
      leap = rules.leapMonth == LeapMonthRule::leapWhenPresent && SolarOf(cal, year, d.month, 1, true, probe);
      o.ordinaryMonth = !leap;
    }
    if (!SolarOf(cal, year, d.month, d.day, leap, o.solar)) {
      if (original || d.day != 30 || !SolarOf(cal, year, d.month, 29, leap, o.solar)) return std::nullopt;
      if (rules.day30 == Day30Rule::nextFirst) o.solar = DayAfter(cal, o.solar);
      o.shortMonth = true;
    }
  } else {
    DateTimeRec rec{static_cast<int16_t>(year), static_cast<int16_t>(d.month), static_cast<int16_t>(d.day), 12, 0};
    const int length = cal.DaysInMonth(rec);
    if (d.day > length && !original) {
      rec.day = static_cast<int16_t>(length);
      if (rules.day30 == Day30Rule::nextFirst) rec = DayAfter(cal, rec);
      o.shortMonth = true;
    }
    if (!cal.IsValidSolarDate(rec)) return std::nullopt;
    o.solar = rec;
  }
  DateTimeRec lunar;
  o.lunarLeap = cal.SolarToLunar(o.solar, lunar);
  o.lunarMonth = lunar.month;
  o.lunarDay = lunar.day;
  if (d.year) {
    const int elapsed = year - *d.year;
    int count = elapsed;
    if (d.kind == MyDateKind::birthday && rules.age == AgeRule::xusui) {
      // 虚岁 grows at each lunar new year: for a solar birthday, count the
      // lunar years between the birth and this day.
      const DateTimeRec born{static_cast<int16_t>(*d.year), static_cast<int16_t>(d.month), static_cast<int16_t>(d.day),
                             12, 0};
      count = d.lunar ? elapsed + 1 : LunarYearOf(cal, o.solar) - LunarYearOf(cal, born) + 1;
    }
    o.count = count;
    o.countText = CountText(d, elapsed, count, rules.age);
  }
  return o;
}

std::vector<Occurrence> OccurrencesBetween(const std::vector<MyDate>& dates, const MyDatesRules& rules,
                                           const DateTimeRec& from, const DateTimeRec& to, MYiDateEx& cal) {
  const long first = DayNumber(cal, from), last = DayNumber(cal, to);
  std::vector<std::pair<long, Occurrence>> found;
  for (size_t i = 0; i < dates.size(); ++i) {
    // 腊月 of lunar year Y lies in the solar year Y + 1.
    for (int y = from.year - (dates[i].lunar ? 1 : 0); y <= to.year; ++y) {
      const auto o = OccurrenceIn(dates[i], static_cast<int>(i), y, rules, cal);
      if (!o) continue;
      const long n = DayNumber(cal, o->solar);
      if (n >= first && n <= last) found.emplace_back(n, *o);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.index < b.second.index;
  });
  std::vector<Occurrence> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

std::string OccurrenceTitle(const MyDate& d, const Occurrence& o) {
  std::string t = d.name + " " + (d.label.empty() ? MyDateKindName(d.kind) : d.label);
  if (!o.countText.empty()) t += " · " + o.countText;
  return t;
}

std::string OccurrenceDescription(const MyDate& d, const Occurrence& o) {
  std::string t = "农历" + calendar::LunarMonthName(o.lunarMonth, o.lunarLeap) + calendar::LunarDayName(o.lunarDay);
  std::string why;
  if (o.ordinaryMonth) why = "本年按" + calendar::LunarMonthName(d.month, false);
  if (o.shortMonth) why += std::string(why.empty() ? "" : "，") + (d.lunar ? "该月无三十" : "本年无此日");
  if (!d.lunar) t = "公历" + std::to_string(o.solar.month) + "月" + std::to_string(o.solar.day) + "日，" + t;
  if (!why.empty()) t += "（记为" + MyDateText(d) + "，" + why + "）";
  t += "\n" + std::string(MyDateKindName(d.kind));
  if (!d.label.empty()) t += "（" + d.label + "）";
  if (d.year) t += "，始于" + std::to_string(*d.year) + "年";
  if (!o.countText.empty()) t += "，" + o.countText;
  if (!d.note.empty()) t += "\n" + d.note;
  return t;
}

std::vector<Reminder> RemindersOn(const std::vector<MyDate>& dates, const MyDatesRules& rules, const DateTimeRec& today,
                                  MYiDateEx& cal) {
  int ahead = 0;
  for (const MyDate& d : dates)
    if (d.remind) ahead = std::max(ahead, std::clamp(d.remindDaysBefore, 0, kMaxRemindDays));
  std::vector<Reminder> out;
  const long first = DayNumber(cal, today);
  for (Occurrence& o : OccurrencesBetween(dates, rules, today, DayAfter(cal, today, ahead), cal)) {
    const MyDate& d = dates[static_cast<size_t>(o.index)];
    const int n = static_cast<int>(DayNumber(cal, o.solar) - first);
    if (!d.remind || (n != 0 && n != d.remindDaysBefore)) continue;
    out.push_back({std::move(o), n, d.id + "@" + DateKey(today)});
  }
  return out;
}

// --- the file ------------------------------------------------------------

MyDatesFile::MyDatesFile() : path_(platform::DataFile("mydates.ini")) {}
MyDatesFile::MyDatesFile(std::string path) : path_(std::move(path)) {}

bool MyDatesFile::Load(std::vector<MyDate>& dates, MyDatesRules& rules, std::string* why,
                       std::vector<std::string>* skipped) const {
  dates.clear();
  rules = MyDatesRules{};
  const platform::IniFile f(path_);
  if (f.Unreadable()) {
    if (why) *why = f.Problem();
    return false;
  }
  rules.leapMonth = f.ReadString(kRules, "sLeapMonth", "本月") == "闰月" ? LeapMonthRule::leapWhenPresent
                                                                         : LeapMonthRule::ordinaryMonth;
  rules.day30 = f.ReadString(kRules, "sDay30", "廿九") == "初一" ? Day30Rule::nextFirst : Day30Rule::lastDay;
  rules.age = f.ReadString(kRules, "sAge", "虚岁") == "周岁" ? AgeRule::zhousui : AgeRule::xusui;
  rules.notify = f.ReadBool(kRules, "bNotify", true);
  for (const std::string& section : f.ReadSections()) {
    if (Folded(section) == kRules) continue;
    MyDate d;
    std::string problem;
    if (std::any_of(dates.begin(), dates.end(), [&](const MyDate& x) { return Folded(x.id) == Folded(section); }))
      problem = "重复的节";
    else if (ReadDate(f, section, d, problem))
      dates.push_back(std::move(d));
    if (!problem.empty() && skipped) skipped->push_back("[" + section + "]：" + problem);
  }
  return true;
}

bool MyDatesFile::Add(MyDate& d, std::string* why) const {
  platform::IniFile f(path_);
  if (f.Unreadable()) {
    if (why) *why = f.Problem();
    return false;
  }
  MyDate saved = d;
  saved.id = NewId(f);
  WriteDate(f, saved);
  if (!f.Save(why)) return false;
  d.id = saved.id;
  return true;
}

bool MyDatesFile::Update(const MyDate& d, std::string* why) const {
  platform::IniFile f(path_);
  if (f.Unreadable() || d.id.empty() || Folded(d.id) == kRules || !f.SectionExists(d.id)) {
    if (why) *why = f.Unreadable() ? f.Problem() : "没有这个日子：" + d.id;
    return false;
  }
  WriteDate(f, d);
  return f.Save(why);
}

bool MyDatesFile::Remove(const std::string& id, std::string* why) const {
  platform::IniFile f(path_);
  if (f.Unreadable() || id.empty() || Folded(id) == kRules || !f.SectionExists(id)) {
    if (why) *why = f.Unreadable() ? f.Problem() : "没有这个日子：" + id;
    return false;
  }
  f.EraseSection(id);
  return f.Save(why);
}

bool MyDatesFile::SaveRules(const MyDatesRules& r, std::string* why) const {
  platform::IniFile f(path_);
  f.WriteString(kRules, "sLeapMonth", r.leapMonth == LeapMonthRule::leapWhenPresent ? "闰月" : "本月");
  f.WriteString(kRules, "sDay30", r.day30 == Day30Rule::nextFirst ? "初一" : "廿九");
  f.WriteString(kRules, "sAge", r.age == AgeRule::zhousui ? "周岁" : "虚岁");
  f.WriteBool(kRules, "bNotify", r.notify);
  return f.Save(why);
}

// --- reminders shown -------------------------------------------------------

ReminderLog::ReminderLog() : path_(platform::DataFile("reminded.ini")) {}
ReminderLog::ReminderLog(std::string path) : path_(std::move(path)) {}

bool ReminderLog::Shown(const std::string& key) const { return platform::IniFile(path_).ValueExists("shown", key); }

bool ReminderLog::MarkShown(const std::string& key, const DateTimeRec& today) {
  platform::IniFile f(path_);
  MYiDateEx cal;
  const long now = DayNumber(cal, today);
  for (const std::string& k : f.ReadSection("shown")) {
    DateTimeRec day{};
    const std::string v = f.ReadString("shown", k, "");
    int y = 0, m = 0, dd = 0;
    if (std::sscanf(v.c_str(), "%d-%d-%d", &y, &m, &dd) == 3) {
      day = DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(dd), 12, 0};
      if (now - DayNumber(cal, day) <= 60) continue;
    }
    f.DeleteKey("shown", k);
  }
  f.WriteString("shown", key, DateKey(today));
  return f.Save();
}

}  // namespace kesu::almanac
