#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace kesu::platform {
namespace {

struct LengthCase {
  const char* text;
  int gbk;
};

TEST(Gbk, LengthCountsChineseAsTwo) {
  const LengthCase cases[] = {
      {"", 0},
      {"abc", 3},
      {"中文", 4},
      {"12月3日", 7},
      {"，", 2},                // full-width punctuation
      {"€", 1},                 // code page 936 keeps it in 0x80
      {"\xF0\x9F\x98\x80", 2},  // emoji: not in GBK, written as "？"
      {"\xFF", 2},              // not UTF-8: one "？"
      {"\xE4\xB8", 4},          // a cut-off character: two stray bytes
      {"a\xC0\x80z", 6},        // overlong NUL is two stray bytes
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(gbkLength(c.text), c.gbk);
    // The count is exactly what the conversion writes.
    EXPECT_EQ(static_cast<int>(Utf8ToGbk(c.text).size()), c.gbk);
  }
}

struct TruncateCase {
  const char* text;
  int maxBytes;
  const char* expected;
};

TEST(Gbk, TruncateNeverSplitsACharacter) {
  const TruncateCase cases[] = {
      {"abc", 2, "ab"},
      {"abc", 3, "abc"},
      {"abc", 10, "abc"},
      {"中文", 4, "中文"},
      {"中文", 3, "中"},  // the cut falls inside 文
      {"中文", 1, ""},
      {"a中", 2, "a"},
      {"a中", 3, "a中"},
      {"12月3日", 5, "12月3"},
      {"12月3日", 6, "12月3"},
      {"12月3日", 7, "12月3日"},
      {"x", 0, ""},
      {"x", -1, ""},
      {"", 5, ""},
  };
  for (const TruncateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " / " << c.maxBytes);
    EXPECT_EQ(gbkTruncate(c.text, c.maxBytes), c.expected);
  }
}

struct ConvertCase {
  const char* utf8;
  const char* gbk;
};

TEST(Gbk, ConvertsBothWays) {
  const ConvertCase cases[] = {
      {"abc", "abc"},
      {"中文abc",
       "\xD6\xD0\xCE\xC4"
       "abc"},
      {"甲子", "\xBC\xD7\xD7\xD3"},
      {"福州市", "\xB8\xA3\xD6\xDD\xCA\xD0"},
      {"€", "\x80"},
  };
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
  }
}

TEST(Gbk, EncodingReplacesWhatGbkLacks) {
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                      "b"),
            "a\xA3\xBF"
            "b");
  EXPECT_EQ(Utf8ToGbk("\xFF"
                      "中"),
            "\xA3\xBF\xD6\xD0");
}

struct DecodeCase {
  std::string gbk;
  std::string utf8;
};

TEST(Gbk, DecodingTakesGb18030AndMarksBadBytes) {
  const DecodeCase cases[] = {
      {"\x94\x39\xFC\x36", "\xF0\x9F\x98\x80"},  // a four-byte GB18030 sequence
      {"\xD6", "\xEF\xBF\xBD"},                  // cut off at the end
      {"\xD6\x20"
       "a",
       "\xEF\xBF\xBD a"},  // a lead byte without its trail
      {"\xFF\xD6\xD0", "\xEF\xBF\xBD中"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.utf8.c_str());
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
  }
}

struct Utf8Case {
  const char* text;
  bool valid;
};

TEST(Gbk, RecognisesWellFormedUtf8) {
  const Utf8Case cases[] = {
      {"", true},
      {"plain", true},
      {"中文", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xD6\xD0\xCE\xC4", false},  // "中文" in GBK
      {"\xC0\x80", false},          // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE4\xB8", false},          // cut off
      {"\x80", false},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
  }
}

}  // namespace
}  // namespace kesu::platform
