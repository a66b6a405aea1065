#include "almanac/names.h"

#include <string_view>

namespace kesu::almanac {

namespace {
constexpr const char* kSoundElements[30] = {
    "大海水", "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土", "白腊金",
    "杨柳木", "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土",
    "金箔金", "覆灯火", "天河水", "大驿土", "钗钏金", "桑柘木", "大溪水", "沙中土", "天上火", "石榴木"};
}  // namespace

std::string PillarName(int pillar) { return std::string(StemNames[StemOf(pillar)]) + BranchNames[BranchOf(pillar)]; }

int PillarNumber(const std::string& name) {
  // Compared in place: the day report looks up its 的呼 pillars on every day shown.
  const std::string_view text = name;
  for (int n = 0; n < 60; ++n) {
    const std::string_view stem = StemNames[StemOf(n)];
    const std::string_view branch = BranchNames[BranchOf(n)];
    if (text.size() == stem.size() + branch.size() && text.starts_with(stem) && text.ends_with(branch)) return n;
  }
  return 0;
}

std::string SoundElement(int pillar) {
  // Pairs of the cycle share an element: an odd number joins the even one after it.
  const int q = Mod(pillar, 60) + (Mod(pillar, 2) == 1 ? 1 : 0);
  return kSoundElements[(q % 60) / 2];
}

}  // namespace kesu::almanac
