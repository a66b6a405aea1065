// The day report: CKesus::DayValue gathers every fact of the day into an
// AlmanacDay (the texts of the page in the order the page is built), and
// ShowDay is that value painted (PaintDay, in almanacday.cpp).
#include <cstdio>
#include <cstdlib>

#include "almanac/almanacday.h"
#include "almanac/kesus.h"
#include "almanac/names.h"
#include "astro/civilminute.h"
#include "astro/constants.h"
#include "calendar/eventnotes.h"
#include "calendar/moment_text.h"
#include "calendar/names.h"

namespace kesu::almanac {

using platform::DayTarget;

namespace {

// 的呼 pillars by day pillar, 甲子 first; two pillars are joined by "、".
constexpr const char* kDiHu[60] = {
    "辛丑", "辛巳", "丙午",       "甲戌、甲午", "癸酉、癸未", "甲辰、己未", "壬戌",       "己亥",       "丁巳",
    "辛丑", "戊子", "乙未",       "丁丑",       "癸未",       "甲辰、丙午", "丁亥、己未", "戊辰、戊戌", "己未",
    "壬寅", "甲申", "壬辰",       "丙子",       "甲子",       "丁亥、丁巳", "己卯",       "丁未",       "丙申",
    "辛未", "壬申", "甲午",       "丁酉、庚子", "丙子、丙申", "乙丑",       "丁酉",       "癸亥",       "辛未",
    "乙未", "壬子", "甲辰",       "丙辰、丁巳", "庚辰",       "丙子",       "丁巳、丁未", "己未",       "庚戌",
    "庚申", "辛丑", "辛亥",       "乙亥",       "丁亥、甲寅", "癸巳、癸未", "戊子、丙子", "甲辰、甲申", "庚子",
    "辛未", "丙戌", "辛巳、辛酉", "庚辰",       "辛酉、辛丑", "丙寅",
};

constexpr const char* kNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

std::string Format(const char* fmt, int a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a);
  return buf;
}

// The festival list "a*b*" as its items; an empty item ends it.
std::vector<std::string> FestivalItems(const std::string& festivals) {
  std::vector<std::string> items;
  std::string rest = festivals;
  while (rest.size() >= 2 && rest[0] != '*') {
    const size_t star = rest.find('*');
    items.push_back(rest.substr(0, star));
    rest = star == std::string::npos ? std::string() : rest.substr(star + 1);
  }
  return items;
}

}  // namespace

