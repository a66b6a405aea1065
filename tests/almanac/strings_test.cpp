#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "almanac/resources.h"
#include "almanac/strings.h"

namespace kesu::almanac {
namespace {

// Cuts an entry of fixed 4-byte GBK cells: a CJK character takes 2 bytes, an
// ASCII one 1, so each cell is two characters or one and two spaces.
std::vector<std::string> GbkCells(const std::string& s) {
  std::vector<std::string> cells;
  std::string cell;
  int bytes = 0;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    cell += s.substr(i, n);
    bytes += c < 0x80 ? 1 : 2;
    i += n;
    if (bytes >= 4) {
      EXPECT_EQ(bytes, 4) << "a character straddles a cell in " << s;
      cells.push_back(cell);
      cell.clear();
      bytes = 0;
    }
  }
  EXPECT_TRUE(cell.empty()) << "a short last cell in " << s;
  return cells;
}

TEST(AlmanacStrings, BuiltinKeys) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  const struct {
    int key;
    const char* text;
  } cases[] = {
      {111, "雁北乡-鹊始巢-雉雊-鸡乳-征鸟厉疾-水泽腹坚-"},
      {122, "鹖鴠不鸣-虎始交-荔挺出-蚯蚓结-麋角解-水泉动-"},
      {2000, "癸不词讼，理弱敌强。"},
      {2001, "甲不开仓，财物耗亡。"},
      {2010, "亥不嫁娶，必主分张。"},
      {2021, "戌不吃犬，作怪上床。"},
      {2030, "闭不竖造，只许安康。"},
      {2041, "开可求治，针灸不祥。"},
      {700, "[面热占]"},
      {720, "[眼跳占]"},
      {920, "[鹊噪占]"},
      {701, "子时面热主喜庆事，主得财。"},
      {1540, "梦见龙蛇进门  得财(吉)"},
      {4003, "心输：神门，肾原：太溪（心包原大陵）"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(s.Has(c.key)) << c.key;
    EXPECT_EQ(s.Get(c.key), c.text) << c.key;
  }
}

TEST(AlmanacStrings, AbsentKeyIsEmpty) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  for (int key : {0, 110, 123, 2022, 65535, -1, 70000}) {
    EXPECT_FALSE(s.Has(key)) << key;
    EXPECT_EQ(s.Get(key), "") << key;
  }
}

TEST(AlmanacStrings, HumanSpiritCells) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  const std::vector<std::string> byStem = GbkCells(s.Get(131));
  const std::vector<std::string> stems = {"足  ", "头  ", "项  ", "肩背", "胸肋",
                                          "腹  ", "背  ", "膝  ", "脾  ", "肾  "};
  EXPECT_EQ(byStem, stems);
  EXPECT_EQ(s.Get(131), "足  头  项  肩背胸肋腹  背  膝  脾  肾  ");
  const std::vector<std::string> byBranch = GbkCells(s.Get(132));
  const std::vector<std::string> branches = {"项  ", "目  ", "耳  ", "胸  ", "足  ", "腰  ",
                                             "手  ", "心腹", "足  ", "头  ", "背  ", "喉  "};
  EXPECT_EQ(byBranch, branches);
  // Thirty items for the lunar days, each ended by "-".
  const std::string byDay = s.Get(130);
  EXPECT_EQ(std::count(byDay.begin(), byDay.end(), '-'), 30);
  EXPECT_TRUE(byDay.starts_with("足大指-") && byDay.ends_with("-足踝-"));
}

TEST(AlmanacStrings, FromText) {
  const AlmanacStrings s = AlmanacStrings::FromText(
      "# a comment\n"
      "\n"
      "   \n"
      "1\tone\n"
      "2\ttrailing  \n"
      "3\t\n"
      "1\tone again\n"
      "4\twith CR LF\r\n"
      "#5\tcommented out\n"
      "6\tlast line without end");
  const std::map<int, std::string> want = {
      {1, "one again"}, {2, "trailing  "}, {3, ""}, {4, "with CR LF"}, {6, "last line without end"}};
  EXPECT_EQ(s.Size(), want.size());
  for (const auto& [key, text] : want) {
    EXPECT_TRUE(s.Has(key)) << key;
    EXPECT_EQ(s.Get(key), text) << key;
  }
  EXPECT_FALSE(s.Has(5));
}

TEST(AlmanacStrings, MergeReplacesAndAdds) {
  AlmanacStrings s = AlmanacStrings::FromText("1\ta\n2\tb\n");
  s.Merge("2\tB\n3\tc\n");
  EXPECT_EQ(s.Size(), 3u);
  EXPECT_EQ(s.Get(1), "a");
  EXPECT_EQ(s.Get(2), "B");
  EXPECT_EQ(s.Get(3), "c");
}

