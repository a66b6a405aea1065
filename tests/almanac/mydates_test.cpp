// The user's dates: the rules that place them in a year, the counts, the
// readers of their dates, and the file that keeps them.
#include "almanac/mydates.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "calendar/moment_text.h"
#include "scratch_folder.h"

namespace kesu::almanac {
namespace {

MyDate Lunar(MyDateKind kind, int month, int day, bool leap, std::optional<int> year) {
  MyDate d;
  d.id = "t";
  d.name = "某";
  d.kind = kind;
  d.month = month;
  d.day = day;
  d.leap = leap;
  d.year = year;
  return d;
}

MyDate Solar(MyDateKind kind, int month, int day, std::optional<int> year) {
  MyDate d = Lunar(kind, month, day, false, year);
  d.lunar = false;
  return d;
}

MyDatesRules Rules(LeapMonthRule leap, Day30Rule day30, AgeRule age) {
  MyDatesRules r;
  r.leapMonth = leap;
  r.day30 = day30;
  r.age = age;
  return r;
}

constexpr auto kOrdinary = LeapMonthRule::ordinaryMonth;
constexpr auto kLeap = LeapMonthRule::leapWhenPresent;
constexpr auto kLast = Day30Rule::lastDay;
constexpr auto kNext = Day30Rule::nextFirst;
constexpr auto kXu = AgeRule::xusui;
constexpr auto kZhou = AgeRule::zhousui;

// The lunar years used: 2020 and 2058 have a 闰四月, 2025 and 2059 none (2025
// has a 闰六月); 腊月 has 30 days in lunar 2029 and 2033, 29 in 2025 and 2032
// ... (lunar 2032's 腊月三十 is 2033-01-30: its 腊月 has 30).
struct RuleCase {
  const char* what;
  MyDate date;
  MyDatesRules rules;
  int year;
  const char* solar;  // "" when there is no occurrence
  const char* lunar;  // the lunar date of that day
  const char* count;
};

TEST(MyDates, RulesPlaceEachYear) {
  const MyDate leapBirth = Lunar(MyDateKind::birthday, 4, 8, true, 2020);
  const MyDate leapNoYear = Lunar(MyDateKind::birthday, 4, 8, true, std::nullopt);
  const MyDate lastDay = Lunar(MyDateKind::memorial, 12, 30, false, std::nullopt);
  const MyDate lastDay2029 = Lunar(MyDateKind::memorial, 12, 30, false, 2029);
  const MyDate born1956 = Lunar(MyDateKind::birthday, 3, 8, false, 1956);
  const MyDate feb29 = Solar(MyDateKind::birthday, 2, 29, 2000);
  const MyDate jan10 = Solar(MyDateKind::birthday, 1, 10, 2000);
  const MyDate wedding = Solar(MyDateKind::anniversary, 10, 1, 2000);
  const MyDate leap30 = Lunar(MyDateKind::other, 6, 30, true, std::nullopt);
  const RuleCase cases[] = {
      // A leap-month birth: the original year is the birth itself under either rule.
      {"leap birth, own year", leapBirth, Rules(kOrdinary, kLast, kXu), 2020, "2020-05-30", "闰四月初八", "出生"},
      {"leap birth, own year", leapBirth, Rules(kLeap, kLast, kXu), 2020, "2020-05-30", "闰四月初八", "出生"},
      {"before the first year", leapBirth, Rules(kOrdinary, kLast, kXu), 2019, "", "", ""},
      {"no leap month that year", leapBirth, Rules(kOrdinary, kLast, kXu), 2025, "2025-05-05", "四月初八", "虚岁六"},
      {"no leap month that year", leapBirth, Rules(kLeap, kLast, kZhou), 2059, "2059-05-19", "四月初八", "三十九周岁"},
      {"leap month, kept ordinary", leapBirth, Rules(kOrdinary, kLast, kZhou), 2058, "2058-04-30", "四月初八",
       "三十八周岁"},
      {"leap month, in the leap month", leapBirth, Rules(kLeap, kLast, kZhou), 2058, "2058-05-29", "闰四月初八",
       "三十八周岁"},
      {"leap month, no year", leapNoYear, Rules(kLeap, kLast, kXu), 2058, "2058-05-29", "闰四月初八", ""},
      {"leap month, no year", leapNoYear, Rules(kLeap, kLast, kXu), 1900, "1900-05-06", "四月初八", ""},
      // Day 30 in a 29-day month: the 29th (除夕 for 腊月) or the next day.
      {"day 30, 29-day month", lastDay, Rules(kOrdinary, kLast, kXu), 2025, "2026-02-16", "腊月廿九", ""},
      {"day 30, 29-day month", lastDay, Rules(kOrdinary, kNext, kXu), 2025, "2026-02-17", "正月初一", ""},
      {"day 30, 30-day month", lastDay, Rules(kOrdinary, kNext, kXu), 2033, "2034-02-18", "腊月三十", ""},
      {"memorial, own year", lastDay2029, Rules(kOrdinary, kLast, kXu), 2029, "2030-02-02", "腊月三十", "逝世"},
      {"memorial, before", lastDay2029, Rules(kOrdinary, kLast, kXu), 2028, "", "", ""},
      {"memorial, 29 days", lastDay2029, Rules(kOrdinary, kLast, kXu), 2030, "2031-01-22", "腊月廿九", "一周年"},
      {"memorial, 30 days", lastDay2029, Rules(kOrdinary, kLast, kXu), 2032, "2033-01-30", "腊月三十", "三周年"},
      // A leap month's day 30 kept in an ordinary month of 29 days, or in a leap month.
      {"leap day 30", leap30, Rules(kLeap, kNext, kXu), 2025, "2025-08-23", "七月初一", ""},
      {"leap day 30", leap30, Rules(kOrdinary, kLast, kXu), 2025, "2025-07-24", "六月三十", ""},
      // The counts.
      {"虚岁", born1956, Rules(kOrdinary, kLast, kXu), 2025, "2025-04-05", "三月初八", "虚岁七十（七十大寿）"},
      {"周岁", born1956, Rules(kOrdinary, kLast, kZhou), 2025, "2025-04-05", "三月初八", "六十九周岁"},
      {"solar 29 Feb", feb29, Rules(kOrdinary, kLast, kZhou), 2025, "2025-02-28", "二月初一", "二十五周岁"},
      {"solar 29 Feb", feb29, Rules(kOrdinary, kNext, kZhou), 2025, "2025-03-01", "二月初二", "二十五周岁"},
      {"solar 29 Feb", feb29, Rules(kOrdinary, kLast, kZhou), 2028, "2028-02-29", "二月初五", "二十八周岁"},
      // 虚岁 of a solar birthday: lunar years, 2000-02-29 in lunar 2000, 2025-02-28 in lunar 2025.
      {"solar 虚岁", feb29, Rules(kOrdinary, kLast, kXu), 2025, "2025-02-28", "二月初一", "虚岁二十六"},
      // 2000-01-10 lies in lunar 1999, 2025-01-10 in lunar 2024.
      {"solar 虚岁 before 春节", jan10, Rules(kOrdinary, kLast, kXu), 2025, "2025-01-10", "腊月十一", "虚岁二十六"},
      {"anniversary", wedding, Rules(kOrdinary, kLast, kXu), 2025, "2025-10-01", "八月初十", "二十五周年"},
      {"anniversary, own year", wedding, Rules(kOrdinary, kLast, kXu), 2000, "2000-10-01", "九月初四", "当年"},
  };
  MYiDateEx cal;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.year));
    const auto o = OccurrenceIn(c.date, 0, c.year, c.rules, cal);
    if (*c.solar == 0) {
      EXPECT_FALSE(o.has_value());
      continue;
    }
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(calendar::FormatDate(o->solar), c.solar);
    EXPECT_EQ(calendar::LunarMonthName(o->lunarMonth, o->lunarLeap) + calendar::LunarDayName(o->lunarDay), c.lunar);
    EXPECT_EQ(o->countText, c.count);
    EXPECT_EQ(o->year, c.year);
  }
}

