// The almanac's text blocks as carried: keys, counts, entry formats, the quoted
// entries, and the deity-birthday text with its lookup.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/deity.h"
#include "almanac/resources.h"
#include "almanac/strings.h"

namespace kesu::almanac {
namespace {

constexpr const char* kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

// Pillar 1 = 甲子 ... 59 = 壬戌, 60 (or 0) = 癸亥.
std::string Pillar(int n) { return std::string(kStems[(n + 9) % 10]) + kBranches[(n + 11) % 12]; }

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Chars(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  while (true) {
    const size_t p = s.find(sep);
    out.emplace_back(s.substr(0, p));
    if (p == std::string_view::npos) return out;
    s.remove_prefix(p + sep.size());
  }
}

size_t Count(std::string_view s, std::string_view what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string_view::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

std::set<int> KeysOf(const AlmanacStrings& t) {
  std::set<int> keys;
  for (int k = 0; k <= 0xffff; ++k) {
    if (t.Has(k)) keys.insert(k);
  }
  return keys;
}

std::set<int> Range(int first, int last) {
  std::set<int> keys;
  for (int k = first; k <= last; ++k) keys.insert(k);
  return keys;
}

std::set<int> HourOmenKeys() {
  std::set<int> keys;
  for (int c = 0; c < 12; ++c) {
    for (int h = 0; h <= 12; ++h) keys.insert(700 + 20 * c + h);
  }
  return keys;
}

TEST(AlmanacTexts, EachBlockHoldsExactlyItsKeys) {
  const struct {
    const char* file;
    std::set<int> keys;
    size_t count;
  } cases[] = {
      {"earth_mother.tsv", Range(1, 60), 60},      {"yuxiaji.tsv", Range(300, 359), 60},
      {"mansion_verses.tsv", Range(400, 427), 28}, {"fashi_xuanze.tsv", Range(500, 559), 60},
      {"hour_omens.tsv", HourOmenKeys(), 156},     {"meridian_flow.tsv", Range(4000, 4119), 120},
  };
  for (const auto& c : cases) {
    const std::string name = std::string("almanac/strings/") + c.file;
    ASSERT_TRUE(HasResource(name)) << name;
    const AlmanacStrings table = AlmanacStrings::FromText(ResourceData(name));
    EXPECT_EQ(KeysOf(table), c.keys) << name;
    EXPECT_EQ(c.keys.size(), c.count) << name;
    for (const int k : c.keys) EXPECT_FALSE(table.Get(k).empty()) << k;
  }
}

TEST(AlmanacTexts, QuotedEntries) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  const struct {
    int key;
    const char* text;
  } cases[] = {
      {300, "六神穷日，人间求福，犯孤寡，百事不利，大凶。"},
      {401,
       "角星造作主荣昌 外进田财及女郎 嫁娶婚姻出贵子 文人及第见君王 惟有埋葬不可用 三年之后主瘟疫 "
       "起工修筑坟基地 堂前立见主人凶"},
      {500, "诸佛不捡斋日，不必用之。"},
      {701, "子时面热主喜庆事，主得财。"},
      {712, "亥时主有词讼不宁之事。"},
      {721, "子时，左有贵人，右有酒食。"},
      {4000, "夫妻互用，开胆经：阳辅"},
      {4001, "肝荥：行间"},
      {4003, "心输：神门，肾原：太溪（心包原大陵）"},
  };
  for (const auto& c : cases) EXPECT_EQ(s.Get(c.key), c.text) << c.key;
}

TEST(AlmanacTexts, MansionVersesAreEightLinesOfSeven) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  // Index 0 = 轸, 1 = 角 ... 27 = 翼; each verse opens with its mansion.
  const std::vector<std::string> names = Chars("轸角亢氐房心尾箕斗牛女虚危室壁奎娄胃昴毕觜参井鬼柳星张翼");
  ASSERT_EQ(names.size(), 28u);
  for (int i = 0; i < 28; ++i) {
    const std::string v = s.Get(400 + i);
    EXPECT_TRUE(v.starts_with(names[i])) << 400 + i;
    const std::vector<std::string> lines = Split(v, " ");
    ASSERT_EQ(lines.size(), 8u) << 400 + i;
    for (const std::string& line : lines) {
      const std::vector<std::string> chars = Chars(line);
      EXPECT_EQ(chars.size(), 7u) << 400 + i << " " << line;
      for (const std::string& ch : chars) EXPECT_EQ(ch.size(), 3u) << 400 + i << " " << line;
      for (const char* mark : {"，", "。", "；", "："}) EXPECT_EQ(line.find(mark), std::string::npos) << line;
    }
  }
}

TEST(AlmanacTexts, DayReadingsAreOneParagraph) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  for (const int base : {300, 500}) {
    for (int n = 0; n < 60; ++n) {
      const std::string t = s.Get(base + n);
      EXPECT_TRUE(t.ends_with("。")) << base + n;
      for (const char* bad : {" ", "\t", "?", "．", "\r"}) EXPECT_EQ(t.find(bad), std::string::npos) << base + n;
    }
  }
  // A group of days shares its reading: 丁卯 戊辰 己巳; 甲午 … 辛丑 in 法师选择.
  EXPECT_EQ(s.Get(304), s.Get(306));
  EXPECT_NE(s.Get(303), s.Get(304));
  EXPECT_EQ(s.Get(531), s.Get(538));
  EXPECT_NE(s.Get(530), s.Get(531));
  // 壬戌 and 癸亥 are one group in both.
  EXPECT_EQ(s.Get(359), s.Get(300));
  EXPECT_EQ(s.Get(559), s.Get(500));
}

