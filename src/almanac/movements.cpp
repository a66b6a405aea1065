#include "almanac/movements.h"

#include "almanac/names.h"
#include "almanac/pillars.h"
#include "calendar/names.h"

namespace kesu::almanac {

namespace {

// Movement element by stem counted 1 (甲) .. 10 (癸): 甲己 土, 乙庚 金, 丙辛 水, 丁壬 木, 戊癸 火.
constexpr const char* kMovementElements[5] = {"土", "金", "水", "木", "火"};

// The 节 terms that open the six periods: Gregorian months 2, 4 .. 12.
constexpr int kPeriodMonths[6] = {2, 4, 6, 8, 10, 12};

std::string MonthDay(const DateTimeRec& d) { return std::to_string(d.month) + "月" + std::to_string(d.day) + "日"; }

}  // namespace

int MovementsYear(const DateTimeRec& moment, int yearPillar) {
  const int y = moment.year;
  return YearPillarOf(y) == Mod(yearPillar, 60) ? y : y - 1;
}

std::string MovementsText(MYiDateEx& calendar, const DateTimeRec& moment, int yearPillar) {
  const int y = MovementsYear(moment, yearPillar);
  const int pillar = Mod(yearPillar, 60);
  const int s = StemOf(pillar) == 0 ? 10 : StemOf(pillar);      // 甲 1 .. 癸 10
  const int b = BranchOf(pillar) == 0 ? 12 : BranchOf(pillar);  // 子 1 .. 亥 12

  // The year as a person reads it (1 BC is -1); the periods below count astronomically.
  std::string text = "※" + std::to_string(calendar::HistoricalYear(y)) + "年" + PillarName(pillar) + ",行" +
                     kMovementElements[(s - 1) % 5] + "运,";
  const int e = b <= 6 ? b : b - 6;  // 子午 1, 丑未 2 .. 巳亥 6
  const int f = (e + 2) % 6;
  text += std::string(GuestQiNames[e - 1]) + "司天," + GuestQiNames[f] + "在泉。\n\n";

  int host = 5;
  int guest = (f + 1) % 6;
  for (int k = 1; k <= 6; ++k) {
    const DateTimeRec start = calendar.TermOfMonth(y, kPeriodMonths[k - 1], true);
    const DateTimeRec next =
        k < 6 ? calendar.TermOfMonth(y, kPeriodMonths[k], true) : calendar.TermOfMonth(y + 1, 2, true);
    DateTimeRec end;
    calendar.JulianToDate(calendar.DateToJulian(next) - 1, end);
    text += std::to_string(k) + ":(" + MonthDay(start) + "-" + MonthDay(end) + "):主时之气" + HostQiNames[host] +
            ",加临之气" + GuestQiNames[guest] + "。\n\n";
    host = (host + 1) % 6;
    guest = (guest + 1) % 6;
  }
  return text;
}

}  // namespace kesu::almanac