// A date given with its year must exist in that year.
TEST(MyDates, CheckRefusesDatesThatNeverWere) {
  MYiDateEx cal;
  std::string why;
  EXPECT_TRUE(CheckMyDate(Lunar(MyDateKind::birthday, 4, 8, true, 2020), cal, why));
  EXPECT_FALSE(CheckMyDate(Lunar(MyDateKind::birthday, 4, 8, true, 2025), cal, why));  // 2025 has 闰六月
  EXPECT_EQ(why, "农历2025年没有闰四月初八");
  EXPECT_FALSE(CheckMyDate(Lunar(MyDateKind::memorial, 12, 30, false, 2025), cal, why));
  EXPECT_TRUE(CheckMyDate(Lunar(MyDateKind::memorial, 12, 30, false, std::nullopt), cal, why));
  EXPECT_FALSE(CheckMyDate(Solar(MyDateKind::birthday, 2, 29, 2025), cal, why));
  EXPECT_TRUE(CheckMyDate(Solar(MyDateKind::birthday, 2, 29, 2024), cal, why));
  MyDate nameless = Lunar(MyDateKind::other, 1, 1, false, std::nullopt);
  nameless.name.clear();
  EXPECT_FALSE(CheckMyDate(nameless, cal, why));
}

TEST(MyDates, ReadsLunarAndSolarDates) {
  struct Case {
    const char* text;
    int month, day;
    bool leap;
  };
  const Case good[] = {{"闰四月初八", 4, 8, true},    {"腊月三十", 12, 30, false},   {"冬月初一", 11, 1, false},
                       {"十一月十五", 11, 15, false}, {"十二月廿三", 12, 23, false}, {"正月二十", 1, 20, false},
                       {"十月廿一", 10, 21, false},   {"农历三月初八", 3, 8, false}, {"4-8", 4, 8, false},
                       {"闰4-8", 4, 8, true},         {"12/30", 12, 30, false},      {"五月5", 5, 5, false}};
  for (const Case& c : good) {
    int m = 0, d = 0;
    bool leap = !c.leap;
    EXPECT_TRUE(ParseLunarDate(c.text, m, d, leap)) << c.text;
    EXPECT_EQ(m * 100 + d, c.month * 100 + c.day) << c.text;
    EXPECT_EQ(leap, c.leap) << c.text;
  }
  for (const char* bad : {"", "闰", "四月", "十三月初一", "四月三十一", "4-31", "13-1", "4-", "abc", "四月初八日"}) {
    int m = 0, d = 0;
    bool leap = false;
    EXPECT_FALSE(ParseLunarDate(bad, m, d, leap)) << bad;
  }
  int m = 0, d = 0;
  EXPECT_TRUE(ParseSolarMonthDay("02-29", m, d));
  EXPECT_TRUE(ParseSolarMonthDay("5-20", m, d));
  EXPECT_EQ(m * 100 + d, 520);
  for (const char* bad : {"02-30", "04-31", "13-01", "0-1", "5", "5-", "5-20x"})
    EXPECT_FALSE(ParseSolarMonthDay(bad, m, d)) << bad;
  // What is written is read back.
  for (const Case& c : good) {
    MyDate x = Lunar(MyDateKind::other, c.month, c.day, c.leap, std::nullopt);
    bool leap = false;
    EXPECT_TRUE(ParseLunarDate(MyDateValue(x), m, d, leap));
    EXPECT_EQ(m * 1000 + d * 10 + leap, c.month * 1000 + c.day * 10 + c.leap);
  }
}

