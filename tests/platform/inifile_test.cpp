#include "platform/inifile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gbk.h"

namespace kesu::platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards; tests run in parallel.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "kesu-ini-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

TEST(IniFile, MissingFileIsEmptyAndSaveCreatesIt) {
  TempFolder dir;
  IniFile ini(dir.File("set.ini"));
  EXPECT_EQ(ini.SourceEncoding(), IniFile::Encoding::none);
  EXPECT_FALSE(ini.SectionExists("set"));
  EXPECT_EQ(ini.ReadString("set", "a", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("set", "iStartDate", 7), 7);
  ini.WriteInteger("set", "iStartDate", 1);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ReadBytes(dir.File("set.ini")), "[set]\niStartDate=1\n");
}

TEST(IniFile, Utf8RoundTripWithChineseValues) {
  TempFolder dir;
  {
    IniFile ini(dir.File("kesu.ini"));
    ini.WriteString("winpos", "place", "福建省福州市");
    ini.WriteInteger("winpos", "y", -2697);
    ini.WriteBool("winpos", "bSun", true);
    ini.WriteFloat("winpos", "lon", 119.3);
    ini.WriteString("福建省", "福州市", "119:18*26:5");
    ini.WriteString("window", "skinname", "Mx1");
    ASSERT_TRUE(ini.Save());
  }
  EXPECT_EQ(ReadBytes(dir.File("kesu.ini")),
            "[winpos]\nplace=福建省福州市\ny=-2697\nbSun=1\nlon=119.3\n\n"
            "[福建省]\n福州市=119:18*26:5\n\n[window]\nskinname=Mx1\n");
  const IniFile back(dir.File("kesu.ini"));
  EXPECT_EQ(back.SourceEncoding(), IniFile::Encoding::utf8);
  EXPECT_EQ(back.ReadString("winpos", "place", ""), "福建省福州市");
  EXPECT_EQ(back.ReadInteger("winpos", "y", 0), -2697);
  EXPECT_TRUE(back.ReadBool("winpos", "bSun", false));
  EXPECT_EQ(back.ReadFloat("winpos", "lon", 0), 119.3);
  EXPECT_EQ(back.ReadString("福建省", "福州市", ""), "119:18*26:5");
  EXPECT_EQ(back.ReadSections(), (std::vector<std::string>{"winpos", "福建省", "window"}));
}

TEST(IniFile, GbkFileIsDecodedAndSavedAsUtf8) {
  TempFolder dir;
  const std::string utf8 = "; 地理\r\n[福建省]\r\n福州市=119:18*26:5\r\n厦门市 = 118:4*24:27\r\n";
  WriteBytes(dir.File("dili.ini"), Utf8ToGbk(utf8));
  IniFile ini(dir.File("dili.ini"));
  EXPECT_EQ(ini.SourceEncoding(), IniFile::Encoding::gbk);
  EXPECT_EQ(ini.ReadSection("福建省"), (std::vector<std::string>{"福州市", "厦门市"}));
  EXPECT_EQ(ini.ReadString("福建省", "厦门市", ""), "118:4*24:27");
  ASSERT_TRUE(ini.Save());
  // Same lines, now in UTF-8, still with CRLF.
  EXPECT_EQ(ReadBytes(dir.File("dili.ini")), utf8);
  EXPECT_EQ(IniFile(dir.File("dili.ini")).SourceEncoding(), IniFile::Encoding::utf8);
}

