// The day report: paints the day leaf on the page and writes every day text
// into the view, in the order the page is built.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "almanac/kesus.h"
#include "almanac/names.h"
#include "calendar/names.h"

namespace kesu::almanac {

using platform::DayTarget;

namespace {

// 的呼 pillars by day pillar, 甲子 first; two pillars are joined by "、".
constexpr const char* kDiHu[60] = {
    "辛丑", "辛巳", "丙午", "甲戌、甲午", "癸酉、癸未", "甲辰、己未", "壬戌", "己亥", "丁巳", "辛丑",
    "戊子", "乙未", "丁丑", "癸未", "甲辰、丙午", "丁亥、己未", "戊辰、戊戌", "己未", "壬寅", "甲申",
    "壬辰", "丙子", "甲子", "丁亥、丁巳", "己卯", "丁未", "丙申", "辛未", "壬申", "甲午",
    "丁酉、庚子", "丙子、丙申", "乙丑", "丁酉", "癸亥", "辛未", "乙未", "壬子", "甲辰", "丙辰、丁巳",
    "庚辰", "丙子", "丁巳、丁未", "己未", "庚戌", "庚申", "辛丑", "辛亥", "乙亥", "丁亥、甲寅",
    "癸巳、癸未", "戊子、丙子", "甲辰、甲申", "庚子", "辛未", "丙戌", "辛巳、辛酉", "庚辰", "辛酉、辛丑", "丙寅",
};

constexpr const char* kNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

std::string Format(const char* fmt, int a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a);
  return buf;
}

}  // namespace