TEST(AlmanacTexts, HourOmensAreTitlesAndOneSentencePerHour) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  const char* titles[12] = {"[面热占]", "[眼跳占]", "[耳热占]", "[耳鸣占]", "[釜鸣占]", "[火逸占]",
                            "[犬嚎占]", "[衣留占]", "[喷嚏占]", "[肉颤占]", "[心惊占]", "[鹊噪占]"};
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(s.Get(700 + 20 * c), titles[c]) << c;
    for (int h = 1; h <= 12; ++h) {
      const std::string t = s.Get(700 + 20 * c + h);
      EXPECT_TRUE(t.starts_with(std::string(kBranches[h - 1]) + "时")) << 700 + 20 * c + h << " " << t;
      EXPECT_TRUE(t.ends_with("。")) << t;
      EXPECT_EQ(Count(t, "。"), 1u) << t;
      // The copying errors of the sources are gone.
      for (const char* bad : {"责人", "贡人", "戍", "在有", "刊", "时；", "．"}) {
        EXPECT_EQ(t.find(bad), std::string::npos) << t;
      }
    }
  }
}

TEST(AlmanacTexts, EarthMotherEntriesNameTheirYear) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  for (int n = 1; n <= 60; ++n) {
    const std::string t = s.Get(n);
    EXPECT_TRUE(t.starts_with(Pillar(n) + "年──")) << n << " " << t;
    // The window shows the text up to its last "。" only.
    EXPECT_TRUE(t.ends_with("。")) << n;
    // Every year has its verse, opening with the year's pillar (verse 26 writes
    // 巳丑 for 己丑, as the source does), and ends with the line naming its source.
    const std::string opening = n == 26 ? std::string("巳丑") : Pillar(n);
    EXPECT_TRUE(t.substr(std::string("甲子年──").size()).starts_with(opening)) << n << " " << t;
    EXPECT_TRUE(t.ends_with("。录自《太上洞渊神咒经》卷十八。")) << n;
    EXPECT_EQ(t.find("未收入"), std::string::npos) << n;
    EXPECT_GE(Count(t, "。"), 4u) << n;  // three lines or more, and the source
  }
  // Kept as the source has them: the rare 𫟹 of 壬午 and 𣆟 of 己酉.
  EXPECT_NE(s.Get(19).find("𫟹"), std::string::npos);
  EXPECT_NE(s.Get(46).find("𣆟"), std::string::npos);
  EXPECT_TRUE(s.Get(60).starts_with("癸亥年──"));
}

// The 72 pentads are 协纪辨方书 卷十二's, in its order, four characters at most.
TEST(AlmanacTexts, PhenologyIsTheBooks) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  std::string all;
  for (int m = 1; m <= 12; ++m) {
    const std::string t = s.Get(110 + m);
    EXPECT_EQ(Count(t, "-"), 6u) << m;
    EXPECT_TRUE(t.ends_with("-")) << m;
    size_t start = 0;
    for (size_t dash = t.find('-'); dash != std::string::npos; dash = t.find('-', start)) {
      const std::string name = t.substr(start, dash - start);
      EXPECT_GE(name.size(), 6u) << name;  // two to four characters of three bytes
      EXPECT_LE(name.size(), 12u) << name;
      start = dash + 1;
    }
    all += t;
  }
  for (const char* bad : {"蟑螂", "荔挺土", "糜角", "鱼涉", "金庚", "闭寒", "鹦", "元鸟", "鸷鸟", "启坚", "雉始鸲",
                          "枭鸟", "虹咸", "菊有华黄", "腐草化萤", "鹰始学"}) {
    EXPECT_EQ(all.find(bad), std::string::npos) << bad;
  }
  // The three months whose order was wrong.
  EXPECT_TRUE(s.Get(113).starts_with("桃始华-仓庚鸣-鹰化为鸠-"));
  EXPECT_TRUE(s.Get(117).starts_with("温风至-蟋蟀居壁-鹰始挚-"));
  EXPECT_TRUE(s.Get(121).starts_with("水始冰-地始冻-雉入大水-"));
  EXPECT_EQ(s.Get(112), "东风解冻-蛰虫始振-鱼陟负冰-獭祭鱼-候雁北-草木萌动-");
  EXPECT_EQ(s.Get(122), "鹖鴠不鸣-虎始交-荔挺出-蚯蚓结-麋角解-水泉动-");
}