TEST(IniFile, LineEndingsAndBom) {
  const IniFile crlf = IniFile::FromBytes("[set]\r\niDayStar=1\r\nname=甲 \r\n");
  EXPECT_EQ(crlf.ReadInteger("set", "iDayStar", 0), 1);
  EXPECT_EQ(crlf.ReadString("set", "name", ""), "甲");
  EXPECT_EQ(crlf.ToText(), "[set]\r\niDayStar=1\r\nname=甲 \r\n");

  IniFile lf = IniFile::FromBytes("[set]\niDayStar=1");  // no final line break
  lf.WriteInteger("set", "iStartDate", 0);
  EXPECT_EQ(lf.ToText(), "[set]\niDayStar=1\niStartDate=0\n");

  const IniFile bom = IniFile::FromBytes("\xEF\xBB\xBF[set]\nk=中\n");
  EXPECT_EQ(bom.SourceEncoding(), IniFile::Encoding::utf8);
  EXPECT_EQ(bom.ReadString("set", "k", ""), "中");
  EXPECT_EQ(bom.ToText(), "[set]\nk=中\n");

  // Written once and read again, a file is what it was: extra CRs before a line
  // end and a repeated mark at the start are no part of the text.
  for (const char* bytes : {"[set]\nk=v\r\r\n", "\xEF\xBB\xBF\xEF\xBB\xBF[set]\nk=v\n"}) {
    const IniFile once = IniFile::FromBytes(bytes);
    EXPECT_EQ(once.ReadString("set", "k", ""), "v") << bytes;
    EXPECT_EQ(once.ToText(), "[set]\nk=v\n") << bytes;
  }
}

TEST(IniFile, NamesIgnoreCaseAndFirstWins) {
  IniFile ini = IniFile::FromBytes("[Set]\nIStartDate=1\nistartdate=2\n[SET]\niDayStar=5\n");
  EXPECT_TRUE(ini.SectionExists("set"));
  EXPECT_EQ(ini.ReadInteger("set", "istartdate", 0), 1);
  EXPECT_EQ(ini.ReadInteger("sEt", "ISTARTDATE", 0), 1);
  EXPECT_FALSE(ini.ValueExists("set", "iDayStar"));  // only the first [set] counts
  ini.WriteInteger("set", "iSTARTdate", 3);          // rewrites, adds nothing
  EXPECT_EQ(ini.ReadSection("set"), (std::vector<std::string>{"IStartDate", "istartdate"}));
  EXPECT_EQ(ini.ReadInteger("set", "iStartDate", 0), 3);
}

struct ValueCase {
  const char* value;
  int asInt;  // with default -99
  int asBool;  // 1, 0, or -1 for the default
};

TEST(IniFile, NumbersAndBooleans) {
  const ValueCase cases[] = {
      {"12", 12, 1},      {"-3", -3, 1},        {"+4", 4, 1},       {"0", 0, 0},
      {" 7 ", 7, 1},      {"abc", -99, -1},     {"12abc", -99, -1}, {"", -99, -1},
      {"1.5", -99, -1},   {"99999999999", -99, -1}, {"0x10", -99, -1}, {"++1", -99, -1},
      {"true", -99, 1},   {"FALSE", -99, 0},    {"yes", -99, -1},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.value);
    const IniFile ini = IniFile::FromBytes(std::string("[s]\nk=") + c.value + "\n");
    EXPECT_EQ(ini.ReadInteger("s", "k", -99), c.asInt);
    if (c.asBool < 0) {
      EXPECT_TRUE(ini.ReadBool("s", "k", true));
      EXPECT_FALSE(ini.ReadBool("s", "k", false));
    } else {
      EXPECT_EQ(ini.ReadBool("s", "k", c.asBool == 0), c.asBool == 1);
    }
  }
}

TEST(IniFile, Floats) {
  const IniFile ini = IniFile::FromBytes("[s]\na=119.3\nb=-1e3\nc=abc\nd=nan\ne=1,5\n");
  EXPECT_EQ(ini.ReadFloat("s", "a", 0), 119.3);
  EXPECT_EQ(ini.ReadFloat("s", "b", 0), -1000.0);
  EXPECT_EQ(ini.ReadFloat("s", "c", 2.5), 2.5);
  EXPECT_EQ(ini.ReadFloat("s", "d", 2.5), 2.5);
  EXPECT_EQ(ini.ReadFloat("s", "e", 2.5), 2.5);
  EXPECT_EQ(ini.ReadFloat("s", "none", 2.5), 2.5);

  IniFile out;
  out.WriteFloat("s", "third", 1.0 / 3);
  EXPECT_EQ(IniFile::FromBytes(out.ToText()).ReadFloat("s", "third", 0), 1.0 / 3);
}

