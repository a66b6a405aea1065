#include "calendar/eranames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kesu {
namespace {

std::vector<std::string> Pieces(const std::string& text) {
  const std::string sep = "；";
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size()) {
    out.push_back(text.substr(from, at - from));
  }
  out.push_back(text.substr(from));
  return out;
}

TEST(EraText, SingleRowYears) {
  const obb_class obb;
  const struct {
    int32_t year;
    const char* text;
  } cases[] = {
      {2025, "[当代] 中国  公历纪元2025年"},  // empty name: two spaces
      {1949, "[当代] 中国  公历纪元1949年"},  // the 民国 row of 37 years ends in 1948
      {1912, "[近、现代] 中华民国  民国1年"},
      {1948, "[近、现代] 中华民国  民国37年"},
      {1911, "[清] 逊帝 溥仪 宣统3年"},
      {-2069, "[夏]   禹1年"},  // no title and no name before the empire
      // Successors continuing an era carry its count on (offset > 0).
      {906, "[唐] 哀帝 李柷 天祐3年"},
      {947, "[五代/汉] 高祖 刘知远 天福12年"},
      {-220, "[秦] 始皇帝 嬴政 始皇26年"},  // 221 BC
      {11947, "[当代] 中国  公历纪元11947年"},
  };
  for (const auto& c : cases) EXPECT_EQ(obb.EraText(c.year), c.text) << c.year;
}

TEST(EraText, YearsOfSeveralEras) {
  const obb_class obb;
  EXPECT_EQ(obb.EraText(500), "[南朝/齐] 东昏侯 萧宝卷 永元2年；[北朝/北魏] 宣武帝 元恪 景明1年");
  // The last year of 后周 (恭帝 continuing 显德) is the first of 北宋.
  EXPECT_EQ(obb.EraText(960), "[五代/周] 恭帝 柴宗训 显德7年；[北宋] 太祖 赵匡胤 建隆1年");
  const auto p532 = Pieces(obb.EraText(532));
  ASSERT_EQ(p532.size(), 6u);
  EXPECT_EQ(p532.front(), "[南朝/梁] 武帝 萧衍 中大通4年");
  EXPECT_EQ(p532.back(), "[北朝/北魏] 孝武帝 元修 永熙1年");
  EXPECT_EQ(Pieces(obb.EraText(1279)).size(), 2u);  // 元 至元 and 南宋 祥兴
}

TEST(EraText, YearsOfNoEra) {
  const obb_class obb;
  for (int32_t y : {-2070, -3000, 11948, -100000, 100000}) EXPECT_EQ(obb.EraText(y), "") << y;
  // The chronology leaves no gap inside its range, 177 and -1989 included.
  for (int32_t y : {-1989, -1987, 177}) EXPECT_FALSE(obb.EraText(y).empty()) << y;
}

// Bytes the text takes in GBK: the table's characters are ASCII or Han, and
// GBK stores a Han character in two bytes.
size_t GbkBytes(const char* utf8) {
  size_t bytes = 0;
  for (const char* s = utf8; *s; ++s) {
    const auto c = static_cast<unsigned char>(*s);
    if (c < 0x80)
      bytes += 1;
    else if ((c & 0xC0) == 0xC0)
      bytes += 2;  // lead byte of a non-ASCII character
  }
  return bytes;
}

TEST(EraTable, Rows) {
  using calendar::kEraRowCount;
  using calendar::kEraRows;
  ASSERT_GT(kEraRowCount, 2);
  EXPECT_EQ(kEraRows[0].start, -2069);
  for (int i = 0; i < kEraRowCount; ++i) {
    const calendar::EraRow& r = kEraRows[i];
    EXPECT_GT(r.length, 0) << i;
    EXPECT_GE(r.offset, 0) << i;
    EXPECT_GT(std::strlen(r.dynasty), 0u) << i;
    EXPECT_GT(std::strlen(r.era), 0u) << i;
    EXPECT_LE(GbkBytes(r.dynasty), 10u) << i;
    EXPECT_LE(GbkBytes(r.rulerTitle), 10u) << i;
    EXPECT_LE(GbkBytes(r.rulerName), 30u) << i;
    EXPECT_LE(GbkBytes(r.era), 10u) << i;
    if (i > 0) {
      EXPECT_LE(kEraRows[i - 1].start, r.start) << i;
    }
  }
  const calendar::EraRow& last = kEraRows[kEraRowCount - 1];
  EXPECT_EQ(last.start, 1949);
  EXPECT_EQ(last.length, 9999);
  EXPECT_EQ(last.offset, 1948);
  EXPECT_STREQ(last.rulerName, "");
}

}  // namespace
}  // namespace kesu
