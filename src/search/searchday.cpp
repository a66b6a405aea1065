// The moment, its pillars, the day table and the two texts of the day page.
#include "search/searchday.h"

#include "almanac/names.h"
#include "almanac/pillars.h"
#include "almanac/strings.h"
#include "platform/beijingtime.h"

namespace kesu::search {

using almanac::BranchOf;
using almanac::Mod;
using almanac::StemOf;

namespace {

constexpr const char* kNoSuchDate = "不存在这个日期";
constexpr const char* kLunarOutOfRange = "时间越界，年份在-4713到9999之间";
constexpr const char* kReckoningOutOfRange = "公、农历正常转换年份在-4713到9999之间";
constexpr int kFirstYear = -4713;
constexpr int kLastYear = 9999;

}  // namespace

std::string_view EntryField(std::string_view entry, int n) {
  for (int i = 1; i < n; ++i) {
    const size_t star = entry.find('*');
    if (star == std::string_view::npos) return {};
    entry.remove_prefix(star + 1);
  }
  return entry.substr(0, entry.find('*'));
}

DateTimeRec SystemLocalTime() { return platform::BeijingDateTime(); }

MSearchDay::MSearchDay() : clock_(SystemLocalTime) {}

void MSearchDay::SetOutput(SearchOutput* output, SearchProgress* progress) {
  output_ = output;
  progress_ = progress;
}

void MSearchDay::SetStrings(const almanac::AlmanacStrings* strings) { strings_ = strings; }

void MSearchDay::SetClock(LocalClock clock) { clock_ = clock ? std::move(clock) : LocalClock(SystemLocalTime); }

bool MSearchDay::SetMoment() {
  ErrorText.clear();
  solarDate = {};
  lunarDate = {};
  solarCopy = {};
  yearPillar = monthPillar = dayPillar = 0;

  // The calendar object reads any numbers; a time or a Gregorian month and day
  // that no picker offers would give some other day's answer.
  if (inputDate.hour < 0 || inputDate.hour > 23 || inputDate.minute < 0 || inputDate.minute > 59 ||
      (lunarInput == 0 && (inputDate.month < 1 || inputDate.month > 12 || inputDate.day < 1))) {
    ErrorText = kNoSuchDate;
    return false;
  }
  if (lunarInput != 0) {
    std::string message;
    DateTimeRec solar;
    if (!calendar.LunarToSolar(inputDate, solar, leapMonth != 0, message)) {
      ErrorText = message;
      return false;
    }
    if (solar.year < kFirstYear || solar.year > kLastYear) {
      ErrorText = kLunarOutOfRange;
      return false;
    }
    solarDate = solar;
  } else {
    if (!calendar.IsValidSolarDate(inputDate)) {
      ErrorText = kNoSuchDate;
      return false;
    }
    solarDate = inputDate;
  }
  momentJulianDay = calendar.DateToJulian(solarDate);

  // The lunar day, like the day pillar, changes at 23:00.
  DateTimeRec reckoning = solarDate;
  if (reckoning.hour == 23) calendar.NextDay(reckoning);
  if (reckoning.year < kFirstYear || reckoning.year > kLastYear) {
    ErrorText = kReckoningOutOfRange;
    return false;
  }
  // 四离 and 四绝, like every fact of the day table, follow the day pillar.
  solarCopy = reckoning;
  leapMonth = calendar.SolarToLunar(reckoning, lunarDate) ? 1 : 0;
  return true;
}

void MSearchDay::ComputePillars() {
  const almanac::Pillars p = almanac::PillarsAt(calendar, solarDate);
  yearPillar = static_cast<int16_t>(p.year);
  monthPillar = static_cast<int16_t>(p.month);
  dayPillar = static_cast<int16_t>(p.day);
}

int MSearchDay::SolarMonthNumber() const {
  int m1 = BranchOf(monthPillar) - 2;
  if (m1 < 1) m1 += 12;
  return m1;
}

int MSearchDay::DayTableKey() const {
  int d0 = dayPillar - 1;
  if (d0 < 0) d0 += 60;
  return kDayTableBase + 60 * SolarMonthNumber() + d0;
}

std::string MSearchDay::DayEntry() const {
  const almanac::AlmanacStrings& table = strings_ != nullptr ? *strings_ : almanac::AlmanacStrings::Builtin();
  return table.Get(DayTableKey());
}

SeasonMark MSearchDay::SeasonMarkOfDay() {
  const std::vector<TermEntry> terms = calendar.YearTerms(solarCopy.year);
  for (size_t i = 0; i < terms.size() && i < 30; ++i) {
    const TermEntry& t = terms[i];
    if (t.date.year == kTermListEnd) break;
    const int kind = t.number % 6;  // 5: 春分 夏至 秋分 冬至; 2: 立春 立夏 立秋 立冬
    if (kind != 5 && kind != 2) continue;
    DateTimeRec before{t.date.year, t.date.month, t.date.day, 12, 1};
    calendar.JulianToDate(calendar.DateToJulian(before) - 1, before);
    if (before.year == solarCopy.year && before.month == solarCopy.month && before.day == solarCopy.day) {
      return kind == 5 ? SeasonMark::kSiLi : SeasonMark::kSiJue;
    }
  }
  return SeasonMark::kNone;
}

std::string MSearchDay::BadStars() {
  std::string bad(EntryField(DayEntry(), 4));
  const SeasonMark mark = SeasonMarkOfDay();
  if (mark == SeasonMark::kSiLi) bad += "-四离";
  if (mark == SeasonMark::kSiJue) bad += "-四绝";
  return bad;
}

bool MSearchDay::DescribeDay(const DayRequest& request, std::string& good, std::string& bad) {
  lunarInput = request.lunarInput;
  leapMonth = request.leapMonth;
  inputDate = DateTimeRec{request.year, request.month, request.day, request.hour, request.minute};
  if (!SetMoment()) return false;
  ComputePillars();
  const std::string entry = DayEntry();
  good = "★值日吉星：" + std::string(EntryField(entry, 2)) + "\r\n\r\n今日宜：" + std::string(EntryField(entry, 3));
  bad = "●值日凶星：" + BadStars() + "\r\n\r\n今日忌：" + std::string(EntryField(entry, 5));
  return true;
}

DayRequest SolarDayRequest(const DateTimeRec& moment) {
  DayRequest r;
  r.year = moment.year;
  r.month = moment.month;
  r.day = moment.day;
  r.hour = moment.hour;
  r.minute = moment.minute;
  return r;
}

}  // namespace kesu::search
