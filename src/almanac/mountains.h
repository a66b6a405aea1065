#pragma once
// The seat mountain (座山) of a grave for a deceased person (仙命): the 24
// mountains, the rules a mountain choice meets for a person, the 分金 of a
// compass bearing, the ranking of all 72 choices and the 后土 positions, and
// the whole text of the window "仙命座山".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/datetimerec.h"
#include "calendar/yidateex.h"

namespace kesu::almanac {

enum class MountainKind { Stem, Branch, Trigram };

struct MountainInfo {
  const char* name;
  MountainKind kind;
  int branch;   // 亥 0, 子 1 .. 戌 11 for a branch mountain, else -1
  int element;  // 水 0, 木 1, 火 2, 土 3, 金 4
};

// Compass order, clockwise from north-north-west: mountain k covers the
// bearings 337.5 + 15k .. +15 degrees (mod 360).
inline constexpr MountainInfo Mountains[24] = {
    {"壬", MountainKind::Stem, -1, 0},   {"子", MountainKind::Branch, 1, 0},   {"癸", MountainKind::Stem, -1, 0},
    {"丑", MountainKind::Branch, 2, 3},  {"艮", MountainKind::Trigram, -1, 3}, {"寅", MountainKind::Branch, 3, 1},
    {"甲", MountainKind::Stem, -1, 1},   {"卯", MountainKind::Branch, 4, 1},   {"乙", MountainKind::Stem, -1, 1},
    {"辰", MountainKind::Branch, 5, 3},  {"巽", MountainKind::Trigram, -1, 1}, {"巳", MountainKind::Branch, 6, 2},
    {"丙", MountainKind::Stem, -1, 2},   {"午", MountainKind::Branch, 7, 2},   {"丁", MountainKind::Stem, -1, 2},
    {"未", MountainKind::Branch, 8, 3},  {"坤", MountainKind::Trigram, -1, 3}, {"申", MountainKind::Branch, 9, 4},
    {"庚", MountainKind::Stem, -1, 4},   {"酉", MountainKind::Branch, 10, 4},  {"辛", MountainKind::Stem, -1, 4},
    {"戌", MountainKind::Branch, 11, 3}, {"乾", MountainKind::Trigram, -1, 4}, {"亥", MountainKind::Branch, 0, 0}};

inline constexpr const char* ElementNames[5] = {"水", "木", "火", "土", "金"};

// A seat mountain k (0..23) with j = -1 兼 the mountain before, 0 正线, +1 兼
// the mountain after.
struct MountainChoice {
  int k = 0;
  int j = 0;
  friend bool operator==(const MountainChoice&, const MountainChoice&) = default;
};

// The 兼 mountain: (k + j) mod 24, k itself for 正线.
int PartnerMountain(MountainChoice c);
// "子山兼壬", "子山正线".
std::string ChoiceName(MountainChoice c);

// --- the person ------------------------------------------------------------
// Sexagenary number of a birth year: (year + 897) mod 60.
int PersonPillar(int birthYear);
// Element class (水 0 .. 金 4) of a pillar's 纳音, its last character.
int SoundElementClass(int pillar);

// The value typed for the person: a whole number with an optional sign,
// blanks around it allowed; anything else is 0.
int PersonValue(std::string_view text);

// The almanac year of a moment: its year, or the one before when the moment
// lies before 立春 of its Gregorian year.
int AlmanacYear(MYiDateEx& calendar, const DateTimeRec& now);

// --- rules and ranking -------------------------------------------------------
// The unfavourable rules choice c meets for a person of pillar personPillar and
// 纳音 element soundElement, in rule order (命冲 .. 刺害杀).
std::vector<std::string> MountainRules(int personPillar, int soundElement, MountainChoice c);

// 吉利座山 then 犯凶煞座山 of all 72 choices, ordered by their number of rules.
std::string MountainRanking(int personPillar, int soundElement);

// "申(福德)、庚(瘟肓)、…" for seat mountain k.
std::string HoutuText(int k);

// --- bearings ----------------------------------------------------------------
struct FenJin {
  int pillar = 0;     // sexagenary number of the 分金
  int element = 0;    // its 纳音 element class
  float bearing = 0;  // degrees, as typed
};

// The choice and 分金 of a bearing, 0 <= degrees < 360.
MountainChoice BearingChoice(double degrees);
FenJin BearingFenJin(float degrees);

// The bearing as whole degrees and minutes, "7-24".
std::string BearingText(float degrees);

// "D-M" with D 0..360, M 0..59 and D + M/60 < 360; nullopt otherwise.
std::optional<float> ParseBearing(std::string_view text);

// --- the mountain list of the window -----------------------------------------
// "未选定", then per mountain "壬山兼亥", "壬山正线", "壬山兼子", "---------".
std::vector<std::string> MountainItems();
// The choice an item stands for; nullopt for "未选定" and the separators.
std::optional<MountainChoice> ChoiceOfItem(int index);
int ItemOfChoice(MountainChoice c);  // 4k + 2 + j
bool IsSeparatorItem(int index);     // a positive multiple of 4

// --- the whole computation ---------------------------------------------------
inline constexpr const char* kPersonMessage = "请输入仙命生年或者年龄！";
inline constexpr const char* kSeparatorMessage = "坐山分隔线不能选定！";
inline constexpr const char* kBearingMessage = "请输入合理的周天度，格式：度-分";

struct DeathPlaceRequest {
  std::string person;            // the text of the person field
  int item = 0;                  // index in MountainItems()
  std::optional<FenJin> fenJin;  // from a bearing, for the selected mountain
  int currentYear = 0;           // AlmanacYear of now
};

enum class DeathPlaceRefusal { None, Person, Separator };

struct DeathPlaceResult {
  DeathPlaceRefusal refusal = DeathPlaceRefusal::None;
  std::string message;  // the refusal's words
  std::string text;     // the result, lines ending in "\r\n"
};

DeathPlaceResult ComputeDeathPlace(const DeathPlaceRequest& r);

}  // namespace kesu::almanac
