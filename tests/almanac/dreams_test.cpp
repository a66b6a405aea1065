// The dream readings (周公解梦) of the built-in almanac string table: eight
// category ranges, 713 entries, each "梦见…" with an optional closing verdict.
#include <gtest/gtest.h>

#include <string>

#include "almanac/strings.h"

namespace kesu::almanac {
namespace {

struct Range {
  const char* name;
  int first;
  int last;
};

constexpr Range kRanges[] = {
    {"天文", 1000, 1045}, {"地理", 1060, 1239}, {"人事", 1250, 1491},     {"珠宝钱财", 1510, 1529},
    {"动物", 1540, 1634}, {"交通", 1650, 1692}, {"身体穿着", 1710, 1761}, {"饮食", 1780, 1814},
};

bool InRanges(int key) {
  for (const Range& r : kRanges)
    if (key >= r.first && key <= r.last) return true;
  return false;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(Dreams, EveryRangeKeyFilledAndNoneOutside) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  int total = 0;
  for (const Range& r : kRanges) {
    for (int key = r.first; key <= r.last; ++key) {
      EXPECT_TRUE(s.Has(key)) << r.name << " " << key;
      EXPECT_FALSE(s.Get(key).empty()) << r.name << " " << key;
    }
    total += r.last - r.first + 1;
  }
  EXPECT_EQ(total, 713);
  for (int key = 1000; key <= 1814; ++key)
    if (!InRanges(key)) {
      EXPECT_FALSE(s.Has(key)) << key;
    }
}

TEST(Dreams, EntryFormat) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  const std::string open = "梦见";
  for (const Range& r : kRanges) {
    for (int key = r.first; key <= r.last; ++key) {
      const std::string text = s.Get(key);
      EXPECT_EQ(text.compare(0, open.size(), open), 0) << key << " " << text;
      EXPECT_EQ(text.find_first_of("\t\r\n"), std::string::npos) << key;
      // A verdict marker, when present, is "(吉)" or "(凶)" and closes the entry.
      std::string body = text;
      if (EndsWith(text, "(吉)") || EndsWith(text, "(凶)"))
        body = text.substr(0, text.size() - std::string("(吉)").size());
      EXPECT_EQ(body.find_first_of("()"), std::string::npos) << key << " " << text;
      EXPECT_GT(body.size(), open.size()) << key;
    }
  }
}

TEST(Dreams, FixedRows) {
  const AlmanacStrings& s = AlmanacStrings::Builtin();
  EXPECT_EQ(s.Get(1000), "梦见日光、月光廂在身上；升任重要职位(吉)");
  EXPECT_EQ(s.Get(1540), "梦见龙蛇进门  得财(吉)");
  EXPECT_EQ(s.Get(1710), "梦见身上汗出  (凶)");
}

}  // namespace
}  // namespace kesu::almanac
