// The almanac day as a value: ComputeAlmanacDay (a CKesus of its own, without
// a page, gathers the day), the settings callers read for it, and PaintDay,
// the day leaf drawn from the value alone.
#include "almanac/almanacday.h"

#include <cstdio>
#include <string>

#include "almanac/kesus.h"
#include "almanac/names.h"
#include "calendar/names.h"
#include "platform/settings.h"

namespace kesu::almanac {

DaySettings ReadDaySettings() {
  DaySettings s;
  s.dayStar = platform::ReadSetInt("iDayStar") == 1 ? DayStarCount::SanYuan : DayStarCount::Terms;
  return s;
}

int AlmanacDay::HistoricalPillarYear() const { return calendar::HistoricalYear(pillars.pillarYear); }
int AlmanacDay::HistoricalSolarYear() const { return calendar::HistoricalYear(solarMoment.year); }
int AlmanacDay::HistoricalLunarYear() const { return calendar::HistoricalYear(lunarDate.year); }

AlmanacDay ComputeAlmanacDay(const MomentRequest& request, const DaySettings& settings, const AlmanacStrings* strings) {
  CKesus kesus;
  kesus.SetStrings(strings);
  return kesus.DayValue(request, settings);
}

int PreparePage(platform::DayPageView& view, int fontSize) {
  platform::Canvas& page = view.Page();
  page.Clear();
  page.SetFontName("宋体");
  return fontSize + 1;
}

void PaintDay(const AlmanacDay& day, platform::DayPageView& view, int fontSize) {
  using platform::DayTarget;
  platform::Canvas& page = view.Page();
  const int w = page.Width(), h = page.Height();

  // Background and header.
  page.StretchDraw(0, 0, w, h, "b1");
  page.SetBrushColor(platform::kWhite);
  page.SetFontColor(platform::kBlue);
  page.SetFontSize(fontSize);
  page.SetFontBold(false);
  const int W = page.TextWidth("国");
  const int H = page.TextHeight("国");
  page.TextOut(2, 8, day.dateLine);
  int y = 8 + H + H / 3;
  page.Draw(6, y, "x" + std::to_string(BranchOf(day.pillars.day)));
  page.TextOut(w / 2 - W, 8, day.lunarLine);
  y = static_cast<int>(h - 1.2 * H);
  page.TextOut(w - page.TextWidth(day.placeLine), y, day.placeLine);
  y = static_cast<int>(y - 1.2 * H);
  if (!day.trueSolarLine.empty()) page.TextOut(w - page.TextWidth(day.trueSolarLine) - W / 3, y, day.trueSolarLine);
  if (!day.correctionLine.empty()) {
    // Clock time: under the header, where the right column has not begun.
    const std::string line = day.clock.ShortLine();
    page.TextOut(w - page.TextWidth(line) - W / 3, 8 + H + H / 3, line);
  }

  // The big day and the right column.
  page.SetFontColor(day.weekday <= 4 ? platform::kBlack : platform::kRed);
  page.SetFontSize(80);
  page.SetBrushColor(platform::kBeige);
  const std::string big = std::to_string(day.solarMoment.day);
  page.TextOut(static_cast<int>((0.9 * w - page.TextWidth(big)) * 0.5), 80, big);

  page.SetFontColor(platform::kYellow);
  page.SetFontSize(fontSize + 2);
  page.SetBrushColor(platform::kViolet);
  const int X = static_cast<int>(0.7 * w), Y = h / 4;
  page.TextOut(X, Y, "星宿:" + day.mansion);
  page.TextOut(X, Y + 2 * H, "日建:" + day.officer);
  page.TextOut(X, Y + 4 * H, "纳音:" + day.soundElement);
  page.SetFontColor(platform::kRed);
  page.SetFontSize(fontSize);
  page.SetBrushColor(platform::kBeige);
  page.TextOut(X, Y + 6 * H, "物候:" + day.phenology);
  page.SetFontColor(platform::kBlack);
  page.TextOut(X, Y + 8 * H, "星座:" + day.zodiac + "座");

  // Bottom lines and festivals.
  page.SetFontColor(platform::kRed);
  page.SetFontSize(fontSize);
  page.TextOut(3, static_cast<int>(h - 2.5 * H), day.termLine);
  for (size_t i = 0; i < day.dayNotes.size(); ++i) {
    page.TextOut(3, static_cast<int>(h - (3.9 + 1.4 * static_cast<double>(day.dayNotes.size() - 1 - i)) * H),
                 day.dayNotes[i]);
  }
  auto clock = [](int hhmm) {
    // A sun that does not rise or set that day shows dashes (never at the
    // places of the built-in list).
    if (hhmm < 0) return std::string("--:--");
    char t[16];
    std::snprintf(t, sizeof t, "%d:%02d", hhmm / 100, hhmm % 100);
    return std::string(t);
  };
  page.SetFontColor(platform::kBlack);
  page.TextOut(3, static_cast<int>(h - 1.1 * H), "○" + clock(day.sunrise) + "  ●" + clock(day.sunset));

  page.SetBrushColor(platform::kWhite);
  page.SetFontBold(false);
  page.SetFontSize(fontSize);
  page.SetFontColor(platform::kRed);
  double fy = h / 2;
  for (const std::string& item : day.festivals) {
    page.TextOut(6, static_cast<int>(fy), item);
    fy += 1.5 * page.TextHeight(item);
  }

  // The texts and the hour table.
  for (int t = 0; t < platform::kDayTargetCount; ++t) {
    const auto target = static_cast<DayTarget>(t);
    view.SetText(target, day.Text(target));
    if (target == DayTarget::stxtjin) view.SetHint(target, day.jinHint);
  }
  for (int row = 1; row <= platform::kHourRows; ++row) {
    for (int column = 0; column < platform::kHourColumns; ++column) {
      view.SetHourCell(row, column, day.HourCell(row, column));
    }
  }
}

}  // namespace kesu::almanac
