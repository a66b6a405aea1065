#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "almanac/strings.h"
#include "search/searchday.h"
#include "search/vocabulary.h"

namespace kesu::search {
namespace {

// A day table with entry(key) for every key that gives a non-empty text.
almanac::AlmanacStrings Table(const std::function<std::string(int)>& entry) {
  std::string text;
  for (int k = 3000; k < 3720; ++k) {
    const std::string e = entry(k);
    if (!e.empty()) text += std::to_string(k) + "\t" + e + "\n";
  }
  return almanac::AlmanacStrings::FromText(text);
}

struct Recorder : SearchOutput, SearchProgress {
  int shows = 0;
  std::string text;
  std::vector<TextRange> bold;
  std::vector<std::string> calls;  // progress calls in order, steps and events counted apart
  int steps = 0, events = 0;
  void Show(const std::string& t, const std::vector<TextRange>& b) override {
    ++shows;
    text = t;
    bold = b;
  }
  void SetRange(int lo, int hi) override { calls.push_back("range " + std::to_string(lo) + " " + std::to_string(hi)); }
  void SetPosition(int p) override { calls.push_back("position " + std::to_string(p)); }
  void Step() override {
    // Each step comes with one chance to process events.
    EXPECT_EQ(steps, events);
    ++steps;
  }
  void ProcessEvents() override { ++events; }
};

DateTimeRec Now2025() { return DateTimeRec{2025, 6, 1, 10, 0}; }

struct Search {
  almanac::AlmanacStrings table;
  Recorder out;
  MSearchDay s;
  explicit Search(const std::function<std::string(int)>& entry, LocalClock clock = Now2025) : table(Table(entry)) {
    s.SetStrings(&table);
    s.SetOutput(&out, &out);
    s.SetClock(std::move(clock));
  }
  bool Run(int year, int person, const std::string& activities, bool loose) {
    SearchRequest r;
    r.year = static_cast<int16_t>(year);
    r.person = static_cast<int16_t>(person);
    r.activities = activities;
    return s.SearchYear(r, loose);
  }
};

// The line of a Gregorian date, "" when it is not listed.
std::string LineOf(const std::string& text, const std::string& date) {
  const size_t at = text.find("(" + date + ")");
  if (at == std::string::npos) return "";
  const size_t begin = text.rfind('\n', at) + 1;
  return text.substr(begin, text.find("\r\n", at) - begin);
}

std::vector<std::string> Headings(const std::string& text) {
  std::vector<std::string> h;
  for (size_t at = text.find("★"); at != std::string::npos; at = text.find("★", at + 1)) {
    h.push_back(text.substr(at, text.find(' ', at) - at));
  }
  return h;
}

TEST(SearchYear, WorkedExample) {
  Search t([](int key) { return key == 3216 ? std::string("庚子*天德*出行*天刑*") : std::string(); });
  ASSERT_TRUE(t.Run(2025, 1984, "嫁娶 出行 ", false));
  const std::string heading = "乙巳年(2025)，命主:甲子(1984年、42岁)，事项：嫁娶 出行 ，有以下吉日：\r\n\r\n";
  EXPECT_EQ(t.out.text, heading + "★四月辛巳 \r\n五月初五 庚子日 (2025年5月31日)(宜出行)\r\n");
  ASSERT_EQ(t.out.bold.size(), 1u);
  EXPECT_EQ(t.out.text.substr(t.out.bold[0].start, t.out.bold[0].length), "★四月辛巳");
  EXPECT_EQ(t.out.shows, 1);
  EXPECT_EQ(t.s.resultText, "");

  ASSERT_TRUE(t.Run(2025, 1984, "嫁娶 出行 ", true));
  EXPECT_EQ(LineOf(t.out.text, "2025年5月31日"), "五月初五 庚子日 (2025年5月31日)(宜嫁娶-出行)");
}

// The match list of 2025-05-31 (entry 3216) for its 宜 and 忌 fields.
TEST(SearchYear, Matching) {
  const struct {
    const char* suits;
    const char* avoids;
    bool loose;
    const char* activities;
    const char* matches;  // "" when the day is not listed
  } cases[] = {
      {"出行", "", false, "嫁娶 出行 ", "出行"},
      {"出行", "", true, "嫁娶 出行 ", "嫁娶-出行"},
      // A name under 忌 never matches, loose or not.
      {"嫁娶-出行", "嫁娶", false, "嫁娶 出行 ", "出行"},
      {"嫁娶-出行", "嫁娶", true, "嫁娶 出行 ", "出行"},
      {"出行", "嫁娶-出行", true, "嫁娶 出行 ", ""},
      {"", "", false, "嫁娶 出行 ", ""},
      // Whole names only: a piece of a stored name, or bytes that lie across
      // two characters of one, match nothing.
      {"上册受封", "", false, "受封 ", ""},
      {"受封", "上册受封", true, "受封 ", "受封"},
      {"纳采问名-安神", "", true, "采 安 ", ""},
      {"交易", "", false, "灰 出行 ", ""},
      {"出行", "交易", true, "灰 出行 ", "出行"},
      // 诸事 avoids every activity, loose or not, even one noted 宜.
      {"出行", "诸事", false, "出行 ", ""},
      {"出行", "诸事", true, "嫁娶 出行 ", ""},
      {"", "诸事", true, "远回 ", ""},
      // Names the book makes one with a rated name take its 宜 and 忌.
      {"出行", "", false, "远行 下水 ", "远行-下水"},
      {"宴会", "", false, "会客 ", "会客"},
      {"嫁娶", "出行", true, "远行 嫁娶 ", "嫁娶"},
      // 卷十一: 针刺 takes the 宜 days of 疗病; 远回 suits every day that does not avoid it.
      {"疗病", "", false, "针刺 ", "针刺"},
      {"疗病", "针刺", false, "针刺 ", ""},
      {"", "", false, "远回 ", "远回"},
      {"出行", "远回", true, "远回 ", ""},
      // Request order, whatever the order in the field.
      {"出行-嫁娶", "", false, "嫁娶 出行 ", "嫁娶-出行"},
      {"出行-嫁娶", "", false, "出行 嫁娶 ", "出行-嫁娶"},
      // Blanks, full-width spaces and 、 between names; a last name without its space.
      {"出行", "", false, "  嫁娶   出行 ", "出行"},
      {"出行", "", false, "嫁娶 出行", "出行"},
      {"出行-嫁娶", "", false, "嫁娶、出行", "嫁娶-出行"},
      {"出行-嫁娶", "", false, "\xE3\x80\x80嫁娶\xE3\x80\x80出行\xE3\x80\x80", "嫁娶-出行"},
      // Ten names at most; the eleventh is not read.
      {"出行", "", false, "入学 安葬 交易 动土 沐浴 祭祀 结婚 剃头 求医 嫁娶 出行 ", ""},
      {"出行", "", false, "入学 安葬 交易 动土 沐浴 祭祀 结婚 剃头 求医 出行 嫁娶 ", "出行"},
  };
  for (const auto& c : cases) {
    const std::string entry = std::string("庚子*天德*") + c.suits + "*天刑*" + c.avoids;
    Search t([&](int key) { return key == 3216 ? entry : std::string(); });
    ASSERT_TRUE(t.Run(2025, 1984, c.activities, c.loose));
    const std::string line = LineOf(t.out.text, "2025年5月31日");
    const std::string want = *c.matches ? std::string("五月初五 庚子日 (2025年5月31日)(宜") + c.matches + ")" : "";
    EXPECT_EQ(line, want) << entry << " / [" << c.activities << "] loose " << c.loose;
  }
}

// A person clashes with the branch opposite their birth year's: neither the
// day nor the solar month may bear it.
TEST(SearchYear, Clash) {
  const struct {
    int person;
    int branch;           // the clash branch, 0 = 亥
    const char* name;     // its name
    const char* heading;  // its solar month's heading in 2025
  } cases[] = {
      {1984, 7, "午", "★五月"},    // 甲子
      {1990, 1, "子", "★十一月"},  // 庚午
      {1989, 0, "亥", "★十月"},    // 己巳
  };
  for (const auto& c : cases) {
    Search t([](int) { return std::string("X*吉*嫁娶*凶*"); });
    ASSERT_TRUE(t.Run(2025, c.person, "嫁娶 ", false));
    const std::string& text = t.out.text;
    EXPECT_EQ(text.find(c.heading), std::string::npos) << c.person;
    EXPECT_EQ(text.find(std::string(c.name) + "日 "), std::string::npos) << c.person;
    // Every other solar month is there: eleven of twelve, 丑 and 寅 twice.
    EXPECT_EQ(Headings(text).size(), 13u) << c.person;
    // Exactly the days of lunar 2025 whose solar month and day both miss the branch.
    MYiDateEx cal;
    DateTimeRec d{2025, 1, 29, 12, 1};
    size_t want = 0;
    for (int i = 0; i < 384; ++i, cal.NextDay(d)) {
      DateTimeRec open, middle, close;
      if (cal.JieSpan(d, open, middle, close) != c.branch && cal.DayGanZhi(d) % 12 != c.branch) ++want;
    }
    size_t lines = 0;
    for (size_t at = text.find("日)(宜"); at != std::string::npos; at = text.find("日)(宜", at + 1)) ++lines;
    EXPECT_EQ(lines, want) << c.person;
  }
}

TEST(SearchYear, MonthHeadings) {
  const struct {
    int year;
    std::vector<std::string> headings;
  } cases[] = {
      // Lunar new year 2025-01-29 comes before 立春 (02-03), and the year ends
      // 2026-02-16, after 立春 (02-04): 丑 and 寅 months at both ends.
      {2025,
       {"★十二月丁丑", "★正月戊寅", "★三月庚辰", "★四月辛巳", "★五月壬午", "★六月癸未", "★七月甲申", "★八月乙酉",
        "★九月丙戌", "★十月丁亥", "★十一月戊子", "★十二月己丑", "★正月庚寅"}},
      // 2024-02-10 comes after 立春 (02-04); the year ends 2025-01-28, in 丑.
      {2024,
       {"★正月丙寅", "★三月戊辰", "★四月己巳", "★五月庚午", "★六月辛未", "★七月壬申", "★八月癸酉", "★九月甲戌",
        "★十月乙亥", "★十一月丙子", "★十二月丁丑"}},
  };
  for (const auto& c : cases) {
    // Person 1981 (辛酉) clashes with 卯: the 二月 heading drops out.
    Search t([](int) { return std::string("X*吉*嫁娶*凶*"); });
    ASSERT_TRUE(t.Run(c.year, 1981, "嫁娶 ", false));
    const std::string& text = t.out.text;
    EXPECT_EQ(Headings(text), c.headings) << c.year;
    ASSERT_EQ(t.out.bold.size(), c.headings.size()) << c.year;
    for (size_t i = 0; i < c.headings.size(); ++i) {
      const TextRange& r = t.out.bold[i];
      EXPECT_EQ(text.substr(r.start, r.length), c.headings[i]) << c.year;
      EXPECT_EQ(text.substr(r.start + r.length, 3), " \r\n") << c.year;
      // The first heading follows the heading line's blank line; the others
      // follow a blank line after the last day.
      EXPECT_EQ(text.substr(r.start - 4, 4), "\r\n\r\n") << c.year << " " << c.headings[i];
      if (i > 0) {
        EXPECT_EQ(text.substr(r.start - 5, 5), ")\r\n\r\n") << c.year << " " << c.headings[i];
      }
    }
  }
}

TEST(SearchYear, LunarDateTexts) {
  // Two persons whose clash days differ, so every day is listed once or twice.
  std::string text;
  for (const int person : {1984, 1990}) {
    Search t([](int) { return std::string("X*吉*嫁娶*凶*"); });
    ASSERT_TRUE(t.Run(2025, person, "嫁娶 ", false));
    text += t.out.text;
  }
  const struct {
    const char* date;
    const char* lunar;
  } cases[] = {
      {"2025年1月29日", "正月初一 戊戌日 "}, {"2025年2月7日", "正月初十 "},     {"2025年2月8日", "正月十一 "},
      {"2025年2月17日", "正月二十 "},        {"2025年2月18日", "正月廿一 "},    {"2025年2月27日", "正月三十 "},
      {"2025年7月24日", "六月三十 "},        {"2025年7月25日", "闰六月初一 "},  {"2025年8月14日", "闰六月廿一 "},
      {"2025年11月20日", "十月初一 "},       {"2025年12月20日", "十一月初一 "}, {"2026年1月19日", "十二月初一 "},
      {"2026年2月16日", "十二月廿九 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineOf(text, c.date).rfind(c.lunar, 0), 0u) << c.date << ": " << LineOf(text, c.date);
  }
  // The walk ends with the lunar year.
  EXPECT_EQ(LineOf(text, "2025年1月28日"), "");
  EXPECT_EQ(LineOf(text, "2026年2月17日"), "");
}

TEST(SearchYear, Person) {
  MYiDateEx cal;
  const DateTimeRec spring = cal.TermOfMonth(2025, 2, true);  // 2025-02-03 22:10
  DateTimeRec before, after;
  cal.JulianToDate(cal.DateToJulian(spring) - 1.0 / 1440, before);
  cal.JulianToDate(cal.DateToJulian(spring) + 1.0 / 1440, after);
  const struct {
    DateTimeRec now;
    int person;
    int currentYear, birthYear, age;
    const char* inHeading;
  } cases[] = {
      {Now2025(), 30, 2025, 1996, 30, "命主:丙子(1996年、30岁)"},
      {Now2025(), 1996, 2025, 1996, 30, "命主:丙子(1996年、30岁)"},
      {before, 30, 2024, 1995, 30, "命主:乙亥(1995年、30岁)"},
      {after, 30, 2025, 1996, 30, "命主:丙子(1996年、30岁)"},
      {before, 1996, 2024, 1996, 29, "命主:丙子(1996年、29岁)"},
      {Now2025(), 1, 2025, 2025, 1, "命主:乙巳(2025年、1岁)"},
      {Now2025(), 100, 2025, 1926, 100, "命主:丙寅(1926年、100岁)"},
      {Now2025(), 1900, 2025, 1900, 126, "命主:庚子(1900年、126岁)"},
      // A birth year still to come gives an age of zero or below.
      {Now2025(), 2025, 2025, 2025, 1, "(2025年、1岁)"},
      {Now2025(), 2026, 2025, 2026, 0, "命主:丙午(2026年、0岁)"},
      {Now2025(), 2300, 2025, 2300, -274, "(2300年、-274岁)"},
  };
  for (const auto& c : cases) {
    Search t([](int) { return std::string(); }, [&] { return c.now; });
    ASSERT_TRUE(t.Run(2025, c.person, "嫁娶 ", false)) << c.person;
    EXPECT_EQ(t.s.currentYear, c.currentYear) << c.person;
    EXPECT_EQ(t.s.birthYear, c.birthYear) << c.person;
    EXPECT_EQ(t.s.age, c.age) << c.person;
    EXPECT_NE(t.out.text.find(c.inHeading), std::string::npos) << t.out.text;
  }
}

TEST(SearchYear, PersonRefused) {
  for (const int person : {150, 0, -5, 101, 1899, 2301, 32767}) {
    Search t([](int) { return std::string("X*吉*嫁娶*凶*"); });
    t.s.ErrorText.clear();
    EXPECT_FALSE(t.Run(2025, person, "嫁娶 ", false)) << person;
    EXPECT_EQ(t.s.ErrorText, "正确输入格式：年龄在1-100岁，出生年在1900-2300年之间！") << person;
    EXPECT_EQ(t.out.shows, 0) << person;
    EXPECT_TRUE(t.out.calls.empty()) << person;
    EXPECT_EQ(t.out.steps, 0) << person;
  }
}

TEST(SearchYear, ProgressAndHeadingAlone) {
  const struct {
    int year;
    int days;  // of the lunar year
  } cases[] = {{2025, 384}, {2024, 354}, {2023, 384}, {2006, 385}};
  for (const auto& c : cases) {
    Search t([](int) { return std::string(); });
    ASSERT_TRUE(t.Run(c.year, 30, "嫁娶 出行 ", false));
    EXPECT_EQ(t.out.calls, (std::vector<std::string>{"range 1 360", "position 0", "position 360"})) << c.year;
    EXPECT_EQ(t.out.steps, c.days) << c.year;
    EXPECT_EQ(t.out.events, c.days) << c.year;
    // No fitting day: the heading alone, nothing bold.
    EXPECT_TRUE(t.out.text.ends_with(")，事项：嫁娶 出行 ，有以下吉日：\r\n\r\n")) << t.out.text;
    EXPECT_EQ(t.out.text.find("★"), std::string::npos) << c.year;
    EXPECT_TRUE(t.out.bold.empty());
  }
}

// Without a text box or progress bar the search still runs.
TEST(SearchYear, NullInterfaces) {
  MSearchDay s;
  s.SetClock(Now2025);
  SearchRequest r;
  r.year = 2025;
  r.person = 30;
  r.activities = "嫁娶 ";
  EXPECT_TRUE(s.SearchYear(r, true));
  EXPECT_EQ(s.resultText, "");
  EXPECT_EQ(s.lunarDate.year, 2026);  // the day that ended the walk
}

// The request holds 49 GBK bytes of activities; the heading shows what it holds.
TEST(SearchYear, ActivityTextLimit) {
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "出行 ";  // 50 bytes
  Search t([](int) { return std::string(); });
  ASSERT_TRUE(t.Run(2025, 30, ten, false));
  EXPECT_NE(t.out.text.find("事项：" + ten.substr(0, ten.size() - 1) + "，"), std::string::npos) << t.out.text;
}

// The built-in table: loose mode takes the days that do not avoid an activity,
// and a day whose 忌 is 诸事 avoids every one.
TEST(SearchYear, LooseNeverListsEverythingDays) {
  const struct {
    int year;
    const char* activities;
  } cases[] = {
      {2025, "嫁娶 "}, {2025, "远回 乘船 "}, {2024, "出行 祭祀 安葬 "}, {2031, "远行 会客 开市 "}, {1950, "针刺 "},
  };
  for (const auto& c : cases) {
    for (const bool loose : {false, true}) {
      MSearchDay s;
      s.SetClock(Now2025);
      Recorder out;
      s.SetOutput(&out, nullptr);
      SearchRequest r;
      r.year = static_cast<int16_t>(c.year);
      r.person = 30;
      r.activities = c.activities;
      ASSERT_TRUE(s.SearchYear(r, loose)) << s.ErrorText;
      ASSERT_FALSE(s.foundDays.empty()) << c.year << c.activities;
      for (const FoundDay& d : s.foundDays) {
        MSearchDay check;
        DayRequest day;
        day.year = d.date.year;
        day.month = d.date.month;
        day.day = d.date.day;
        day.hour = 12;
        std::string good, bad;
        ASSERT_TRUE(check.DescribeDay(day, good, bad));
        const std::string entry = check.DayEntry();
        EXPECT_NE(EntryField(entry, 5), "诸事") << d.line;
        for (const std::string& name : d.activities) {
          const Verdict v = JudgeActivity(entry, name);
          EXPECT_TRUE(v == Verdict::kSuits || (loose && v == Verdict::kNeither)) << d.line << " " << name;
        }
        EXPECT_NE(out.text.find(d.line + "\r\n"), std::string::npos) << d.line;
      }
    }
  }
}

// 2025-02-13 (寅 month 癸丑) is a 诸事 day: listed for nothing, even loose.
TEST(SearchYear, EverythingDayOf2025) {
  for (const char* activities : {"嫁娶 ", "出行 ", "祭祀 远回 "}) {
    MSearchDay s;
    s.SetClock(Now2025);
    Recorder out;
    s.SetOutput(&out, nullptr);
    SearchRequest r;
    r.year = 2025;
    r.person = 30;
    r.activities = activities;
    ASSERT_TRUE(s.SearchYear(r, true));
    EXPECT_EQ(LineOf(out.text, "2025年2月13日"), "") << activities;
  }
}

// A name the table does not rate is answered with a message, never with an
// empty list; nothing is shown.
TEST(SearchYear, UnratedActivityAnswered) {
  const struct {
    const char* activities;
    const char* named;
    const char* nearest;  // "" when the book gives none
  } cases[] = {
      {"入宅 ", "入宅", ""},
      {"嫁娶 开工 ", "开工", ""},
      {"出行 竖造 入宅 ", "竖造", "修造"},
      {"归火", "归火", "修造"},
  };
  for (const auto& c : cases) {
    for (const bool loose : {false, true}) {
      Search t([](int) { return std::string("甲子*天德*嫁娶-出行-入宅*月厌*"); });
      EXPECT_FALSE(t.Run(2025, 30, c.activities, loose)) << c.activities;
      EXPECT_EQ(t.out.shows, 0);
      EXPECT_TRUE(t.s.foundDays.empty());
      EXPECT_NE(t.s.ErrorText.find(std::string("“") + c.named + "”不在日表评定的事项之内"), std::string::npos)
          << t.s.ErrorText;
      EXPECT_EQ(t.s.ErrorText.find("可改查") != std::string::npos, *c.nearest != 0) << t.s.ErrorText;
      if (*c.nearest) {
        EXPECT_NE(t.s.ErrorText.find(std::string("可改查“") + c.nearest + "”"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace kesu::search
