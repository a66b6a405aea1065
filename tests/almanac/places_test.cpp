#include "almanac/places.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gbk.h"

namespace kesu::almanac {
namespace {

const std::string kShippedPlaces = KESU_TEST_DATA_DIR "/../../dat/dili.ini";

TEST(Places, AnglesAreReadStrictly) {
  const struct {
    const char* text;
    int max;
    bool ok;
    PlaceAngle want;
  } cases[] = {
      {"119:18", 180, true, {false, 119, 18}},
      {"26:5", 90, true, {false, 26, 5}},
      {"-0:30", 180, true, {true, 0, 30}},  // the sign of -0 is kept
      {"-73:05", 180, true, {true, 73, 5}},
      {"180:0", 180, true, {false, 180, 0}},
      {"90:00", 90, true, {false, 90, 0}},
      {"0:0", 90, true, {false, 0, 0}},
      {"180:01", 180, false, {}},
      {"91:0", 90, false, {}},
      {"90:30", 90, false, {}},
      {"99999999999:0", 180, false, {}},  // once an integer overflow
      {"999:99", 180, false, {}},
      {"12:60", 180, false, {}},
      {"12:060", 180, false, {}},
      {"+12:0", 180, false, {}},
      {"--12:0", 180, false, {}},
      {"12", 180, false, {}},
      {"12:", 180, false, {}},
      {":12", 180, false, {}},
      {"12:5x", 180, false, {}},
      {"1 2:5", 180, false, {}},
      {"", 180, false, {}},
      {"-", 180, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto a = ParseAngle(c.text, c.max);
    ASSERT_EQ(a.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*a, c.want);
    }
  }
  EXPECT_DOUBLE_EQ(ParseAngle("-0:30", 180)->Degrees(), -0.5);
  EXPECT_EQ(ParseAngle("-0:30", 180)->Text(), "-0:30");
  EXPECT_EQ(ParseAngle("26:5", 90)->Text(), "26:05");

  const auto v = ParsePlaceValue(" 119:19 * 26:3 ");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->longitude.Text(), "119:19");
  EXPECT_EQ(v->latitude.Text(), "26:03");
  for (const char* bad : {"119:19", "119:19*", "*26:3", "119:19*26:3*1", "26:3*119:19", "119:19*26:3 x"}) {
    EXPECT_FALSE(ParsePlaceValue(bad).has_value()) << bad;
  }
}

TEST(Places, ABadEntryIsSkippedAndNamedAndTheProvinceLoadsOn) {
  const Places p = Places::FromBytes(
      "; comment\n"
      "[福建省]\r\n"
      "福州市=119:18*26:5\r\n"
      "福清市=99999999999:0*26:5\r\n"  // line 4
      "长乐区=119:31*25:58\r\n"
      "无值区\r\n"              // line 6: no '='
      "=119:0*26:0\r\n"         // line 7: no name
      "南极站=-0:30*-91:0\r\n"  // line 8: latitude out of range
      "西经区=-0:30*-33:0\r\n"
      "\r\n"
      "[北京市]\n"
      "东城区=116:24*39:55\n");
  std::vector<std::string> names;
  for (const Place* q : p.InProvince("福建省")) names.push_back(q->name);
  EXPECT_EQ(names, (std::vector<std::string>{"福州市", "长乐区", "西经区"}));
  EXPECT_EQ(p.InProvince("北京市").size(), 1u);
  EXPECT_TRUE(p.InProvince("上海市").empty());
  EXPECT_DOUBLE_EQ(p.InProvince("福建省")[2]->at.longitude.Degrees(), -0.5);

  ASSERT_EQ(p.Errors().size(), 4u);
  EXPECT_EQ(p.Errors()[0].line, 4);
  EXPECT_EQ(p.Errors()[0].province, "福建省");
  EXPECT_EQ(p.Errors()[0].Text(), "地名表第4行（福建省）“福清市=99999999999:0*26:5”的经纬度不对，没有读入。");
  EXPECT_EQ(p.Errors()[1].line, 6);
  EXPECT_EQ(p.Errors()[2].line, 7);
  EXPECT_EQ(p.Errors()[3].line, 8);
  EXPECT_EQ(p.Errors()[3].value, "南极站=-0:30*-91:0");
}

TEST(Places, OneBadByteCostsOnlyItsLine) {
  // A UTF-8 file with one stray byte: only that line is lost.
  const std::string utf8 =
      "[北京市]\n东城区=116:24*39:55\n西城\xFF区=116:22*39:55\n朝阳区=116:26*39:55\n"
      "[天津市]\n和平区=117:12*39:7\n";
  const Places a = Places::FromBytes(utf8);
  EXPECT_EQ(a.InProvince("北京市").size(), 2u);
  EXPECT_EQ(a.InProvince("天津市").size(), 1u);
  ASSERT_EQ(a.Errors().size(), 1u);
  EXPECT_EQ(a.Errors()[0].line, 3);
  EXPECT_EQ(a.Errors()[0].province, "北京市");

  // The same list as the Windows program wrote it, in GBK, with a BOM-less
  // start and one line that is not GBK either.
  std::string gbk = platform::Utf8ToGbk(utf8.substr(0, utf8.find("西城"))) +
                    "\x81\x20"
                    "bad=1:0*1:0\n" +
                    platform::Utf8ToGbk(utf8.substr(utf8.find("朝阳区")));
  const Places b = Places::FromBytes(gbk);
  ASSERT_EQ(b.InProvince("北京市").size(), 2u);
  EXPECT_EQ(b.InProvince("北京市")[1]->name, "朝阳区");
  EXPECT_EQ(b.InProvince("天津市").size(), 1u);
  ASSERT_EQ(b.Errors().size(), 1u);
  EXPECT_EQ(b.Errors()[0].line, 3);

  // A UTF-8 BOM is no part of the first line.
  EXPECT_EQ(Places::FromBytes("\xEF\xBB\xBF[香港]\n中西区=114:9*22:17\n").InProvince("香港").size(), 1u);
}

TEST(Places, TheShippedListReadsWhole) {
  const Places p = Places::Read(kShippedPlaces);
  EXPECT_TRUE(p.Errors().empty());
  EXPECT_EQ(p.All().size(), 3229u);
  for (int i = 0; i + 1 < kProvinceCount; ++i) EXPECT_FALSE(p.InProvince(kProvinceNames[i]).empty()) << i;
  const Place* fuzhou = p.InProvince("福建省").front();
  EXPECT_EQ(fuzhou->name, "福州市");
  EXPECT_EQ(fuzhou->at.longitude.Text(), "119:18");
  EXPECT_EQ(fuzhou->at.latitude.Text(), "26:05");
  // A missing file, or a folder in its place, is an empty list.
  EXPECT_TRUE(Places::Read(kShippedPlaces + ".missing").All().empty());
  EXPECT_TRUE(Places::Read(KESU_TEST_DATA_DIR).All().empty());
}

// A list loads in one pass over its lines: 100,000 places in one province
// (2.4 MB, well under the limit) took about a minute when each new name was
// compared with every earlier one of its province.
TEST(Places, ManyPlacesInOneProvince) {
  constexpr int kPlaces = 100000;
  std::string text = "[福建省]\n";
  for (int i = 0; i < kPlaces; ++i) text += "地" + std::to_string(i) + "=119:18*26:5\n";
  text += "地7=1:0*1:0\n";  // a second 地7: the first holds
  const Places p = Places::FromBytes(text);
  const auto list = p.InProvince("福建省");
  ASSERT_EQ(list.size(), static_cast<size_t>(kPlaces));
  EXPECT_EQ(list.back()->name, "地" + std::to_string(kPlaces - 1));
  EXPECT_EQ(p.Find("地7")->at.longitude.Text(), "119:18");
  EXPECT_EQ(p.Find("福建省地7"), p.Find("地7"));
}

// A list that is there but cannot be read is no list, and says why; a missing
// one says nothing (the shipped list is read instead).
TEST(Places, AFileThatCannotBeReadSaysWhy) {
  const std::string folder = ::testing::TempDir() + "kesu-places-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string big = folder + "/big.ini";
  {
    std::ofstream out(big, std::ios::binary);
    out << "[福建省]\n福州市=119:18*26:5\n";
  }
  std::filesystem::resize_file(big, kMaxPlacesFileBytes + 1);  // sparse: takes no room
  const std::string broken = folder + "/broken.ini";
  std::filesystem::create_symlink("/proc/self/mem", broken);  // reading it fails with EIO
  const struct {
    std::string path;
    const char* why;  // "" when no problem is told
  } cases[] = {
      {big, "超过了 32 MB 的上限"},
      {broken, "输入输出错误"},
      {KESU_TEST_DATA_DIR, "这是一个文件夹，不是文件"},
      {folder + "/missing.ini", ""},
  };
  for (const auto& c : cases) {
    const Places p = Places::Read(c.path);
    EXPECT_TRUE(p.All().empty()) << c.path;
    if (*c.why == 0) {
      EXPECT_EQ(p.Problem(), "") << c.path;
    } else {
      EXPECT_EQ(p.Problem().rfind("无法读取地名表 " + c.path + "：", 0), 0u) << p.Problem();
      EXPECT_NE(p.Problem().find(c.why), std::string::npos) << p.Problem();
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(Places, FoundByNameByProvinceAndNameAndByTheSearchRule) {
  const Places p = Places::Read(kShippedPlaces);
  const struct {
    const char* typed;
    const char* province;  // nullptr: none found
    const char* name;
  } cases[] = {
      {"福州市", "福建省", "福州市"},
      {"河南省鼓楼区", "河南省", "鼓楼区"},  // 鼓楼区 alone is 福州's, the first in the file
      {"鼓楼区", "福建省", "鼓楼区"},
      {"福州", "福建省", "福州市"},  // the search: contains it, one character longer at most
      {"州", nullptr, nullptr},      // too short for any name
      {"不存在的地方", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Place* found = p.Find(c.typed);
    if (c.province == nullptr) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->province, c.province);
    EXPECT_EQ(found->name, c.name);
  }
  // Within one province as the window's search does it.
  EXPECT_EQ(Places::Search(p.InProvince("福建省"), "鼓楼")->name, "鼓楼区");
  EXPECT_EQ(Places::Search(p.InProvince("北京市"), "福州"), nullptr);
}

}  // namespace
}  // namespace kesu::almanac