TEST(AlmanacTexts, MeridianFlowFollowsTheRule) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  // Each day stem opens its own meridian's 井 point at the hour of 徐氏歌.
  const struct {
    int stem, branch;  // 1 = 甲, 1 = 子
    const char* text;
  } wells[] = {
      {1, 11, "胆井：窍阴"},  {2, 10, "肝井：大敦"},  {3, 9, "小肠井：少泽"}, {4, 8, "心井：少冲"},
      {5, 7, "胃井：厉兑"},   {6, 6, "脾井：隐白"},   {7, 5, "大肠井：商阳"}, {8, 4, "肺井：少商"},
      {9, 3, "膀胱井：至阴"}, {10, 12, "肾井：涌泉"},
  };
  for (const auto& w : wells) EXPECT_EQ(s.Get(4000 + 12 * (w.stem - 1) + (w.branch - 1)), w.text) << w.text;
  // The flow runs into the next day; the sixth hour goes to 三焦 or 包络; a 壬 day's
  // 俞 hour passes 三焦's source too.
  EXPECT_EQ(s.Get(4012), "小肠荥：前谷");                              // 乙 day 丙子
  EXPECT_EQ(s.Get(4020), "三焦荥：液门（气纳三焦）");                  // 乙 day 甲申
  EXPECT_EQ(s.Get(4031), "心包荥：劳宫（血纳包络）");                  // 丙 day 乙未
  EXPECT_EQ(s.Get(4102), "小肠输：后溪，膀胱原：京骨（三焦原阳池）");  // 壬 day 丙午

  size_t own = 0, borrowed = 0, shut = 0;
  for (int k = 4000; k <= 4119; ++k) {
    const std::string t = s.Get(k);
    if (t == "此时闭穴，本日与合日皆无开穴") {
      ++shut;
      continue;
    }
    std::string_view rest = t;
    if (rest.starts_with("夫妻互用，开")) {
      ++borrowed;
      rest.remove_prefix(std::string_view("夫妻互用，开").size());
      // The joined day (甲己 乙庚 …) opens the same point at that hour.
      const int joined = 4000 + (k - 4000 + 60) % 120;
      EXPECT_EQ(s.Get(joined), rest) << k;
    } else {
      ++own;
    }
    EXPECT_NE(rest.find("："), std::string_view::npos) << k << " " << t;
  }
  // Ten flows of six hours; the rest borrowed or shut.
  EXPECT_EQ(own, 60u);
  EXPECT_EQ(borrowed, 36u);
  EXPECT_EQ(shut, 24u);
}

// The day names of SDANG, lunar day n at index n - 1.
constexpr const char* kDayNames[30] = {"初一",   "初二",   "初三",   "初四",   "初五",   "初六",   "初七",   "初八",
                                       "初九",   "初十",   "十一",   "十二",   "十三",   "十四",   "十五",   "十六",
                                       "十七",   "十八",   "十九",   "二十",   "二十一", "二十二", "二十三", "二十四",
                                       "二十五", "二十六", "二十七", "二十八", "二十九", "三十"};

bool IsDayName(std::string_view s) {
  for (const char* n : kDayNames) {
    if (s == n) return true;
  }
  return false;
}

// "初八日", "初八日至十五日", "初一至初九日", and lists of these joined by "、".
bool IsDayPart(std::string_view days) {
  for (const std::string& item : Split(days, "、")) {
    const std::vector<std::string> ends = Split(item, "至");
    if (ends.size() > 2 || !ends.back().ends_with("日")) return false;
    for (std::string_view e : ends) {
      if (e.ends_with("日")) e.remove_suffix(std::string_view("日").size());
      if (!IsDayName(e)) return false;
    }
  }
  return true;
}

