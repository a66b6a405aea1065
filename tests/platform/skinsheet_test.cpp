#include "platform/skinsheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/readfile.h"

namespace kesu::platform {
namespace {

namespace fs = std::filesystem;

TEST(StyleSheetUrls, EveryReadingOfUrl) {
  struct Case {
    const char* sheet;
    std::vector<std::string> urls;
  };
  const Case cases[] = {
      {"QWidget { color: red; }", {}},
      {"QPushButton { image: url(a.png); border-image: url( \"b c.png\" ) 4; }", {"a.png", "b c.png"}},
      {"QLabel { background: URL('d.png') }", {"d.png"}},
      {"/* url(hidden.png) */", {"hidden.png"}},      // comments are no shelter
      {"QLabel { image: url(\\66 ifo) }", {"fifo"}},  // a hex escape and its blank
      {"QLabel { image: url(\\2f tmp/x) }", {"/tmp/x"}},
      {"QLabel { image: \\75rl(p.png) }", {"p.png"}},        // the name itself escaped
      {"QLabel { image: url(\"a\\\"b\") }", {"a\"b", "a"}},  // both readings of an escaped quote
      {"QLabel { image: url(:/pictures/x.png) }", {":/pictures/x.png"}},
      {"QLabel { image: url(unterminated", {"unterminated"}},
      {"url(a.png) url(a.png)", {"a.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    EXPECT_EQ(StyleSheetUrls(c.sheet), c.urls);
  }
}

// The rules a sheet may have: selectors and declarations counted, comments not.
TEST(StyleSheetRules, SelectorsAndDeclarationsAreBounded) {
  const auto repeated = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const struct {
    std::string sheet;
    const char* problem;  // part of the answer; "" = accepted
  } cases[] = {
      {"QLabel, QPushButton:hover { color: red; padding: 1px }", ""},
      {repeated("QLabel, ", kSkinSelectorLimit - 1) + "QLabel { color: red }", ""},
      {repeated("QLabel, ", kSkinSelectorLimit) + "QLabel { color: red }", "个选择器"},
      {repeated("QLabel { color: red }\n", kSkinSelectorLimit + 1), "个选择器"},
      {"QLabel { " + repeated("color: red; ", kSkinDeclarationLimit - 1) + "}", ""},
      {"QLabel { " + repeated("color: red; ", kSkinDeclarationLimit) + "}", "条声明"},
      {"/* " + repeated("a, b { c; } ", kSkinSelectorLimit) + "*/ QLabel { color: red }", ""},
  };
  for (const auto& c : cases) {
    const std::string answer = CheckStyleSheetRules(c.sheet);
    if (*c.problem == 0) {
      EXPECT_EQ(answer, "") << c.sheet.substr(0, 80);
    } else {
      EXPECT_NE(answer.find(c.problem), std::string::npos) << answer;
    }
  }
}

class SkinPictures : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kesu-skin-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ + "/ok.png") << "picture";
    ASSERT_EQ(mkfifo((dir_ + "/fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir_ + "/folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("fifo", (dir_ + "/link.png").c_str()), 0);
    std::ofstream(dir_ + "/big.png") << "x";
    ASSERT_EQ(truncate((dir_ + "/big.png").c_str(), kSkinPictureLimit + 1), 0);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

// A FIFO would block the start; a device or a huge picture would be read
// whole. Each named picture must be a regular file within the limit.
TEST_F(SkinPictures, OnlyRegularSmallPicturesPass) {
  struct Case {
    std::string sheet;
    const char* problem;  // part of the answer; "" = accepted
  };
  const Case cases[] = {
      {"QLabel { image: url(ok.png) }", ""},
      {"QLabel { image: url(:/built/in.png) } QWidget { background: url() }", ""},
      {"QLabel { image: url(" + dir_ + "/ok.png) }", ""},
      {"QLabel { image: url(ok.png) } QPushButton { image: url(fifo) }", "fifo 不能使用：这是一个管道"},
      {"QLabel { image: url(link.png) }", "FIFO"},
      {"QLabel { image: url(\\66 ifo) }", "FIFO"},
      {"QLabel { image: url(folder) }", "文件夹"},
      {"QLabel { image: url(/dev/zero) }", "设备"},
      {"QLabel { image: url(big.png) }", "超过了 8 MB 的上限"},
      {"QLabel { image: url(gone.png) }", "gone.png 不存在"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    const std::string answer = CheckStyleSheetPictures(c.sheet, dir_);
    if (*c.problem == '\0') {
      EXPECT_EQ(answer, "");
    } else {
      EXPECT_NE(answer.find(c.problem), std::string::npos) << answer;
    }
  }
}

TEST_F(SkinPictures, ReadRegularFileNeverWaitsNorOverreads) {
  EXPECT_EQ(ReadRegularFile(dir_ + "/ok.png").bytes, "picture");
  EXPECT_EQ(ReadRegularFile(dir_ + "/ok.png", 6).status, ReadStatus::tooLarge);
  EXPECT_EQ(ReadRegularFile(dir_ + "/fifo").status, ReadStatus::notRegular);
  EXPECT_EQ(ReadRegularFile(dir_ + "/link.png").status, ReadStatus::notRegular);
  EXPECT_EQ(ReadRegularFile("/dev/zero").status, ReadStatus::notRegular);
  EXPECT_EQ(ReadRegularFile(dir_ + "/folder").status, ReadStatus::notRegular);
  EXPECT_EQ(ReadRegularFile(dir_ + "/none").status, ReadStatus::missing);
  EXPECT_EQ(ReadRegularFile(dir_ + "/ok.png/below").status, ReadStatus::missing);
  // A file that says it is empty but reads on: /proc files; the limit still holds.
  const ReadResult proc = ReadRegularFile("/proc/self/maps", 16);
  EXPECT_EQ(proc.status, ReadStatus::tooLarge);
  EXPECT_TRUE(proc.bytes.empty());
  EXPECT_EQ(SizeText(4u << 20), "4 MB");
  EXPECT_EQ(SizeText(1536), "2 KB");
  EXPECT_EQ(SizeText(100), "100 字节");
}

}  // namespace
}  // namespace kesu::platform