void CKesus::ShowDay(const MomentRequest& r) {
  request = r;
  SetMoment();  // on failure the page shows the lunar values of the last day; message says why
  platform::Canvas& page = view_.Page();
  const int w = page.Width(), h = page.Height();

  // Background and header.
  page.StretchDraw(0, 0, w, h, "b1");
  page.SetBrushColor(platform::kWhite);
  page.SetFontColor(platform::kBlue);
  page.SetFontSize(fontSize);
  page.SetFontBold(false);
  const int W = page.TextWidth("国");
  const int H = page.TextHeight("国");
  const int weekday = (calendar.WeekDay(solarMoment) + 6) % 7;
  page.TextOut(2, 8,
               std::to_string(calendar::HistoricalYear(solarMoment.year)) + "-" + std::to_string(solarMoment.month) +
                   "-" + std::to_string(solarMoment.day) + " 星期" + calendar::WeekdayNames[weekday]);
  int y = 8 + H + H / 3;

  std::string lunar = calendar::MonthNumeral(lunarDate.month) + "月";
  if (request.leapMonth != 0) lunar = "闰" + lunar;
  lunar += (lunarDate.day <= 10 ? "初" : "") + calendar.ChineseNumeral(lunarDate.day);
  lunar += lunarMonthLength == 29 ? "(小)" : "(大)";

  ComputePillars();

  page.Draw(6, y, "x" + std::to_string(BranchOf(dayPillar)));
  lunar = calendar.ChineseNumeral(static_cast<int16_t>(calendar::HistoricalYear(lunarDate.year))) + "年" + lunar;
  page.TextOut(w / 2 - W, 8, lunar);

  char buf[160];
  std::snprintf(buf, sizeof buf, "%s(%0.1f度)", request.placeName.c_str(),
                static_cast<double>(request.longitude));
  y = static_cast<int>(h - 1.2 * H);
  page.TextOut(w - page.TextWidth(buf), y, buf);
  y = static_cast<int>(y - 1.2 * H);
  if (request.trueSolarTime != 0) {
    // A clock time reads with two minute digits (15:04, never 15:4), and the
    // equation of time keeps its sign also below one minute (-0:30).
    const int eot = std::abs(equationOfTime);
    std::snprintf(buf, sizeof buf, "(真)%d-%d-%d %d:%02d(%s%d:%02d)", calendar::HistoricalYear(solarMoment.year),
                  solarMoment.month, solarMoment.day, solarMoment.hour, solarMoment.minute,
                  equationOfTime < 0 ? "-" : "", eot / 60, eot % 60);
    page.TextOut(w - page.TextWidth(buf) - W / 3, y, buf);
  }

  // The big day and the right column.
  page.SetFontColor(weekday <= 4 ? platform::kBlack : platform::kRed);
  page.SetFontSize(80);
  page.SetBrushColor(platform::kBeige);
  const std::string big = std::to_string(solarMoment.day);
  page.TextOut(static_cast<int>((0.9 * w - page.TextWidth(big)) * 0.5), 80, big);

  page.SetFontColor(platform::kYellow);
  page.SetFontSize(fontSize + 2);
  page.SetBrushColor(platform::kViolet);
  const int X = static_cast<int>(0.7 * w), Y = h / 4;
  const int mansion = MansionIndex();
  page.TextOut(X, Y, std::string("星宿:") + MansionNames[mansion]);
  page.TextOut(X, Y + 2 * H, "日建:" + DayOfficer());
  page.TextOut(X, Y + 4 * H, "纳音:" + SoundElement(dayPillar));
  page.SetFontColor(platform::kRed);
  page.SetFontSize(fontSize);
  page.SetBrushColor(platform::kBeige);
  page.TextOut(X, Y + 6 * H, "物候:" + PhenologyText());
  page.SetFontColor(platform::kBlack);
  page.TextOut(X, Y + 8 * H, "星座:" + ZodiacSign() + "座");

  // Bottom lines and festivals.
  page.SetFontColor(platform::kRed);
  page.SetFontSize(fontSize);
  page.TextOut(3, static_cast<int>(h - 2.5 * H), TermLine());
  int times[10];
  SunMoonTimesAt(request.trueSolarTime != 0 ? 1 : 0, times);
  auto clock = [](int hhmm) {
    // A sun that does not rise or set that day shows dashes (never at the
    // places of the built-in list).
    if (hhmm < 0) return std::string("--:--");
    char t[16];
    std::snprintf(t, sizeof t, "%d:%02d", hhmm / 100, hhmm % 100);
    return std::string(t);
  };
  page.SetFontColor(platform::kBlack);
  page.TextOut(3, static_cast<int>(h - 1.1 * H), "○" + clock(times[0]) + "  ●" + clock(times[1]));

  page.SetBrushColor(platform::kWhite);
  page.SetFontBold(false);
  page.SetFontSize(fontSize);
  page.SetFontColor(platform::kRed);
  std::string festivals = FestivalText(solarMoment.month, solarMoment.day, lunarDate.month, lunarDate.day);
  if (todayQingming) festivals += "清明节*";
  if (todayDongzhi) festivals += "冬至节*";
  if (todayChuxi) festivals += "除夕*";
  double fy = h / 2;
  std::string rest = festivals;
  while (rest.size() >= 2 && rest[0] != '*') {
    const size_t star = rest.find('*');
    const std::string item = rest.substr(0, star);
    page.TextOut(6, static_cast<int>(fy), item);
    rest = star == std::string::npos ? std::string() : rest.substr(star + 1);
    fy += 1.5 * page.TextHeight(rest);
  }

  // Pillars, stars and the era.
  const std::string yearName = PillarName(yearPillar), monthName = PillarName(monthPillar);
  const std::string dayName = PillarName(dayPillar), hourName = PillarName(hourPillar);
  view_.SetText(DayTarget::stxtganzhi, yearName + "年　" + monthName + "月　" + dayName + "日　" +
                                           hourName + "时\r\n" + SoundElement(yearPillar) + "　" +
                                           SoundElement(monthPillar) + "　" + SoundElement(dayPillar) +
                                           "　" + SoundElement(hourPillar) + "\r\n" + NineStars());
  view_.SetText(DayTarget::stxtsanyuan, SanYuanText());

  // Clash, gods and hours.
  auto age = [this](int pillar) { return Mod(yearPillar - pillar, 60) + 1; };
  const int clash = (BranchOf(dayPillar) + 6) % 12;
  static constexpr const char* kSha[4] = {"西", "南", "东", "北"};  // by branch mod 4
  const int zheng = calendar.CombineGanZhi(static_cast<int16_t>((StemOf(dayPillar) + 4) % 10),
                                           static_cast<int16_t>(clash));
  const int bang = calendar.CombineGanZhi(static_cast<int16_t>((StemOf(dayPillar) + 6) % 10),
                                          static_cast<int16_t>(clash));
  const int hourClash = calendar.CombineGanZhi(static_cast<int16_t>((StemOf(hourPillar) + 4) % 10),
                                               static_cast<int16_t>((BranchOf(hourPillar) + 6) % 12));
  const int zhengAge = age(zheng);
  view_.SetText(DayTarget::stxtchong, std::string(AnimalNames[BranchOf(dayPillar)]) + "日冲" +
                                          AnimalNames[clash] + "煞" + kSha[BranchOf(dayPillar) % 4] +
                                          "\n正冲肖" + AnimalNames[clash] +
                                          std::to_string(zhengAge <= 10 ? zhengAge + 60 : zhengAge) + "岁");
  view_.SetText(DayTarget::stxtrishen, DayGodsText());
  FillHourTable();
  view_.SetText(DayTarget::stxtrenshen, "人神:" + HumanSpirit());
  bool jinGood = false, zhugeGood = false;
  const std::string jin = JinFuJing(jinGood);
  const std::string zhuge = ZhugeWuhou(zhugeGood);
  view_.SetText(DayTarget::stxtjin, "金符经:" + jin + "  诸葛武侯:" + zhuge);
  view_.SetHint(DayTarget::stxtjin, std::string("金符经:") + (jinGood ? "吉利。\n诸葛武侯:" : "不吉。\n诸葛武侯:") +
                                        (zhugeGood ? "利于出行。" : "不利出行。"));

  // Readings.
  std::string memo = "★二十八宿值日:\n" + Entry(400 + mansion) + "\r\n\r\n" + "◆许真君《玉匣记》:\n" +
                     Entry(300 + dayPillar) + "\r\n\r\n" + "●法师选择:\r\n" + Entry(500 + dayPillar);
  const std::string deities = DeityBirthdays(lunarDate.month, lunarDate.day);
  if (!deities.empty()) memo += "\r\n\r\n" + deities + "\r\n";
  view_.SetText(DayTarget::Memo1, memo);
  view_.SetText(DayTarget::StxtPengZu, "彭祖百忌:\r\n" + Entry(2000 + StemOf(dayPillar)) + "\r\n" +
                                           Entry(2010 + BranchOf(dayPillar)) + "\r\n" +
                                           Entry(2030 + officerIndex));
  view_.SetText(DayTarget::StxtTaiShen, "胎神:" + FetusGod());
  view_.SetText(DayTarget::StxtMeng, DreamOfDay());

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
  const int huangdi = HuangdiYear(calendar::HistoricalYear(ganZhiYear));
  if (huangdi != 0) other += Format("黄帝纪元：%d年\r\n", huangdi);
  other += std::string("岁次：") + StemNames[StemOf(yearPillar)] + BranchNames[BranchOf(yearPillar)] + "（" +
           SoundElement(yearPillar) + "）\r\n生肖：" + AnimalNames[BranchOf(yearPillar)] + "\r\n";
  other += "姓名：" + TaisuiName() + "\r\n";
  int counts[5];
  NewYearCounts(counts);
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
  view_.SetText(DayTarget::MeoOther, other);
  view_.SetText(DayTarget::MeoZiWu, MeridianFlow());
}

}  // namespace kesu::almanac
