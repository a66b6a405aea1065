#include "calendar/moment_text.h"

#include <gtest/gtest.h>

namespace kesu::calendar {
namespace {

// What the command lines accept, and the words of each refusal: kesu-cli and
// the window's --at both show them to the user.
TEST(MomentText, MomentsReadOrRefused) {
  const struct {
    const char* text;
    const char* written;  // read back, or "" when refused
    const char* error;
  } cases[] = {
      {"2025-02-24 09:30", "2025-02-24 09:30", ""},
      {"-0100-01-05 23:59", "-0100-01-05 23:59", ""},
      {"-4712-01-01 00:00", "-4712-01-01 00:00", ""},
      {"9999-12-31 23:59", "9999-12-31 23:59", ""},
      {"0000-02-29 12:00", "0000-02-29 12:00", ""},  // 1 BC is a leap year
      {"1582-10-04 12:00", "1582-10-04 12:00", ""},
      {"1582-10-10 12:00", "", "no such day: 1582-10-10"},
      {"-4713-12-31 12:00", "", "year -4713 is outside -4712..9999"},
      {"10000-01-01 00:00", "", "year 10000 is outside -4712..9999"},
      {"25-02-13 12:00", "", "not a date (want YYYY-MM-DD): 25-02-13"},
      {"2025-13-01 12:00", "", "no month 13: 2025-13-01"},
      {"2025-02-29 12:00", "", "no such day: 2025-02-29"},
      {"2025-02-24 24:00", "", "no such time: 24:00"},
      {"2025-02-24 9:30", "2025-02-24 09:30", ""},  // one hour digit is enough, the minute wants two
      {"2025-02-24 09:3", "", "not a time (want HH:MM): 09:3"},
      {"2025-02-24", "", "want \"YYYY-MM-DD HH:MM\": 2025-02-24"},
  };
  for (const auto& c : cases) {
    const Parsed<DateTimeRec> m = ParseMoment(c.text);
    if (*c.written != '\0') {
      ASSERT_TRUE(m) << c.text << ": " << m.error;
      EXPECT_EQ(FormatDateTime(*m.value), c.written);
    } else {
      EXPECT_FALSE(m) << c.text;
      EXPECT_EQ(m.error, c.error) << c.text;
    }
  }
}

TEST(MomentText, NumbersAndMonths) {
  EXPECT_EQ(*ParseInteger("-42").value, -42);
  EXPECT_EQ(*ParseInteger("+7").value, 7);
  EXPECT_EQ(ParseInteger("1e3").error, "not a whole number: 1e3");
  EXPECT_FALSE(ParseInteger("1234567890"));  // more than nine digits
  EXPECT_DOUBLE_EQ(*ParseNumber("-1.5e2").value, -150.0);
  for (const char* bad : {"inf", "nan", "0x10", "1e999", "", "1.5x"}) EXPECT_FALSE(ParseNumber(bad)) << bad;
  const auto ym = ParseYearMonth("-0100-05");
  ASSERT_TRUE(ym);
  EXPECT_EQ(ym.value->year, -100);
  EXPECT_EQ(ym.value->month, 5);
  EXPECT_EQ(ParseYearMonth("2025-00").error, "no month 0: 2025-00");
  EXPECT_EQ(FormatYear(-5), "-0005");
  EXPECT_EQ(FormatYear(12), "0012");
}

}  // namespace
}  // namespace kesu::calendar
