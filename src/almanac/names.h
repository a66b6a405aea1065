#pragma once
// Name tables of the almanac, indexed by sexagenary, stem and branch numbers
// directly: a stem number is n mod 10 (1 = 甲 .. 9 = 壬, 0 = 癸), a branch number
// n mod 12 (1 = 子 .. 11 = 戌, 0 = 亥), so every table starts with the name for 0.
#include <string>

namespace kesu::almanac {

inline constexpr const char* StemNames[10] = {"癸", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};
inline constexpr const char* BranchNames[12] = {"亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌"};
inline constexpr const char* AnimalNames[12] = {"猪", "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗"};

// Stars of the nine-star cycle, star number 0 = 九紫 .. 8 = 八白.
inline constexpr const char* StarNames[9] = {"九紫", "一白", "二黑", "三碧", "四绿", "五黄", "六白", "七赤", "八白"};

// Lunar mansions on duty, index 0 = 轸, 1 = 角 .. 27 = 翼.
inline constexpr const char* MansionNames[28] = {"轸", "角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛",
                                                 "女", "虚", "危", "室", "壁", "奎", "娄", "胃", "昴", "毕",
                                                 "觜", "参", "井", "鬼", "柳", "星", "张", "翼"};

// Remainder in [0, m) for any sign of a.
constexpr int Mod(int a, int m) { return ((a % m) + m) % m; }
constexpr int StemOf(int pillar) { return Mod(pillar, 10); }
constexpr int BranchOf(int pillar) { return Mod(pillar, 12); }

// 甲子 .. 癸亥 of a sexagenary number (any integer, taken mod 60).
std::string PillarName(int pillar);
// The sexagenary number of a pillar name (甲子 = 1 .. 癸亥 = 0); 0 also for a
// text that names no pillar.
int PillarNumber(const std::string& name);
// Sound element (纳音) of a sexagenary number: 甲子 and 乙丑 are 海中金.
std::string SoundElement(int pillar);

}  // namespace kesu::almanac