TEST(Sdang, TwelveSectionsOfDayLines) {
  const std::string& text = SdangText();
  std::vector<std::string> lines = Split(text, "\r\n");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "");  // the text ends with a line end
  lines.pop_back();
  const char* titles[12] = {"正月", "二月", "三月", "四月", "五月",   "六月",
                            "七月", "八月", "九月", "十月", "十一月", "十二月"};
  size_t i = 0;
  for (int m = 1; m <= 12; ++m) {
    ASSERT_LT(i + 2, lines.size());
    EXPECT_EQ(lines[i++], "[" + std::to_string(m) + "]");
    EXPECT_EQ(lines[i++], titles[m - 1]);
    size_t entries = 0;
    for (; i < lines.size() && lines[i] != "[end]"; ++i, ++entries) {
      const std::string& line = lines[i];
      // Every day line uses the full-width colon, once, and no ASCII one.
      EXPECT_EQ(line.find(':'), std::string::npos) << line;
      const size_t colon = line.find("：");
      ASSERT_NE(colon, std::string::npos) << line;
      EXPECT_TRUE(IsDayPart(line.substr(0, colon))) << line;
      EXPECT_GT(line.size(), colon + std::string_view("：").size()) << line;
      EXPECT_TRUE(line.ends_with("。")) << line;
    }
    ASSERT_LT(i, lines.size()) << "no [end] for month " << m;
    ++i;
    EXPECT_GE(entries, 7u) << m;
  }
  EXPECT_EQ(i, lines.size());
}

TEST(Sdang, LookupOfTheCarriedText) {
  const std::string& text = SdangText();
  const struct {
    int month, day;
    const char* shown;   // a line that must be there ("" for none)
    const char* absent;  // a line that must not be ("" for none)
  } cases[] = {
      {1, 9, "●玉皇上帝圣诞。\r\n", ""},
      {8, 27, "●北斗下降。\r\n", ""},
      {8, 3, "●灶君圣诞。\r\n●北斗下降。\r\n", ""},
      {8, 4, "", "北斗下降"},
      // A range line applies to every day of its range and to no other.
      {1, 8, "●显大神通降魔。", ""},
      {1, 12, "●显大神通降魔。", ""},
      {1, 15, "●上元天官圣诞。", "●刘猛将军"},
      {1, 7, "", "显大神通降魔"},
      {1, 16, "", "显大神通降魔"},
      {9, 1, "●北斗九皇降世之辰", ""},
      {9, 5, "●北斗九皇降世之辰", ""},
      {9, 9, "●北斗九皇降世之辰", ""},
      {9, 10, "", "北斗九皇"},
      // The monthly lists and the 十殿 birthdays.
      {5, 14, "●北斗下降之辰", ""},
      {6, 24, "●准提斋日", "北斗下降之辰"},
      {3, 8, "●六殿卞城王圣诞。", ""},
      {3, 2, "", "●"},
  };
  for (const auto& c : cases) {
    const std::string got = DeityBirthdaysIn(text, c.month, c.day);
    if (*c.shown) {
      EXPECT_NE(got.find(c.shown), std::string::npos) << c.month << "-" << c.day << "\n" << got;
    }
    if (*c.absent) {
      EXPECT_EQ(got.find(c.absent), std::string::npos) << c.month << "-" << c.day << "\n" << got;
    }
  }
  // A month the text does not hold shows nothing.
  EXPECT_EQ(DeityBirthdaysIn(text, 13, 1), "");
}

TEST(Sdang, LookupOfDayLists) {
  constexpr const char* kText =
      "[4]\r\n"
      "四月\r\n"
      "初三至初五日：甲。\r\n"
      "初二日、初七日至初八日、三十日：乙。\r\n"
      "十一日 ： 丙。\r\n"
      "十二日:丁。\r\n"
      "初九十日：戊。\r\n"
      "[end]\r\n";
  const struct {
    int day;
    const char* text;
  } cases[] = {
      {1, ""},           {2, "●乙。\r\n"},  {3, "●甲。\r\n"},  {5, "●甲。\r\n"},
      {6, ""},           {7, "●乙。\r\n"},  {8, "●乙。\r\n"},  {9, ""},  // no day of that name
      {11, "●丙。\r\n"}, {12, "●丁。\r\n"}, {30, "●乙。\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(DeityBirthdaysIn(kText, 4, c.day), c.text) << c.day;
}

}  // namespace
}  // namespace kesu::almanac