TEST(IniFile, KeepsCommentsAndOrderWhenWriting) {
  IniFile ini = IniFile::FromBytes(
      "; kept\n[b]\nk2 = 2\n; note\nk1=1\n\n[a]\n; only a comment\n\n[c]\nx=1\n");
  ini.WriteInteger("b", "k3", 3);
  ini.WriteInteger("a", "y", 4);
  ini.WriteString("c", "x", "二\r\nline");
  ini.WriteString("d", "z", "");
  EXPECT_EQ(ini.ToText(),
            "; kept\n[b]\nk2 = 2\n; note\nk1=1\nk3=3\n\n[a]\n; only a comment\ny=4\n\n"
            "[c]\nx=二  line\n\n[d]\nz=\n");
  EXPECT_EQ(ini.ReadString("d", "z", "def"), "");
}

TEST(IniFile, EraseAndDelete) {
  IniFile ini = IniFile::FromBytes("[a]\nx=1\ny=2\n[b]\nz=3\n[A]\nw=4\n");
  ini.DeleteKey("a", "X");
  EXPECT_FALSE(ini.ValueExists("a", "x"));
  EXPECT_TRUE(ini.ValueExists("a", "y"));
  ini.DeleteKey("none", "x");  // nothing to do
  ini.EraseSection("a");
  EXPECT_FALSE(ini.SectionExists("a"));
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"b"});
  EXPECT_EQ(ini.ReadSection("a"), std::vector<std::string>{});
  EXPECT_EQ(ini.ToText(), "[b]\nz=3\n");
}

TEST(IniFile, SaveReplacesTheFileAndLeavesNothingElse) {
  TempFolder dir;
  const std::string path = dir.File("kesu.ini");
  WriteBytes(path, "[window]\nleft=100\n");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  IniFile ini(path);
  ini.WriteInteger("window", "left", 250);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ReadBytes(path), "[window]\nleft=250\n");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"kesu.ini"});
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The configuration folder is made by the first save, private to the user.
TEST(IniFile, SaveMakesMissingFoldersPrivate) {
  TempFolder dir;
  IniFile ini(dir.File("config/kesu/set.ini"));
  ini.WriteInteger("set", "iDayStar", 1);
  const mode_t oldMask = umask(022);
  ASSERT_TRUE(ini.Save());
  umask(oldMask);
  EXPECT_EQ(ReadBytes(dir.File("config/kesu/set.ini")), "[set]\niDayStar=1\n");
  for (const char* folder : {"config", "config/kesu"}) {
    struct stat st {};
    ASSERT_EQ(stat(dir.File(folder).c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
}

TEST(IniFile, SaveFailsWithoutAFolderOrPath) {
  TempFolder dir;
  WriteBytes(dir.File("plain"), "x");
  IniFile ini(dir.File("plain/set.ini"));  // a file where the folder should be
  ini.WriteInteger("set", "iDayStar", 1);
  EXPECT_FALSE(ini.Save());
  EXPECT_EQ(ReadBytes(dir.File("plain")), "x");
  EXPECT_FALSE(IniFile::FromBytes("[a]\nb=1\n").Save());
}

// Saving into a folder the user may not write: false, the old file intact and
// no temporary left. Root writes anywhere, so then a child process gives up root first.
TEST(IniFile, SaveIntoReadOnlyFolderKeepsTheOldFile) {
  TempFolder dir;
  const std::string folder = dir.File("ro");
  const std::string path = folder + "/set.ini";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  WriteBytes(path, "[set]\niStartDate=0\n");
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);

  const auto attempt = [&] {
    IniFile ini(path);
    if (ini.ReadInteger("set", "iStartDate", -1) != 0) return 2;
    ini.WriteInteger("set", "iStartDate", 1);
    return ini.Save() ? 1 : 0;
  };
  int result = -1;
  if (geteuid() != 0) {
    result = attempt();
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      _exit(attempt());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    result = WEXITSTATUS(status);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(path), "[set]\niStartDate=0\n");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"set.ini"});
}

}  // namespace
}  // namespace kesu::platform
