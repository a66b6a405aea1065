#pragma once
// Names of the calendar: solar terms, lunar months and days.
#include <string>

namespace kesu::calendar {

// Term number 0 (小寒) .. 23 (冬至), in the order of the civil year.
inline constexpr const char* TermNames[24] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                              "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                              "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

// The months 1 .. 12 by number: 正 .. 十, 十一, 十二 (the solar months of the
// search, the deity-birthday month list), where LunarMonthName says 冬月, 腊月.
inline constexpr const char* MonthNumerals[12] = {"正", "二", "三", "四", "五",   "六",
                                                  "七", "八", "九", "十", "十一", "十二"};

// 正, 二 .. 十二 of MonthNumerals; 十三 for the 13th month of the ancient civil
// years.
std::string MonthNumeral(int month);

// The days of the week as 星期一 .. 星期日 name them, Monday first.
inline constexpr const char* WeekdayNames[7] = {"一", "二", "三", "四", "五", "六", "日"};

// Years at the user's side are historical (no year 0, -1 is 1 BC); the
// calendar counts astronomically (0 is 1 BC).
constexpr int HistoricalYear(int astronomical) { return astronomical <= 0 ? astronomical - 1 : astronomical; }
constexpr int AstronomicalYear(int historical) { return historical < 0 ? historical + 1 : historical; }

// The years the calendar covers, 4713 BC to AD 9999: astronomically -4712 ..
// 9999, historically -4713 .. 9999 without a year 0.
inline constexpr int kFirstYear = -4712;
inline constexpr int kLastYear = 9999;
inline constexpr int kFirstHistoricalYear = HistoricalYear(kFirstYear);

// 正月 .. 十月, 冬月, 腊月; a 13th month of the ancient civil years is 十三月.
std::string LunarMonthName(int month, bool leap);
// 初一 .. 初十, 十一 .. 二十, 廿一 .. 廿九, 三十.
std::string LunarDayName(int day);

}  // namespace kesu::calendar