TEST(MyDates, CountNumerals) {
  const std::pair<int, const char*> cases[] = {
      {1, "一"},     {10, "十"},        {11, "十一"},      {20, "二十"},   {70, "七十"},       {99, "九十九"},
      {100, "一百"}, {101, "一百零一"}, {110, "一百一十"}, {1000, "一千"}, {1005, "一千零五"}, {2025, "二千零二十五"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(CountNumeral(n), text) << n;
}

// The list of a span comes in date order, each year's occurrence once.
TEST(MyDates, OccurrencesOfASpanInDateOrder) {
  std::vector<MyDate> dates = {Lunar(MyDateKind::memorial, 12, 30, false, std::nullopt),
                               Lunar(MyDateKind::birthday, 1, 1, false, std::nullopt),
                               Solar(MyDateKind::anniversary, 2, 16, std::nullopt)};
  MYiDateEx cal;
  const auto found =
      OccurrencesBetween(dates, MyDatesRules{}, DateTimeRec{2026, 1, 1, 12, 0}, DateTimeRec{2026, 12, 31, 12, 0}, cal);
  ASSERT_EQ(found.size(), 3u);  // 腊月 of lunar 2026 lies in 2027
  EXPECT_EQ(calendar::FormatDate(found[0].solar), "2026-02-16");
  EXPECT_EQ(found[0].index, 0);  // same day: list order
  EXPECT_EQ(found[1].index, 2);
  EXPECT_EQ(calendar::FormatDate(found[2].solar), "2026-02-17");
}

// Reminders on the day and the set days before; never for a date without them.
TEST(MyDates, RemindersDueOnADay) {
  std::vector<MyDate> dates = {Lunar(MyDateKind::memorial, 12, 23, false, 2000),
                               Lunar(MyDateKind::birthday, 1, 1, false, std::nullopt)};
  dates[0].id = "a";
  dates[0].remindDaysBefore = 3;
  dates[1].id = "b";
  dates[1].remind = false;
  MYiDateEx cal;
  // 腊月廿三 of lunar 2025 is 2026-02-10.
  const std::pair<DateTimeRec, int> cases[] = {
      {{2026, 2, 7, 12, 0}, 3}, {{2026, 2, 8, 12, 0}, -1}, {{2026, 2, 10, 12, 0}, 0}, {{2026, 2, 17, 12, 0}, -1}};
  for (const auto& [day, ahead] : cases) {
    const auto due = RemindersOn(dates, MyDatesRules{}, day, cal);
    SCOPED_TRACE(calendar::FormatDate(day));
    if (ahead < 0) {
      EXPECT_TRUE(due.empty());
      continue;
    }
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].daysAhead, ahead);
    EXPECT_EQ(due[0].key, "a@" + calendar::FormatDate(day));
    EXPECT_EQ(due[0].occurrence.countText, "二十五周年");
  }
}

