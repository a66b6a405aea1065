// The lunar calendar and the solar terms of MYiDateEx.
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "astro/civilminute.h"
#include "astro/constants.h"
#include "astro/positions.h"
#include "calendar/yidateex.h"

namespace kesu {

using astro::EventKind;
using astro::FloorInt;

namespace {

// Month numbers counted from the month that holds the winter solstice (建子).
constexpr int kMonthTable[12] = {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

constexpr double kTropicalYear = 365.2422;

struct YearTables {
  int32_t leapIndex;
  int monthNumber[14];
  int termDay[27];
  int newMoonDay[15];
  int monthLength[14];
};

// Lunar-year tables depend only on which winter solstice opens them, and the
// solstice day only on its year index; both are pure, so they are shared by
// every object. A conversion reads the same numbers it would have computed.
class YearCache {
 public:
  bool FindSolstice(int n, int& day) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = solstices_.find(n);
    if (it == solstices_.end()) return false;
    day = it->second;
    return true;
  }
  void PutSolstice(int n, int day) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (solstices_.size() > kLimit) solstices_.clear();
    solstices_[n] = day;
  }
  bool FindTables(int64_t key, YearTables& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = tables_.find(key);
    if (it == tables_.end()) return false;
    out = it->second;
    return true;
  }
  void PutTables(int64_t key, const YearTables& t) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (tables_.size() > kLimit) tables_.clear();
    tables_[key] = t;
  }

 private:
  // More than every year from -4712 to 9999; past that, start afresh.
  static constexpr size_t kLimit = 40000;
  std::mutex mutex_;
  std::unordered_map<int, int> solstices_;
  std::unordered_map<int64_t, YearTables> tables_;
};

YearCache& SharedYearCache() {
  static YearCache cache;
  return cache;
}

// Ancient civil years: the first new moon of civil year y, the number of its
// 13th month and the offset of its first month in the month table.
struct AncientRow {
  int fromYear;
  double yearFactor, phase;
  double dayOffset;
  int thirteenth;
  int offset;
};
constexpr AncientRow kAncientRows[] = {
    {-721, 12.368422, 0.342, 993847, 13, 2},
    {-479, 12.368422, 0.5, 905462, 13, 2},
    {-220, 12.369, 0.866, 810904, 10, 11},
};

}  // namespace

void MYiDateEx::BuildLunarYear(int d) {
  // Step 1: the winter solstice on or before d.
  const int n = FloorInt((d - 355 + 183) / kTropicalYear);
  double w = n * kTropicalYear + 355;
  YearCache& cache = SharedYearCache();
  int solstice = 0;
  if (!useYearCache_ || !cache.FindSolstice(n, solstice)) {
    solstice = TermOrNewMoonDay(w, EventKind::kTerm);
    if (useYearCache_) cache.PutSolstice(n, solstice);
  }
  const bool earlier = solstice > d;
  if (earlier) w -= kTropicalYear;

  if (!useYearCache_) {
    lastYearKey_ = INT64_MIN;
    ComputeLunarYear(w);
    return;
  }
  const int64_t key = 2 * static_cast<int64_t>(n) + (earlier ? 1 : 0);
  if (key == lastYearKey_) return;  // these tables are already here
  YearTables t;
  if (cache.FindTables(key, t)) {
    leapIndex = t.leapIndex;
    std::memcpy(monthNumber, t.monthNumber, sizeof monthNumber);
    std::memcpy(termDay, t.termDay, sizeof termDay);
    std::memcpy(newMoonDay, t.newMoonDay, sizeof newMoonDay);
    std::memcpy(monthLength, t.monthLength, sizeof monthLength);
  } else {
    ComputeLunarYear(w);
    t.leapIndex = leapIndex;
    std::memcpy(t.monthNumber, monthNumber, sizeof monthNumber);
    std::memcpy(t.termDay, termDay, sizeof termDay);
    std::memcpy(t.newMoonDay, newMoonDay, sizeof newMoonDay);
    std::memcpy(t.monthLength, monthLength, sizeof monthLength);
    cache.PutTables(key, t);
  }
  lastYearKey_ = key;
}