AlmanacDay CKesus::DayValue(const MomentRequest& r, const DaySettings& settings) {
  AlmanacDay day;
  request = r;
  day.valid = SetMoment();
  day.message = message;
  day.request = request;
  // On failure an engine that had a moment before goes on from it (the page
  // keeps that day's lunar values beside the new date); a new one has nothing.
  if (!day.valid && !hasMoment_) return day;
  ComputePillars();
  day.solarMoment = solarMoment;
  day.clockMoment = clockMoment;
  day.lunarDate = lunarDate;
  day.pillarDay = pillarDay;
  day.leapMonth = request.leapMonth != 0;
  day.lunarMonthLength = lunarMonthLength;
  day.equationOfTime = equationOfTime;
  day.pillars = pillars_;
  day.weekday = (calendar.WeekDay(solarMoment) + 6) % 7;

  // The header.
  day.dateLine = std::to_string(calendar::HistoricalYear(solarMoment.year)) + "-" + std::to_string(solarMoment.month) +
                 "-" + std::to_string(solarMoment.day) + " 星期" + calendar::WeekdayNames[day.weekday];
  std::string lunar = calendar::MonthNumeral(lunarDate.month) + "月";
  if (request.leapMonth != 0) lunar = "闰" + lunar;
  lunar += (lunarDate.day <= 10 ? "初" : "") + calendar.ChineseNumeral(lunarDate.day);
  lunar += lunarMonthLength == 29 ? "(小)" : "(大)";
  day.lunarLine =
      calendar.ChineseNumeral(static_cast<int16_t>(calendar::HistoricalYear(lunarDate.year))) + "年" + lunar;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s(%0.1f度)", request.placeName.c_str(), static_cast<double>(request.longitude));
  day.placeLine = buf;
  if (request.trueSolarTime != 0) {
    // A clock time reads with two minute digits (15:04, never 15:4), and the
    // equation of time keeps its sign also below one minute (-0:30).
    const int eot = std::abs(equationOfTime);
    std::snprintf(buf, sizeof buf, "(真)%d-%d-%d %d:%02d(%s%d:%02d)", calendar::HistoricalYear(solarMoment.year),
                  solarMoment.month, solarMoment.day, solarMoment.hour, solarMoment.minute,
                  equationOfTime < 0 ? "-" : "", eot / 60, eot % 60);
    day.trueSolarLine = buf;
  }
  if (!request.clockZone.empty()) {
    day.clock = clockConversion;
    day.correctionLine = clockConversion.Line();
    if (request.trueSolarTime != 0) {
      const bool sameDay = solarMoment.year == clockMoment.year && solarMoment.month == clockMoment.month &&
                           solarMoment.day == clockMoment.day;
      day.correctionLine +=
          " → 真太阳时 " + (sameDay ? calendar::FormatClock(solarMoment) : calendar::FormatDateTime(solarMoment));
    }
  }

  // The right column.
  day.mansionIndex = MansionIndex();
  day.mansion = MansionNames[day.mansionIndex];
  day.officerIndex = OfficerIndex();
  day.officer = DayOfficer();
  day.soundElement = SoundElement(dayPillar);
  day.phenology = PhenologyText();
  day.zodiac = ZodiacSign();

  // Bottom lines and festivals.
  const TermDay term = TermLine();
  day.termLine = term.line;
  day.termDetail = calendar::TermNames[term.index] + std::string(" ") + calendar::DetailText(term.term.event);
  {
    // Short enough for the picture's width: month and day, the instant to the
    // minute (the seconds are in the tooltip).
    auto monthDay = [](int dayNumber) {
      const DateTimeRec r = astro::CivilMinute(dayNumber + astro::J2000);
      return std::to_string(r.month) + "月" + std::to_string(r.day) + "日";
    };
    const int today = calendar::DayNumberOf(clockMoment);
    const EventDay& e = term.term.event;
    if (e.moved && e.day == today) {
      const DateTimeRec c = astro::CivilMinute(e.computed);
      day.dayNotes.push_back("※" + std::string(calendar::TermNames[term.index]) + "：当时历书在此日，推算" +
                             monthDay(astro::CivilDayNumber(e.computed)) + std::to_string(c.hour) + "时" +
                             std::to_string(c.minute) + "分");
    }
    day.term = term.term;
    day.termNumber = term.index;
    day.doubts = calendar::DoubtsOfDay(calendar, today);
    for (const calendar::DayNote& n : day.doubts) {
      day.dayNotes.push_back("※" + n.name + "日期未定：" + monthDay(n.event.day) + "或" + monthDay(n.event.otherDay));
    }
  }
  const std::array<int, 10> times =
      SunMoonTimesAt(request.trueSolarTime != 0 ? ClockMode::TrueSolar : ClockMode::Civil);
  day.sunrise = times[0];
  day.sunset = times[1];
  std::string festivals = FestivalText(solarMoment.month, solarMoment.day, lunarDate.month, lunarDate.day);
  if (term.qingming) festivals += "清明节*";
  if (term.dongzhi) festivals += "冬至节*";
  if (term.chuxi) festivals += "除夕*";
  day.festivals = FestivalItems(festivals);

  auto text = [&day](DayTarget t) -> std::string& { return day.texts[static_cast<size_t>(t)]; };

  // Pillars, stars and the era.
  text(DayTarget::stxtganzhi) =
      PillarName(yearPillar) + "年　" + PillarName(monthPillar) + "月　" + PillarName(dayPillar) + "日　" +
      PillarName(hourPillar) + "时\r\n" + SoundElement(yearPillar) + "　" + SoundElement(monthPillar) + "　" +
      SoundElement(dayPillar) + "　" + SoundElement(hourPillar) + "\r\n" + NineStars(settings.dayStar);
  text(DayTarget::stxtsanyuan) = SanYuanText();

  // Clash, gods and hours.
  auto age = [this](int pillar) { return Mod(yearPillar - pillar, 60) + 1; };
  const int clash = (BranchOf(dayPillar) + 6) % 12;
  static constexpr const char* kSha[4] = {"西", "南", "东", "北"};  // by branch mod 4
  const int zheng =
      calendar.CombineGanZhi(static_cast<int16_t>((StemOf(dayPillar) + 4) % 10), static_cast<int16_t>(clash));
  const int bang =
      calendar.CombineGanZhi(static_cast<int16_t>((StemOf(dayPillar) + 6) % 10), static_cast<int16_t>(clash));
  const int hourClash = calendar.CombineGanZhi(static_cast<int16_t>((StemOf(hourPillar) + 4) % 10),
                                               static_cast<int16_t>((BranchOf(hourPillar) + 6) % 12));
  const int zhengAge = age(zheng);
  text(DayTarget::stxtchong) = std::string(AnimalNames[BranchOf(dayPillar)]) + "日冲" + AnimalNames[clash] + "煞" +
                               kSha[BranchOf(dayPillar) % 4] + "\n正冲肖" + AnimalNames[clash] +
                               std::to_string(zhengAge <= 10 ? zhengAge + 60 : zhengAge) + "岁";
  text(DayTarget::stxtrishen) = DayGodsText();
  day.hourCells = HourCells();
  text(DayTarget::stxtrenshen) = "人神:" + HumanSpirit();
  const Judgment jin = JinFuJing();
  const Judgment zhuge = ZhugeWuhou();
  text(DayTarget::stxtjin) = std::string("金符经:") + jin.name + "  诸葛武侯:" + zhuge.name;
  day.jinHint = std::string("金符经:") + (jin.good ? "吉利。\n诸葛武侯:" : "不吉。\n诸葛武侯:") +
                (zhuge.good ? "利于出行。" : "不利出行。");

  // Readings.
  std::string memo = "★二十八宿值日:\n" + Entry(400 + day.mansionIndex) + "\r\n\r\n" + "◆许真君《玉匣记》:\n" +
                     Entry(300 + dayPillar) + "\r\n\r\n" + "●法师选择:\r\n" + Entry(500 + dayPillar);
  const std::string deities = DeityBirthdays(lunarDate.month, lunarDate.day);
  if (!deities.empty()) memo += "\r\n\r\n" + deities + "\r\n";
  text(DayTarget::Memo1) = std::move(memo);
  text(DayTarget::StxtPengZu) = "彭祖百忌:\r\n" + Entry(2000 + StemOf(dayPillar)) + "\r\n" +
                                Entry(2010 + BranchOf(dayPillar)) + "\r\n" + Entry(2030 + day.officerIndex);
  text(DayTarget::StxtTaiShen) = "胎神:" + FetusGod();
  text(DayTarget::StxtMeng) = DreamOfDay();

  // The other text: clashes, the year, spirits, seasons, the chart, the 太岁.
  auto withAge = [&](int pillar) {
    const int a = age(pillar);
    std::string s = PillarName(pillar) + "(" + std::to_string(a);
    if (a < 40) s += "、" + std::to_string(a + 60);
    return s + "岁)";
  };
  std::string other = "★今日正冲:" + withAge(zheng) + "，傍冲:" + withAge(bang) + "，的呼:";
  const std::string dihu = kDiHu[Mod(dayPillar - 1, 60)];
  const size_t sep = dihu.find("、");
  if (sep == std::string::npos) {
    other += withAge(PillarNumber(dihu));
  } else {
    other += withAge(PillarNumber(dihu.substr(0, sep))) + "、" +
             withAge(PillarNumber(dihu.substr(sep + std::string("、").size())));
  }
  other += "\r\n★时正冲:" + withAge(hourClash) + "\r\n\r\n";
  const int huangdi = HuangdiYear(HistoricalPillarYear());
  if (huangdi != 0) other += Format("黄帝纪元：%d年\r\n", huangdi);
  other += std::string("岁次：") + StemNames[StemOf(yearPillar)] + BranchNames[BranchOf(yearPillar)] + "（" +
           SoundElement(yearPillar) + "）\r\n生肖：" + AnimalNames[BranchOf(yearPillar)] + "\r\n";
  other += "姓名：" + TaisuiName() + "\r\n";
  const std::array<int, 5> counts = NewYearCounts();
  other += Format("%d日得辛，", counts[0]) + Format("%d龙治水，", counts[1]) + Format("%d牛耕地，", counts[2]) +
           Format("%d屠共猪，", counts[3]) + Format("%d人分饼。\r\n\r\n", counts[4]);
  other += YearMonthSpirits();
  const DogDay dog = DogDays();
  if (dog.period >= 0) {
    static constexpr const char* kFu[3] = {"●初伏", "●中伏", "●末伏"};
    other += std::string("\r\n") + kFu[dog.period] + Format("第%d天\r\n", dog.day);
  }
  const int nine = NineNines();
  if (nine >= 0) other += std::string("\r\n◆") + kNumerals[nine / 9] + "九第" + kNumerals[nine % 9] + "天\r\n";
  const std::string dashes = "--------------------------------------------\r\n";
  other += dashes + YearPillarChart() + dashes + "当日太岁压：" + TaisuiPressure(dayPillar);
  text(DayTarget::MeoOther) = std::move(other);
  text(DayTarget::MeoZiWu) = MeridianFlow();
  return day;
}

void CKesus::ShowDay(const MomentRequest& r, const DaySettings& settings) {
  day_ = DayValue(r, settings);
  if (view_ != nullptr && hasMoment_) PaintDay(day_, *view_, fontSize);
}

}  // namespace kesu::almanac
