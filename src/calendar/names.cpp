#include "calendar/names.h"

namespace kesu::calendar {

std::string LunarMonthName(int month, bool leap) {
  static const char* const kMonths[14] = {"",     "正月", "二月", "三月", "四月", "五月", "六月",
                                          "七月", "八月", "九月", "十月", "冬月", "腊月", "十三月"};
  const std::string name = month >= 1 && month <= 13 ? kMonths[month] : "";
  return leap ? "闰" + name : name;
}

std::string MonthNumeral(int month) {
  if (month >= 1 && month <= 12) return MonthNumerals[month - 1];
  return month == 13 ? "十三" : "";
}

std::string LunarDayName(int day) {
  static const char* const kDigits[11] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  if (day < 1 || day > 30) return "";
  if (day <= 10) return std::string("初") + kDigits[day];
  if (day < 20) return std::string("十") + kDigits[day - 10];
  if (day == 20) return "二十";
  if (day < 30) return std::string("廿") + kDigits[day - 20];
  return "三十";
}

}  // namespace kesu::calendar