void MYiDateEx::ComputeLunarYear(double w) {
  // Step 2: 25 terms from the solstice, and the two terms before it.
  for (int i = 0; i < 25; ++i) termDay[i] = TermOrNewMoonDay(w + 15.2184 * i, EventKind::kTerm);
  termDay[25] = TermOrNewMoonDay(w - 15.2, EventKind::kTerm);
  termDay[26] = TermOrNewMoonDay(w - 30.4, EventKind::kTerm);

  // Step 3: the new moon on or before the solstice, and 14 after it.
  double nm = TermOrNewMoonDay(termDay[0], EventKind::kNewMoon);
  if (nm > termDay[0]) nm -= 29.53;
  for (int i = 0; i < 15; ++i) newMoonDay[i] = TermOrNewMoonDay(nm + 29.5306 * i, EventKind::kNewMoon);

  // Step 4.
  leapIndex = 0;
  int seq[14];
  for (int i = 0; i < 14; ++i) {
    monthLength[i] = newMoonDay[i + 1] - newMoonDay[i];
    seq[i] = i;
  }

  // Step 5: the ancient calendars number their months by the civil year.
  const int yy = FloorInt((termDay[0] + 190) / kTropicalYear) + 2000;
  if (yy >= -721 && yy <= -104) {
    NumberMonthsAncient(yy, false);
    return;
  }

  // Step 6: a year of 13 months repeats the number of the first month that
  // holds no principal term.
  if (newMoonDay[13] <= termDay[24]) {
    int i = 1;
    while (i < 13 && newMoonDay[i + 1] > termDay[2 * i]) ++i;
    leapIndex = i;
    for (int k = i; k < 14; ++k) {
      seq[k] -= 1;
      if (seq[k] < 1) seq[k] = 12;
    }
  }

  // Step 7: names, with the month reforms of the historical dynasties.
  for (int i = 0; i < 14; ++i) {
    const int jd = newMoonDay[i] + static_cast<int>(astro::J2000);
    const int s = seq[i];
    int number = kMonthTable[s % 12];
    if ((jd >= 1724360 && jd <= 1729794) || (jd >= 1807724 && jd <= 1808699)) {
      number = kMonthTable[(s + 1) % 12];  // 9-23 (Xin) and 237-239 (Wei): 建丑
    } else if (jd >= 1999349 && jd <= 1999467) {
      number = kMonthTable[(s + 2) % 12];  // 761-762 (Tang): 建子
    } else if (jd >= 1973067 && jd <= 1977052) {
      number = (s % 12 == 0 || s == 2) ? 1 : kMonthTable[s % 12];  // 689-700 (Zhou): 正月 is 11
    }
    if (jd == 1729794 || jd == 1808699) number = 12;
    monthNumber[i] = number;
  }
  // This table ends in civil year -721, whose months the next table numbers
  // the ancient way: the months they share get the same numbers here, or a
  // month would change its number at the meeting of the two tables.
  if (yy == -722) NumberMonthsAncient(yy, true);
}

void MYiDateEx::NumberMonthsAncient(int yy, bool onlyRuled) {
  // Months have no leap flag here. For the table of -721 the year before has no
  // rule; a month that begins before the first new moon of civil year -721
  // keeps the plain numbering from the solstice month (onlyRuled: keeps the
  // number it has).
  bool known[3] = {false, false, false};
  int ns[3] = {0, 0, 0};
  const AncientRow* rows[3] = {nullptr, nullptr, nullptr};
  for (int j = 0; j < 3; ++j) {
    const int y = yy - 1 + j;
    for (const AncientRow& r : kAncientRows) {
      if (y >= r.fromYear) rows[j] = &r;
    }
    if (rows[j] == nullptr) continue;
    const AncientRow& r = *rows[j];
    const double guess = FloorInt((y - r.fromYear) * r.yearFactor + r.phase) * 29.5306 - r.dayOffset;
    ns[j] = TermOrNewMoonDay(guess, EventKind::kNewMoon);
    known[j] = true;
  }
  for (int i = 0; i < 14; ++i) {
    int j = -1;
    for (int k = 0; k < 3; ++k) {
      if (known[k] && newMoonDay[i] >= ns[k]) j = k;
    }
    if (j < 0) {
      if (!onlyRuled) monthNumber[i] = kMonthTable[i % 12];
      continue;
    }
    if (leapIndex == i) leapIndex = 0;
    const int f = FloorInt((newMoonDay[i] - ns[j] + 15) / 29.5306);
    monthNumber[i] = f < 12 ? kMonthTable[(f + rows[j]->offset) % 12] : rows[j]->thirteenth;
  }
}