TEST(AlmanacStrings, MalformedLinesAreReportedAndSkipped) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"123 no tab", "no TAB"},
      {"12a\ttext", "not a decimal number"},
      {"\ttext", "not a decimal number"},
      {" 12\ttext", "not a decimal number"},
      {"-1\ttext", "not a decimal number"},
      {"65536\ttext", "past 65535"},
      {"12\ta\tb", "TAB inside"},
      {"12\t\xd7\xe3", "not UTF-8"},  // 足 in GBK
  };
  for (const auto& c : cases) {
    const std::string text = std::string("1\tgood\n") + c.line + "\n";
    const std::vector<std::string> errors = AlmanacStrings::ParseErrors(text);
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_TRUE(errors[0].starts_with("line 2: ")) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_EQ(AlmanacStrings::FromText(text).Size(), 1u) << c.line;
  }
  EXPECT_TRUE(AlmanacStrings::ParseErrors("# c\n\n0\tx\n65535\ty  \n").empty());
}

TEST(AlmanacStrings, EveryDataFileParses) {
  std::map<int, std::string> owner;
  size_t files = 0;
  for (const std::string_view name : ResourceNames("almanac/strings/")) {
    if (!name.ends_with(".tsv")) continue;
    ++files;
    const std::string_view text = ResourceData(name);
    EXPECT_EQ(AlmanacStrings::ParseErrors(text), std::vector<std::string>{}) << name;
    const AlmanacStrings table = AlmanacStrings::FromText(text);
    EXPECT_GT(table.Size(), 0u) << name;
    // Blocks do not overlap: a key lives in one file only.
    for (int key = 0; key <= 0xffff; ++key) {
      if (!table.Has(key)) continue;
      const auto [it, fresh] = owner.emplace(key, std::string(name));
      EXPECT_TRUE(fresh) << key << " in " << name << " and " << it->second;
      EXPECT_EQ(AlmanacStrings::Builtin().Get(key), table.Get(key)) << key;
    }
  }
  EXPECT_GE(files, 5u);
  EXPECT_EQ(owner.size(), AlmanacStrings::Builtin().Size());
}

TEST(Resources, Lookup) {
  const std::string_view pengzu = ResourceData("almanac/strings/pengzu.tsv");
  EXPECT_NE(pengzu.find("2001\t甲不开仓，财物耗亡。\n"), std::string_view::npos);
  EXPECT_TRUE(HasResource("almanac/strings/pengzu.tsv"));
  for (const char* absent : {"", "almanac", "almanac/strings/", "pengzu.tsv", "almanac/strings/none.tsv"}) {
    EXPECT_FALSE(HasResource(absent)) << absent;
    EXPECT_TRUE(ResourceData(absent).empty()) << absent;
  }
  const std::vector<std::string_view> names = ResourceNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const std::string_view n : names) EXPECT_TRUE(n.starts_with("almanac/") || n.starts_with("images/")) << n;
  EXPECT_TRUE(ResourceNames("nothing/").empty());
}

// The widgets and the terminal take the almanac's CR LF as LF; a lone CR or
// LF is left as it is, and the round trip from CR LF text is exact.
TEST(LineEnds, CrLfBecomesLf) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"★值日吉星：天德\r\n\r\n今日宜：祭祀", "★值日吉星：天德\n\n今日宜：祭祀"},
      {"a\rb\nc\r\r\n", "a\rb\nc\r\n"},
      {"\r", "\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithLf(c.in), c.out) << c.in;
  const std::string& sdang = SdangText();
  EXPECT_EQ(WithCrLf(WithLf(sdang)), sdang);
}

TEST(Sdang, LineEndsBecomeCrLf) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"[1]\n正月 \n[end]\n", "[1]\r\n正月 \r\n[end]\r\n"},
      {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd"},
      {"\n\n", "\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithCrLf(c.in), c.out) << c.in;
  // Whatever the carried text holds, it has no bare LF or CR.
  const std::string& sdang = SdangText();
  for (size_t i = 0; i < sdang.size(); ++i) {
    if (sdang[i] == '\r') {
      EXPECT_TRUE(i + 1 < sdang.size() && sdang[i + 1] == '\n');
    } else if (sdang[i] == '\n') {
      EXPECT_TRUE(i > 0 && sdang[i - 1] == '\r');
    }
  }
}

}  // namespace
}  // namespace kesu::almanac
