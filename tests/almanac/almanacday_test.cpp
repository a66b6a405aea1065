// The almanac day as a value: computing it is pure (the same request and
// settings give the same value, whatever was computed before, and no file is
// read), the settings passed in decide the day star, and the engine's ShowDay
// paints exactly that value.
#include "almanac/almanacday.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "almanac/kesus.h"
#include "platform/map_view.h"
#include "scratch_folder.h"
#include "platform/settings.h"

namespace kesu::almanac {
namespace {

MomentRequest At(int y, int m, int d, int h, int mi, bool trueSolar = false) {
  MomentRequest r;
  r.moment = DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d),
                         static_cast<int16_t>(h), static_cast<int16_t>(mi)};
  r.trueSolarTime = trueSolar ? 1 : 0;
  r.longitude = 116.4f;
  r.latitude = 39.9f;
  r.placeName = "北京";
  return r;
}

// The data folder is an empty scratch folder: no set.ini to read.
class AlmanacDayTest : public test::ScratchDataFolder {};

TEST_F(AlmanacDayTest, SameRequestSameValue) {
  const MomentRequest qingming = At(2025, 4, 4, 23, 30, true);  // a festival, the next day's pillar
  const AlmanacDay first = ComputeAlmanacDay(qingming, DaySettings{});
  ASSERT_TRUE(first.valid);
  EXPECT_EQ(first.festivals.back(), "清明节");
  ComputeAlmanacDay(At(1582, 10, 4, 12, 0), DaySettings{DayStarCount::SanYuan});
  EXPECT_EQ(ComputeAlmanacDay(qingming, DaySettings{}), first);

  // The engine that showed other days before paints what the pure value says.
  platform::MapDayView shown(640, 470), painted(640, 470);
  CKesus kesus(shown);
  kesus.ShowDay(At(2033, 8, 25, 12, 0), DaySettings{});
  shown.Canvas().ResetOps();
  kesus.ShowDay(qingming, DaySettings{});
  EXPECT_EQ(kesus.Day(), first);
  PaintDay(first, painted, kesus.fontSize);
  EXPECT_EQ(shown.Canvas().Texts(), painted.Canvas().Texts());
  for (int t = 0; t < platform::kDayTargetCount; ++t) {
    EXPECT_EQ(shown.Text(static_cast<platform::DayTarget>(t)), first.texts[static_cast<size_t>(t)]) << t;
  }

  const AlmanacDay bad = ComputeAlmanacDay(At(9999, 12, 31, 23, 0), DaySettings{});
  EXPECT_FALSE(bad.valid);
  EXPECT_EQ(bad.message, "时间越界，年份在 -4713 - 9999年之间!");
}

TEST_F(AlmanacDayTest, TheDayStarSettingPassedIn) {
  // Around 冬至 the two counts part on the days before the 甲子 day; only the
  // day star of the nine-star line differs, and no settings file is read
  // (the folder has none; a set.ini written afterwards changes nothing).
  const unsigned reads = platform::SettingsReadCount();
  int differing = 0, firstDiffering = 0;
  for (int day = 15; day <= 31; ++day) {
    const AlmanacDay terms = ComputeAlmanacDay(At(2024, 12, day, 12, 0), DaySettings{DayStarCount::Terms});
    const AlmanacDay sanYuan = ComputeAlmanacDay(At(2024, 12, day, 12, 0), DaySettings{DayStarCount::SanYuan});
    const std::string a = terms.Text(platform::DayTarget::stxtganzhi);
    const std::string b = sanYuan.Text(platform::DayTarget::stxtganzhi);
    if (a == b) continue;
    if (differing++ == 0) firstDiffering = day;
    const size_t line = a.rfind("\r\n");
    EXPECT_EQ(a.substr(0, line), b.substr(0, line)) << day;
    AlmanacDay same = sanYuan;
    same.texts[static_cast<size_t>(platform::DayTarget::stxtganzhi)] = a;
    EXPECT_EQ(same, terms) << day;
  }
  ASSERT_GT(differing, 0);
  EXPECT_EQ(platform::SettingsReadCount(), reads);
  // A set.ini that says otherwise changes nothing: only what is passed counts.
  std::ofstream(dir_ / "set.ini") << "[set]\niDayStar=1\n";
  EXPECT_EQ(ReadDaySettings().dayStar, DayStarCount::SanYuan);
  EXPECT_EQ(ComputeAlmanacDay(At(2024, 12, firstDiffering, 12, 0), DaySettings{DayStarCount::Terms}),
            ComputeAlmanacDay(At(2024, 12, firstDiffering, 12, 0), DaySettings{}));
  EXPECT_NE(ComputeAlmanacDay(At(2024, 12, firstDiffering, 12, 0), ReadDaySettings()),
            ComputeAlmanacDay(At(2024, 12, firstDiffering, 12, 0), DaySettings{}));
}

}  // namespace
}  // namespace kesu::almanac
