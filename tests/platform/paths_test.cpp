#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/settings.h"

namespace kesu::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder and puts the environment back afterwards.
class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVars) saved_.push_back(Get(name));
    std::string pattern = (fs::temp_directory_path() / "kesu-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    unsetenv("KESU_DATA_DIR");
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kVars); ++i) {
      if (saved_[i]) {
        setenv(kVars[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVars[i]);
      }
    }
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static std::optional<std::string> Get(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  void UseDataDir(const std::string& dir) { setenv("KESU_DATA_DIR", dir.c_str(), 1); }
  void WriteSet(const std::string& text) { std::ofstream(root_ + "/set.ini", std::ios::binary) << text; }

  static constexpr const char* kVars[] = {"KESU_DATA_DIR", "XDG_CONFIG_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved_;
  std::string root_;
};

TEST_F(DataFolderTest, ProgramFolderHoldsThisProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::is_regular_file(folder + program_invocation_short_name));
}

// Portable (dat/ beside the program) wins over installed (PREFIX/share/kesu/);
// with neither, the program folder.
TEST_F(DataFolderTest, ShippedFilesBesideTheProgramOrUnderShare) {
  const std::string bin = root_ + "/usr/bin/";
  fs::create_directories(bin);
  EXPECT_EQ(ShippedFolderFor(bin), bin);
  fs::create_directories(root_ + "/usr/share/kesu/dat");
  EXPECT_EQ(ShippedFolderFor(bin), root_ + "/usr/share/kesu/");
  fs::create_directories(bin + "dat");
  EXPECT_EQ(ShippedFolderFor(bin), bin);
}

TEST_F(DataFolderTest, EnvironmentNamesTheFolder) {
  UseDataDir(root_ + "/mine");
  EXPECT_EQ(DataFolder(), root_ + "/mine/");
  EXPECT_FALSE(fs::exists(root_ + "/mine/"));  // naming it creates nothing
  EXPECT_EQ(ReadableDataFile("set.ini"), root_ + "/mine/set.ini");
  EXPECT_FALSE(fs::exists(root_ + "/mine/"));
  EXPECT_EQ(CreateDataFolder(), root_ + "/mine/");
  EXPECT_TRUE(fs::is_directory(root_ + "/mine"));  // created when the program is to save
  EXPECT_EQ(DataFile("set.ini"), root_ + "/mine/set.ini");
  UseDataDir(root_ + "/");
  EXPECT_EQ(DataFile("kesu.ini"), root_ + "/kesu.ini");
}

TEST_F(DataFolderTest, ConfigFolderWhenNoWritableDatBesideProgram) {
  if (access((ProgramFolder() + "dat").c_str(), W_OK) == 0) GTEST_SKIP() << "this build has a writable dat/";
  setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
  EXPECT_EQ(DataFolder(), root_ + "/config/kesu/");
  EXPECT_FALSE(fs::exists(root_ + "/config/kesu"));
  EXPECT_EQ(CreateDataFolder(), root_ + "/config/kesu/");
  EXPECT_TRUE(fs::is_directory(root_ + "/config/kesu"));
  // A relative XDG_CONFIG_HOME does not count.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  setenv("HOME", root_.c_str(), 1);
  EXPECT_EQ(DataFolder(), root_ + "/.config/kesu/");
}

TEST_F(DataFolderTest, ReadableFilePrefersTheWritableCopy) {
  UseDataDir(root_);
  const std::string name = "kesu-paths-test.ini";
  EXPECT_EQ(ReadableDataFile(name), root_ + "/" + name);  // nowhere: the writable path
  std::ofstream(root_ + "/" + name) << "[a]\n";
  EXPECT_EQ(ReadableDataFile(name), root_ + "/" + name);
}

struct SetCase {
  const char* file;  // nullptr: no set.ini at all
  int startDate;
  int dayStar;
};

TEST_F(DataFolderTest, ReadSetIntFollowsTheFile) {
  UseDataDir(root_);
  const SetCase cases[] = {
      {nullptr, 0, 0},
      {"", 0, 0},
      {"[set]\niStartDate=1\niDayStar=1\n", 1, 1},
      {"[SET]\r\nistartdate = 1\r\n", 1, 0},
      {"[set]\niStartDate=abc\niDayStar=2x\n", 0, 0},
      {"[other]\niStartDate=1\n", 0, 0},
      {"[set]\niDayStar=-1\n", 0, -1},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    std::error_code ec;
    fs::remove(root_ + "/set.ini", ec);
    if (c.file) WriteSet(c.file);
    EXPECT_EQ(ReadSetInt("iStartDate"), c.startDate);
    EXPECT_EQ(ReadSetInt("iDayStar"), c.dayStar);
  }
}

// set.ini is read once, not for every day shown, and again when it changes:
// replaced by a save, edited in place, removed, or another data folder.
TEST_F(DataFolderTest, SettingsAreReadOnceAndWhenTheyChange) {
  UseDataDir(root_);
  WriteSet("[set]\niDayStar=1\n");
  EXPECT_EQ(ReadSetInt("iDayStar"), 1);
  const unsigned reads = SettingsReadCount();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(ReadSetInt("iDayStar"), 1);
  EXPECT_EQ(ReadSetInt("iStartDate"), 0);
  EXPECT_EQ(SettingsReadCount(), reads);

  IniFile saved(root_ + "/set.ini");  // as the settings window saves: a new file renamed over the old
  saved.WriteInteger("set", "iDayStar", 0);
  ASSERT_TRUE(saved.Save());
  EXPECT_EQ(ReadSetInt("iDayStar"), 0);
  EXPECT_EQ(SettingsReadCount(), reads + 1);

  WriteSet("[set]\niDayStar=1\niStartDate=1\n");  // the same file rewritten by an editor
  EXPECT_EQ(ReadSetInt("iStartDate"), 1);
  EXPECT_EQ(SettingsReadCount(), reads + 2);

  fs::remove(root_ + "/set.ini");
  EXPECT_EQ(ReadSetInt("iStartDate"), 0);
  fs::create_directory(root_ + "/other");
  std::ofstream(root_ + "/other/set.ini") << "[set]\niStartDate=1\n";
  UseDataDir(root_ + "/other");
  EXPECT_EQ(ReadSetInt("iStartDate"), 1);
  EXPECT_EQ(SettingsReadCount(), reads + 4);
  EXPECT_EQ(ReadSetInt("iStartDate"), 1);
  EXPECT_EQ(SettingsReadCount(), reads + 4);
}

// A 50 MB set.ini (or a FIFO, or a folder) is refused at once, not read for every day.
TEST_F(DataFolderTest, SettingsThatCannotBeReadCountAsMissing) {
  UseDataDir(root_);
  ASSERT_EQ(mkfifo((root_ + "/set.ini").c_str(), 0644), 0);
  EXPECT_EQ(ReadSetInt("iDayStar"), 0);
  EXPECT_TRUE(CurrentSettings()->Unreadable());
  fs::remove(root_ + "/set.ini");
  WriteSet("[set]\niDayStar=1\n");
  ASSERT_EQ(truncate((root_ + "/set.ini").c_str(), 50 << 20), 0);
  EXPECT_EQ(ReadSetInt("iDayStar"), 0);
  EXPECT_NE(CurrentSettings()->Problem().find("超过了 4 MB 的上限"), std::string::npos) << CurrentSettings()->Problem();
}

}  // namespace
}  // namespace kesu::platform
