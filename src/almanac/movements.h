#pragma once
// The five movements and six qi (五运六气) of a year, as the text window
// "五运六气" shows them.
#include <string>

#include "astro/datetimerec.h"
#include "calendar/yidateex.h"

namespace kesu::almanac {

// Six qi in guest order (司天, 在泉 and 加临) and in host order (主时).
inline constexpr const char* GuestQiNames[6] = {"少阴君火", "太阴湿土", "少阳相火", "阳明燥金", "太阳寒水", "厥阴风木"};
inline constexpr const char* HostQiNames[6] = {"少阴君火", "少阳相火", "太阴湿土", "阳明燥金", "太阳寒水", "厥阴风木"};

// The Gregorian year the movements are told for: the moment's year, or the one
// before when yearPillar (the moment's, 1 = 甲子 .. 0 = 癸亥) is not that year's
// pillar, i.e. the moment lies before 立春.
int MovementsYear(const DateTimeRec& moment, int yearPillar);

// The whole text: "※2025年乙巳,行金运,厥阴风木司天,少阳相火在泉。" and the six
// periods from 立春 of that year to the day before the next 立春, lines ending
// in "\n". Names come from yearPillar; the calendar gives the terms.
std::string MovementsText(MYiDateEx& calendar, const DateTimeRec& moment, int yearPillar);

}  // namespace kesu::almanac
