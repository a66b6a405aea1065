#pragma once
// The day page as the almanac sees it: the painted page and one text target per
// control of the main window's day page. The main window implements it with its
// widgets, kesu-cli with text, tests with a map.
#include <string>

#include "platform/canvas.h"

namespace kesu::platform {

// The text controls of the day page, named as the window's controls are.
enum class DayTarget {
  stxtganzhi,   // pillars, sound elements, nine stars
  stxtsanyuan,  // three-era period
  stxtchong,    // clash and sha
  stxtrishen,   // god directions
  stxtrenshen,  // human spirit
  stxtjin,      // 金符经 and 诸葛武侯 (with a hint)
  Memo1,        // mansion verse, 玉匣记, 法师选择, deity birthdays
  StxtPengZu,   // Peng Zu taboos and officer saying
  StxtTaiShen,  // fetus god
  StxtMeng,     // dream of the day
  MeoOther,     // clash list, year facts, spirits, chart, 太岁 pressure
  MeoZiWu,      // meridian flow
};
inline constexpr int kDayTargetCount = 12;
const char* DayTargetName(DayTarget t);

inline constexpr int kHourRows = 12;    // rows 1..12 = 子..亥 (row 0 holds the headers)
inline constexpr int kHourColumns = 5;  // 时间 干支 吉凶 吉方 贵人

class DayPageView {
 public:
  virtual ~DayPageView() = default;
  virtual Canvas& Page() = 0;
  virtual void SetText(DayTarget target, const std::string& text) = 0;
  // The hint (tooltip) of a target; only stxtjin has one.
  virtual void SetHint(DayTarget target, const std::string& text) = 0;
  // row 1..12, column 0..4
  virtual void SetHourCell(int row, int column, const std::string& text) = 0;
};

}  // namespace kesu::platform
