// Festivals and commemorative days of a date: fixed solar days, the two Sunday
// rules and the lunar festivals, as "*"-ended items the day page draws one a line.
#include <string>

#include "almanac/kesus.h"
#include "almanac/names.h"

namespace kesu::almanac {

namespace {

struct SolarDay {
  int month;
  int day;
  const char* name;
};

constexpr SolarDay kSolarDays[] = {
    {1, 1, "元旦"},        {2, 14, "情人节"},      {3, 8, "妇女节"},       {3, 12, "植树节"},
    {3, 15, "消费者日"},   {3, 23, "国际气象日"},  {3, 31, "安全教育日"},  {4, 1, "愚人节"},
    {4, 7, "世界卫生日"},  {4, 22, "世界地球日"},  {5, 1, "劳动节"},       {5, 4, "青年节"},
    {5, 8, "红十字日"},    {5, 12, "国际护士节"},  {5, 16, "全国助残日"},  {5, 17, "国际电信日"},
    {5, 31, "世界无烟日"}, {6, 1, "儿童节"},       {6, 5, "环境保护日"},   {6, 25, "全国土地日"},
    {6, 26, "国际禁毒日"}, {7, 11, "世界人口日"},  {8, 1, "建军节"},       {9, 8, "国际扫盲日"},
    {9, 10, "中国教师节"}, {9, 27, "世界旅游日"},  {10, 1, "国庆节"},      {10, 4, "世界动物日"},
    {10, 9, "世界邮政日"}, {10, 14, "世界标准日"}, {10, 16, "世界粮食日"}, {10, 24, "联合国日"},
    {10, 31, "万圣节"},    {11, 17, "国际学生日"}, {12, 25, "圣诞节"},
};

struct LunarDay {
  int month;
  int day;
  const char* item;
};

constexpr LunarDay kLunarDays[] = {
    {1, 1, "春节*"},   {1, 9, "天公生*"},  {1, 15, "元宵节*"}, {2, 2, "龙抬头*"},
    {5, 5, "端午节*"}, {7, 7, "七夕日*"},  {7, 15, "中元节*"}, {8, 15, "中秋节*"},
    {9, 9, "重阳节*"}, {10, 1, "寒衣节*"}, {12, 8, "腊八节*"},
};

// The People's Republic was founded in 1949; earlier 1 Octobers are no holiday.
constexpr int kFirstNationalDayYear = 1949;

}  // namespace

std::string CKesus::FestivalText(int solarMonth, int solarDay, int lunarMonth, int lunarDay, bool leapMonth) {
  const int year = solarMoment.year;
  std::string text;
  for (const SolarDay& f : kSolarDays) {
    if (f.month != solarMonth || f.day != solarDay) continue;
    if (f.month == 10 && f.day == 1 && year < kFirstNationalDayYear) continue;
    text = f.name;
  }

  // 母亲节 is May's second Sunday, 父亲节 June's third.
  if (solarMonth == 5 || solarMonth == 6) {
    const int w = calendar.WeekDay(DateTimeRec{static_cast<int16_t>(year), static_cast<int16_t>(solarMonth), 1, 0, 0});
    const int sunday = Mod(-w, 7) + (solarMonth == 5 ? 8 : 15);
    if (solarDay == sunday) {
      if (!text.empty()) text += "*";
      text += solarMonth == 5 ? "母亲节" : "父亲节";
    }
  }
  if (!text.empty()) text += "*";

  // A lunar festival falls in the ordinary month of its number only: 闰五月初五
  // is no 端午.
  if (leapMonth) return text;
  for (const LunarDay& f : kLunarDays) {
    if (f.month == lunarMonth && f.day == lunarDay) text += f.item;
  }
  return text;
}

}  // namespace kesu::almanac