void MYiDateEx::LunarDateOfDay(int d, DateTimeRec& lunar, bool& leap, int* monthLengthOut) const {
  int b = FloorInt((d - newMoonDay[0]) / 30.0);
  if (b < 13 && d >= newMoonDay[b + 1]) b += 1;
  lunar.day = static_cast<int16_t>(d - newMoonDay[b] + 1);
  lunar.month = static_cast<int16_t>(monthNumber[b]);
  if (monthLengthOut != nullptr) *monthLengthOut = monthLength[b];
  leap = leapIndex != 0 && b == leapIndex;

  // The lunar year is that of the last month 1 (not a leap one) that has begun;
  // when none has begun in this table, a year before the next one. Tables of
  // the Zhou calendar (689-700) and of the ancient civil years hold two months
  // numbered 1: a day after the first of them belongs to its year, not to the
  // year before the second.
  int base = newMoonDay[2];
  bool begun = false;
  for (int i = 0; i < 14; ++i) {
    if (monthNumber[i] != 1 || (leapIndex != 0 && i == leapIndex)) continue;
    if (newMoonDay[i] > d) {
      if (!begun) base = newMoonDay[i] - 365;
      break;
    }
    base = newMoonDay[i];
    begun = true;
  }
  lunar.year = static_cast<int16_t>(FloorInt((base + 5810) / kTropicalYear + 0.5) + 1984);
}

bool MYiDateEx::SolarToLunar(const DateTimeRec& solar, DateTimeRec& lunar, int* monthLengthOut) {
  const DateTimeRec noon{solar.year, solar.month, solar.day, 12, 0};
  const int d = FloorInt(DateToJulian(noon)) - static_cast<int>(astro::J2000);
  dayNumber = d;
  BuildLunarYear(d);
  bool leap = false;
  LunarDateOfDay(d, lunar, leap, monthLengthOut);
  lunar.hour = solar.hour;
  lunar.minute = solar.minute;
  return leap;
}

bool MYiDateEx::LunarToSolar(const DateTimeRec& lunar, DateTimeRec& solar, bool leap, std::string& message) {
  DateTimeRec guess{lunar.year, lunar.month, lunar.day, 12, 0};
  if (guess.month == 2 && guess.day > 28) guess.day = 28;
  double j = DateToJulian(guess);
  DateTimeRec g;
  const bool gLeap = SolarToLunar(guess, g);
  auto key = [](const DateTimeRec& r, bool l) {
    return 354 * r.year + FloorInt(29.5 * r.month) + r.day + (l ? 30 : 0);
  };
  const double step = key(lunar, leap) < key(g, gLeap) ? -1 : 1;
  for (int tries = 0; tries < 181; ++tries) {
    const int d = FloorInt(j) - static_cast<int>(astro::J2000);
    BuildLunarYear(d);
    DateTimeRec got;
    bool gotLeap = false;
    LunarDateOfDay(d, got, gotLeap, nullptr);
    if (got.year == lunar.year && got.month == lunar.month && got.day == lunar.day && gotLeap == leap) {
      JulianToDate(j, solar);
      solar.hour = lunar.hour;
      solar.minute = lunar.minute;
      return true;
    }
    j += step;
  }
  message = "不存在这个农历日期，无法转换到公历！";
  return false;
}

EventDay MYiDateEx::TermDay(int year, int n) const {
  return TermDayOfAngle(astro::PI2 * ((year - 2000) + n / 360.0 + 1));
}

EventDay MYiDateEx::TermDayNear(double d) const {
  // The term the calendar's day search counts, from the spring equinox of 1999.
  const int k = FloorInt((d + astro::J2000 + 7 - 2451259) / kTropicalYear * 24);
  return TermDayOfAngle(k * astro::PI / 12);
}

EventDay MYiDateEx::TermDayOfAngle(double w) const {
  const astro::EventInstant at = astro::TermInstant(w);
  const double computed = at.civilDay + astro::J2000;
  const double d = at.civilDay;
  // Before 1645 the calendar's terms were mean terms, another thing than the
  // true terms shown; those keep their computed day.
  std::optional<int> history;
  if (astro::EraOf(d, EventKind::kTerm) == astro::CalendarEra::kCorrected)
    history = TermOrNewMoonDay(d, EventKind::kTerm);
  return DateEvent(computed, at.uncertaintySeconds, DoubtSeconds(computed, EventKind::kTerm), history);
}

EventDay MYiDateEx::NewMoonDay(double d) const {
  // The lunation the calendar's day search counts, from the new moon of 2000-01-07.
  const int k = FloorInt((d + astro::J2000 + 14 - 2451551) / 29.5306);
  const astro::EventInstant at = astro::NewMoonInstant(k * astro::PI2);
  const double computed = at.civilDay + astro::J2000;
  std::optional<int> history;
  const astro::CalendarEra era = astro::EraOf(d, EventKind::kNewMoon);
  if (era == astro::CalendarEra::kMean || era == astro::CalendarEra::kCorrected) {
    history = TermOrNewMoonDay(d, EventKind::kNewMoon);
  }
  return DateEvent(computed, at.uncertaintySeconds, DoubtSeconds(computed, EventKind::kNewMoon), history);
}

