#include <gtest/gtest.h>

#include <string>

#include "search/ics.h"

namespace kesu::search {
namespace {

std::string Unfold(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\r\n ") == 0) {
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

TEST(Ics, FoldsAt75OctetsOnCharacters) {
  for (const std::string& line : {std::string(200, 'a'), "DESCRIPTION:" + std::string(), [] {
                                    std::string s = "DESCRIPTION:";
                                    for (int i = 0; i < 60; ++i) s += "宜嫁娶、";
                                    return s;
                                  }()}) {
    const std::string folded = FoldIcsLine(line);
    EXPECT_EQ(Unfold(folded), line + "\r\n");
    size_t begin = 0;
    for (size_t end = folded.find("\r\n"); end != std::string::npos; end = folded.find("\r\n", begin)) {
      const std::string piece = folded.substr(begin, end - begin);
      EXPECT_LE(piece.size(), 75u);
      // No piece starts in the middle of a UTF-8 character.
      const std::string body = begin == 0 ? piece : piece.substr(1);
      if (!body.empty()) {
        EXPECT_NE(static_cast<unsigned char>(body[0]) & 0xC0, 0x80);
      }
      begin = end + 2;
    }
  }
}

TEST(Ics, EscapesText) {
  EXPECT_EQ(IcsText("a,b;c\\d\r\ne\nf"), "a\\,b\\;c\\\\d\\ne\\nf");
  EXPECT_EQ(IcsText("x\ty"), "x y");
}

TEST(Ics, SearchEventsHaveStableUids) {
  FoundDay d;
  d.date = DateTimeRec{2025, 12, 31, 12, 0};
  d.lunarText = "十一月十二";
  d.dayPillar = 1;
  d.activities = {"嫁娶", "出行"};
  d.suits = "祭祀-嫁娶-出行";
  const auto events = SearchEvents({d});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].uid, "kesu-20251231-yi-1-3@kesu");
  EXPECT_EQ(events[0].summary, "宜嫁娶、出行");
  EXPECT_NE(events[0].description.find("今日宜：祭祀、嫁娶、出行"), std::string::npos);
  const std::string file = IcsCalendar(events, "择日", "20250101T000000Z");
  EXPECT_NE(file.find("DTSTART;VALUE=DATE:20251231\r\nDTEND;VALUE=DATE:20260101\r\n"), std::string::npos) << file;
  EXPECT_EQ(file.rfind("END:VCALENDAR\r\n"), file.size() - 15);
}

TEST(Ics, AlmanacEventsOfAWeek) {
  AlmanacIcsRequest r;
  r.from = DateTimeRec{2025, 1, 27, 0, 0};
  r.to = DateTimeRec{2025, 2, 3, 0, 0};
  const auto events = AlmanacEvents(r);
  auto has = [&](const char* uid, const char* summary) {
    for (const IcsEvent& e : events) {
      if (e.uid == uid) return e.summary == summary;
    }
    return false;
  };
  EXPECT_TRUE(has("kesu-20250129-lunar@kesu", "正月"));
  EXPECT_TRUE(has("kesu-20250129-fest1@kesu", "春节"));
  EXPECT_TRUE(has("kesu-20250203-term@kesu", "立春"));
  EXPECT_TRUE(has("kesu-20250130-lunar@kesu", "初二"));
  r.lunarDays = false;
  r.festivals = false;
  const auto terms = AlmanacEvents(r);
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(terms[0].summary, "立春");
}

// Lunar festivals fall in the ordinary month of their number only, as on the day page.
TEST(Ics, LunarFestivalsSkipLeapMonths) {
  const struct {
    DateTimeRec day;
    const char* summary;  // the one festival of the day, "" for none
  } cases[] = {
      {{2023, 3, 23, 0, 0}, "国际气象日"},  // 闰二月初二: no 龙抬头
      {{2024, 3, 11, 0, 0}, "龙抬头"},      // 二月初二
      {{2009, 6, 27, 0, 0}, ""},            // 闰五月初五: no 端午
      {{2009, 5, 28, 0, 0}, "端午节"},
  };
  for (const auto& c : cases) {
    AlmanacIcsRequest r;
    r.from = r.to = c.day;
    r.lunarDays = false;
    r.terms = false;
    std::string summaries;
    for (const IcsEvent& e : AlmanacEvents(r)) summaries += e.summary;
    EXPECT_EQ(summaries, c.summary) << c.day.year << "-" << c.day.month << "-" << c.day.day;
  }
}

}  // namespace
}  // namespace kesu::search
