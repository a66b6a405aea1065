#include "almanac/pillars.h"

#include "almanac/names.h"

namespace kesu::almanac {

int YearPillarOf(int y) {
  // 1984 (and AD 4) opened a 甲子 year, number 1, so the number is y - 3 mod 60.
  // The constant is -3 + 6900: the same remainder, and the sum stays positive for
  // every year of the calendar's range (-4713 ... 9999).
  return Mod(y + 6897, 60);
}

Pillars PillarsAt(MYiDateEx& calendar, const DateTimeRec& civil, const DateTimeRec& reckoning) {
  Pillars p;
  // Year and month: one comparison with the exact instant of the month's 节
  // decides both, so at 立春 they change in the same second.
  DateTimeRec open, middle, close;
  const int monthBranch = calendar.JieSpan(civil, open, middle, close, &p.pillarYear);
  p.year = YearPillarOf(p.pillarYear);
  // 五虎遁: the 寅 month's stem follows the year stem (甲己 丙, 乙庚 戊, 丙辛 庚,
  // 丁壬 壬, 戊癸 甲), that is 2s + 1 for stem number s; later months count on.
  const int sinceYin = Mod(monthBranch - 3, 12);
  p.month = calendar.CombineGanZhi(static_cast<int16_t>(Mod(2 * StemOf(p.year) + 1 + sinceYin, 10)),
                                   static_cast<int16_t>(monthBranch));

  // Day: from 23:00 the next day's pillar.
  p.day = calendar.DayGanZhi(reckoning);
  if (reckoning.hour == 23) p.day = Mod(p.day + 1, 60);

  // Hour: 23:00 and 00:00 open the 子 hour; 五鼠遁 gives its stem from the day
  // stem (甲己 甲子, 乙庚 丙子, 丙辛 戊子, 丁壬 庚子, 戊癸 壬子), 2s - 1.
  const int hourIndex = ((reckoning.hour + 1) / 2) % 12;  // 0 = 子 .. 11 = 亥
  p.hour = calendar.CombineGanZhi(static_cast<int16_t>(Mod(hourIndex + 2 * StemOf(p.day) - 1, 10)),
                                  static_cast<int16_t>((hourIndex + 1) % 12));

  // 刻: ten-minute steps restarting with 子 at every odd hour, their stems by
  // 五鼠遁 from the hour stem.
  const int minutes = Mod(reckoning.hour * 60 + reckoning.minute - 60, 1440);
  const int keIndex = (minutes / 10) % 12;
  p.ke = calendar.CombineGanZhi(static_cast<int16_t>(Mod(keIndex + 2 * StemOf(p.hour) - 1, 10)),
                                static_cast<int16_t>((keIndex + 1) % 12));
  return p;
}

}  // namespace kesu::almanac