double MYiDateEx::TermInstant(int year, int n) { return TermDay(year, n).instant; }

DateTimeRec MYiDateEx::TermOfMonth(int y, int m, bool isJie) {
  const int k = 2 * m - 2 + (isJie ? 0 : 1);
  return astro::CivilMinute(TermInstant(y, 15 * k - 75));
}

int MYiDateEx::JieAngle(const DateTimeRec& moment) {
  const double t = DateToJulian(moment);
  // The almanac's instant: on the calendar of the time's day in 1645-1960.
  auto opens = [this, &moment](int n) { return TermInstant(moment.year, n); };
  int n = 30 * moment.month - 105;
  for (;;) {
    if (t < opens(n)) {
      n -= 30;
    } else if (t >= opens(n + 30)) {
      n += 30;
    } else {
      return n;
    }
  }
}

namespace {
// k/30 of a term angle n: 0 for the solar month that opens at 小寒.
int SolarMonthIndex(int n) {
  n %= 360;
  if (n < 0) n += 360;
  int k = n - 285;
  if (k < 0) k += 360;
  return k / 30;
}
}  // namespace

int MYiDateEx::JieSpan(const DateTimeRec& moment, DateTimeRec& open, DateTimeRec& middle, DateTimeRec& close,
                       int* solarYear) {
  const int n = JieAngle(moment);
  if (solarYear != nullptr) *solarYear = SolarYearOfAngle(moment, n);
  open = astro::CivilMinute(TermInstant(moment.year, n));
  middle = astro::CivilMinute(TermInstant(moment.year, n + 15));
  close = astro::CivilMinute(TermInstant(moment.year, n + 30));
  return (SolarMonthIndex(n) + 2) % 12;
}

TermEntry MYiDateEx::TermNear(const DateTimeRec& moment, bool isJie, int offset) {
  int n = JieAngle(moment);
  if (!isJie) n += 15;
  n += 30 * offset;
  TermEntry e;
  e.event = TermDay(moment.year, n);
  e.date = astro::CivilMinute(e.event.instant);
  e.number = static_cast<int16_t>(SolarMonthIndex(n) + 1);
  return e;
}

int MYiDateEx::SolarMonthOf(const DateTimeRec& moment) { return SolarMonthIndex(JieAngle(moment)) + 1; }

int MYiDateEx::SolarYearOf(const DateTimeRec& moment) { return SolarYearOfAngle(moment, JieAngle(moment)); }

int MYiDateEx::SolarYearOfAngle(const DateTimeRec& moment, int n) {
  // Term angles count from the moment's year; 立春 of that year is angle -45.
  return moment.year + FloorInt((n + 45) / 360.0);
}

std::vector<TermEntry> MYiDateEx::YearTerms(int y) {
  std::vector<TermEntry> rows;
  int b = -60;
  DateTimeRec r;
  do {
    b -= 15;
    r = astro::CivilMinute(TermInstant(y, b));
  } while (r.year == y && r.year > -4714);
  for (;;) {
    b += 15;
    const EventDay e = TermDay(y, b);
    r = astro::CivilMinute(e.instant);
    if (r.year != y || r.year > 9999) break;
    int k = ((b + 36000) % 360) - 285;
    if (k < 0) k += 360;
    rows.push_back({r, static_cast<int16_t>((k / 15) % 24), e});
  }
  TermEntry end;
  end.date.year = kTermListEnd;
  rows.push_back(end);
  return rows;
}

double MYiDateEx::EquationOfTime(const DateTimeRec& rec) {
  const double u = astro::JulianDayOf(rec.year, rec.month, rec.day + (rec.hour + rec.minute / 60.0) / 24.0) -
                   astro::BEIJING_OFFSET - astro::J2000;
  const double t = (u + astro::DeltaTDays(u)) / 36525;
  return 86400 * astro::EquationOfTimeDays(t);
}

int MYiDateEx::TrueSolarTime(float longitude, DateTimeRec& rec, ClockMode mode) {
  if (mode == ClockMode::Civil) return 0;
  const double j = DateToJulian(rec);
  const int e = mode == ClockMode::TrueSolar ? static_cast<int>(std::trunc(EquationOfTime(rec))) : 0;
  const int m = FloorInt((120 - static_cast<double>(longitude)) * 4 * 60);
  JulianToDate(j + static_cast<double>(e - m) / 86400, rec);
  return e;
}

}  // namespace kesu