class MyDatesFileTest : public test::ScratchDataFolder {
 protected:
  std::string Path() const { return (dir_ / "mydates.ini").string(); }
  std::string Read() const {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(MyDatesFileTest, AddUpdateRemoveReadBack) {
  const MyDatesFile file;
  EXPECT_EQ(file.Path(), Path());
  MyDate mother = Lunar(MyDateKind::birthday, 4, 8, true, 1960);
  mother.name = "妈妈";
  mother.note = "吃长寿面";
  MyDate grandfather = Lunar(MyDateKind::memorial, 12, 30, false, std::nullopt);
  grandfather.name = "爷爷";
  grandfather.remindDaysBefore = 3;
  MyDate wedding = Solar(MyDateKind::anniversary, 10, 1, 2000);
  wedding.name = "结婚";
  wedding.label = "结婚纪念";
  for (MyDate* d : {&mother, &grandfather, &wedding}) ASSERT_TRUE(file.Add(*d));
  EXPECT_NE(mother.id, grandfather.id);
  MyDatesRules rules;
  rules.leapMonth = kLeap;
  rules.age = kZhou;
  ASSERT_TRUE(file.SaveRules(rules));
  // Readable by a person.
  const std::string text = Read();
  for (const char* line : {"sName=妈妈", "sDate=闰四月初八", "sDate=腊月三十", "sDate=10-01", "sLeapMonth=闰月",
                           "sKind=忌日", "iYear=1960", "sCalendar=公历"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  grandfather.note = "备好纸钱";
  ASSERT_TRUE(file.Update(grandfather));
  ASSERT_TRUE(file.Remove(wedding.id));
  EXPECT_FALSE(file.Remove(wedding.id));
  std::vector<MyDate> dates;
  MyDatesRules back;
  ASSERT_TRUE(file.Load(dates, back));
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates[0].name, "妈妈");
  EXPECT_TRUE(dates[0].leap);
  EXPECT_EQ(dates[0].year, 1960);
  EXPECT_EQ(dates[0].note, "吃长寿面");
  EXPECT_EQ(dates[1].note, "备好纸钱");
  EXPECT_EQ(dates[1].remindDaysBefore, 3);
  EXPECT_FALSE(dates[1].year.has_value());
  EXPECT_EQ(back.leapMonth, kLeap);
  EXPECT_EQ(back.age, kZhou);
  EXPECT_EQ(back.day30, kLast);
}

// A section a person broke is skipped and named; the others still count.
TEST_F(MyDatesFileTest, BrokenSectionsAreSkipped) {
  std::ofstream(Path()) << "[a]\nsName=甲\nsDate=三月初八\n[b]\nsName=乙\nsDate=十三月初一\n[c]\nsDate=正月初一\n"
                           "[d]\nsName=丁\nsKind=生日\nsCalendar=公历\nsDate=02-29\niYear=2000\n"
                           "[A]\nsName=又一个甲\nsDate=四月初八\n[RULES]\nsAge=周岁\n";
  std::vector<MyDate> dates;
  MyDatesRules rules;
  std::vector<std::string> skipped;
  ASSERT_TRUE(MyDatesFile().Load(dates, rules, nullptr, &skipped));
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates[0].kind, MyDateKind::other);
  EXPECT_FALSE(dates[1].lunar);
  ASSERT_EQ(skipped.size(), 3u);  // [b], [c], and [A], which names [a] again
  EXPECT_EQ(skipped[0].rfind("[b]", 0), 0u);
  EXPECT_EQ(skipped[2].rfind("[A]", 0), 0u);
  EXPECT_EQ(rules.age, kZhou);
}

// A file that is there but cannot be read is never written over.
TEST_F(MyDatesFileTest, UnreadableFileIsNeverOverwritten) {
  const std::string big(5 << 20, ';');  // over the settings files' size limit
  std::ofstream(Path(), std::ios::binary) << big;
  const MyDatesFile file;
  std::vector<MyDate> dates;
  MyDatesRules rules;
  std::string why;
  EXPECT_FALSE(file.Load(dates, rules, &why));
  EXPECT_FALSE(why.empty());
  MyDate d = Lunar(MyDateKind::birthday, 1, 1, false, std::nullopt);
  EXPECT_FALSE(file.Add(d, &why));
  EXPECT_FALSE(file.Remove("x", &why));
  EXPECT_FALSE(file.SaveRules(rules, &why));
  EXPECT_EQ(Read().size(), big.size());
  std::filesystem::remove(Path());
  std::filesystem::create_directory(Path());  // a folder at its place
  EXPECT_FALSE(file.Add(d, &why));
  EXPECT_TRUE(std::filesystem::is_directory(Path()));
}

// A process killed while it adds and removes dates leaves a whole file: the
// dates before or after the change, every one readable.
TEST_F(MyDatesFileTest, KilledDuringSavesLosesNothing) {
  const MyDatesFile file;
  for (int i = 0; i < 40; ++i) {
    MyDate d = Lunar(MyDateKind::birthday, 1 + i % 12, 1 + i % 30, false, 1950 + i);
    d.name = "人" + std::to_string(i);
    d.note = std::string(200, 'x');
    ASSERT_TRUE(file.Add(d));
  }
  std::mt19937 random(27);
  for (int kill = 0; kill < 20; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        MyDate d = Lunar(MyDateKind::memorial, 5, 5, false, std::nullopt);
        d.name = "临时";
        if (!file.Add(d) || !file.Remove(d.id)) _exit(3);
      }
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(500, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<MyDate> dates;
    MyDatesRules rules;
    std::vector<std::string> skipped;
    ASSERT_TRUE(file.Load(dates, rules, nullptr, &skipped));
    EXPECT_TRUE(skipped.empty());
    ASSERT_TRUE(dates.size() == 40 || dates.size() == 41) << dates.size();
    if (dates.size() == 41) {
      ASSERT_TRUE(file.Remove(dates.back().id));
    }
  }
}

// Shown once per date and day, also for a new process (a new log object).
TEST_F(MyDatesFileTest, RemindersShownOnce) {
  const DateTimeRec today{2026, 2, 7, 12, 0};
  EXPECT_FALSE(ReminderLog().Shown("a@2026-02-07"));
  ASSERT_TRUE(ReminderLog().MarkShown("a@2026-02-07", today));
  EXPECT_TRUE(ReminderLog().Shown("a@2026-02-07"));
  EXPECT_FALSE(ReminderLog().Shown("a@2026-02-10"));
  // Two months on, the old entry goes.
  ASSERT_TRUE(ReminderLog().MarkShown("a@2026-04-20", DateTimeRec{2026, 4, 20, 12, 0}));
  EXPECT_FALSE(ReminderLog().Shown("a@2026-02-07"));
  EXPECT_TRUE(ReminderLog().Shown("a@2026-04-20"));
}

}  // namespace
}  // namespace kesu::almanac
