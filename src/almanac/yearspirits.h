#pragma once
// The year spirits (年神) of the 24 mountain directions and the year-spirit
// chart drawn from them: the captions around the compass and the compass
// picture. Everything follows from the year pillar alone.
#include <string>

#include "platform/canvas.h"

namespace kesu::almanac {

inline constexpr int kDirectionCount = 24;

// Direction i, counter-clockwise as the chart shows them: west (酉) is 0,
// south (午) 6, east (卯) 12, north (子) 18.
inline constexpr const char* kDirectionNames[kDirectionCount] = {"酉", "庚", "申", "坤", "未", "丁", "午", "丙",
                                                                 "巳", "巽", "辰", "乙", "卯", "甲", "寅", "艮",
                                                                 "丑", "癸", "子", "壬", "亥", "乾", "戌", "辛"};

// The spirits standing at a direction (0..23) in a year of that pillar
// (1 = 甲子 .. 0 = 癸亥, any integer taken mod 60), joined by ","; "" when
// none stands there.
std::string YearSpirits(int yearPillar, int direction);

// Where the chart puts the label of a direction (its Tag): right of the
// compass (0..3, 21..23), above it (4..8), left of it (9..15), below (16..20).
enum class ChartSide { kRight, kTop, kLeft, kBottom };
ChartSide SideOfTag(int tag);

// The caption of the chart label of a direction: the list ("年空" when empty,
// cut to its first 14 GBK bytes, that is three names) with the direction on
// the compass's side, padded with spaces in front as the chart has always
// padded it (left side to 18 bytes; top captions of one, two and three names
// to reach the compass).
std::string YearChartCaption(int yearPillar, int tag);

// "太岁在:" and the year pillar's name.
std::string TaisuiCaption(int yearPillar);

// The compass: frame, inner square, the four direction names inside its edges
// in blue and the eight trigrams outside them in red, south at the top. Drawn
// over the whole canvas with its current font.
void DrawYearCompass(platform::Canvas& canvas);

}  // namespace kesu::almanac
