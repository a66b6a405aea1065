#include "platform/inifile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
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

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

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

// One stray byte in a UTF-8 file costs its own line only: every other line
// reads as UTF-8, and a save (after changing another line) writes the file
// back byte for byte except that line's change.
TEST(IniFile, StrayByteInUtf8FileKeepsEveryLine) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"comment", "; 我的设置：中文注释\n[winpos]\n; 坏\xff字节\ny=2024\nplace=福建省福州市\n"},
      {"value", "; 我的设置：中文注释\n[winpos]\nnote=一个\x80字\ny=2024\nplace=福建省福州市\n"},
      {"crlf", "; 我的设置：中文注释\r\n[winpos]\r\nnote=\xe4\xb8\r\ny=2024\r\nplace=福建省福州市\r\n"},
      {"section", "; 我的设置：中文注释\n[\xfe\xfe]\na=1\n[winpos]\ny=2024\nplace=福建省福州市\n"},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    const std::string path = dir.File(std::string(c.name) + ".ini");
    WriteBytes(path, c.bytes);
    IniFile ini(path);
    EXPECT_EQ(ini.SourceEncoding(), IniFile::Encoding::utf8) << c.name;
    EXPECT_EQ(ini.ReadString("winpos", "place", ""), "福建省福州市") << c.name;
    ini.WriteInteger("winpos", "y", 2025);
    ASSERT_TRUE(ini.Save()) << c.name;
    std::string expected = c.bytes;
    expected.replace(expected.find("y=2024"), 6, "y=2025");
    EXPECT_EQ(ReadBytes(path), expected) << c.name;
  }
  // A line the program rewrites is written in UTF-8.
  IniFile changed = IniFile::FromBytes("[winpos]\nnote=\xff\nplace=福州\n");
  changed.WriteString("winpos", "note", "好");
  EXPECT_EQ(changed.ToText(), "[winpos]\nnote=好\nplace=福州\n");
  // A GBK file with one UTF-8 line (added by a UTF-8 editor): each line in its own encoding.
  const IniFile mixed =
      IniFile::FromBytes(Utf8ToGbk("[福建省]\n福州市=119:18*26:5\n厦门市=118:4*24:27\n") + "泉州市=118:36*24:54\n");
  EXPECT_EQ(mixed.SourceEncoding(), IniFile::Encoding::gbk);
  EXPECT_EQ(mixed.ReadSection("福建省"), (std::vector<std::string>{"福州市", "厦门市", "泉州市"}));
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
  int asInt;   // with default -99
  int asBool;  // 1, 0, or -1 for the default
};

TEST(IniFile, NumbersAndBooleans) {
  const ValueCase cases[] = {
      {"12", 12, 1},     {"-3", -3, 1},      {"+4", 4, 1},     {"0", 0, 0},       {" 7 ", 7, 1},
      {"abc", -99, -1},  {"12abc", -99, -1}, {"", -99, -1},    {"1.5", -99, -1},  {"99999999999", -99, -1},
      {"0x10", -99, -1}, {"++1", -99, -1},   {"true", -99, 1}, {"FALSE", -99, 0}, {"yes", -99, -1},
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
  IniFile ini = IniFile::FromBytes("; kept\n[b]\nk2 = 2\n; note\nk1=1\n\n[a]\n; only a comment\n\n[c]\nx=1\n");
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

// Runs f in a child process that has given up root (root reads any file, a
// user does not); its exit status, or -1.
int AsUser(const std::function<int()>& f) {
  if (geteuid() != 0) return f();
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    _exit(f());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Something that is not a readable settings file stands where one is expected:
// it reads as empty at once (no wait on a FIFO, no endless read of a device, no
// exception), says why, and a save leaves it alone.
TEST(IniFile, WhatCannotBeReadReadsAsEmptyAndIsNeverOverwritten) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of Problem()
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }, "文件夹"},
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "FIFO"},
      {"device", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, "设备"},
      // A read error after a successful open, as on a failing disk.
      {"read error", [](const std::string& p) { ASSERT_EQ(symlink("/proc/self/mem", p.c_str()), 0); }, "输入输出错误"},
      {"too large",
       [](const std::string& p) {
         WriteBytes(p, "[set]\niStartDate=1\n");
         ASSERT_EQ(truncate(p.c_str(), kSmallFileLimit + 1), 0);
       },
       "4 MB"},
      {"broken UTF-16", [](const std::string& p) { WriteBytes(p, std::string("\xFF\xFE[\0s", 5)); }, "UTF-16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = dir.File("set.ini");
    c.make(path);
    struct stat before {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);

    IniFile ini(path);
    EXPECT_TRUE(ini.Unreadable());
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_EQ(ini.ReadInteger("set", "iStartDate", -1), -1);
    EXPECT_TRUE(Contains(ini.Problem(), "无法读取 " + path)) << ini.Problem();
    EXPECT_TRUE(Contains(ini.Problem(), c.reason)) << ini.Problem();

    ini.WriteInteger("set", "iStartDate", 0);
    std::string why;
    EXPECT_FALSE(ini.Save(&why));
    EXPECT_TRUE(Contains(why, "没有保存")) << why;
    struct stat after {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"set.ini"});
  }
}

// The user's own set.ini at mode 000: the [ntp] server and the comments must
// survive a save from the settings window.
TEST(IniFile, FileTheUserMayNotReadIsKept) {
  TempFolder dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
  const std::string path = dir.File("set.ini");
  const std::string text = "; mine\n[set]\niStartDate=1\n[ntp]\nhost=ntp.example.org\n";
  WriteBytes(path, text);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  const int result = AsUser([&] {
    IniFile ini(path);
    if (!ini.Unreadable() || !Contains(ini.Problem(), "没有读写权限")) return 2;
    ini.WriteInteger("set", "iStartDate", 0);
    std::string why;
    if (ini.Save(&why) || !Contains(why, "没有保存")) return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(path), text);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0u);
}

// Dotfile managers keep set.ini as a link into their own folder: a save
// replaces the file at the end of the links and keeps every link.
TEST(IniFile, SaveWritesThroughSymbolicLinks) {
  TempFolder dir;
  ASSERT_EQ(mkdir(dir.File("dots").c_str(), 0755), 0);
  const std::string target = dir.File("dots/set.ini");
  WriteBytes(target, "[set]\niDayStar=0\n");
  ASSERT_EQ(symlink("set.ini", dir.File("dots/middle.ini").c_str()), 0);  // relative, in another folder
  ASSERT_EQ(symlink("dots/middle.ini", dir.File("set.ini").c_str()), 0);
  ASSERT_EQ(symlink("dots/new.ini", dir.File("dangling.ini").c_str()), 0);

  IniFile ini(dir.File("set.ini"));
  EXPECT_EQ(ini.ReadInteger("set", "iDayStar", -1), 0);
  ini.WriteInteger("set", "iDayStar", 1);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(ReadBytes(target), "[set]\niDayStar=1\n");
  EXPECT_TRUE(fs::is_symlink(dir.File("set.ini")));
  EXPECT_TRUE(fs::is_symlink(dir.File("dots/middle.ini")));

  IniFile fresh(dir.File("dangling.ini"));
  fresh.WriteInteger("set", "iStartDate", 1);
  ASSERT_TRUE(fresh.Save());
  EXPECT_TRUE(fs::is_symlink(dir.File("dangling.ini")));
  EXPECT_EQ(ReadBytes(dir.File("dots/new.ini")), "[set]\niStartDate=1\n");
}

std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char hi = static_cast<char>(c >> 8);
    const char lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

// Notepad's "Unicode" is UTF-16 with a mark: read as such (also characters
// beyond the BMP, as surrogate pairs), written back as UTF-8.
TEST(IniFile, Utf16WithByteOrderMark) {
  const std::u16string text = u"; 设置\r\n[set]\r\niStartDate=1\r\n[地点]\r\n名=\U00020000北京\r\n";
  for (const bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    TempFolder dir;
    const std::string path = dir.File("set.ini");
    WriteBytes(path, Utf16(text, big));
    IniFile ini(path);
    EXPECT_FALSE(ini.Unreadable());
    EXPECT_EQ(ini.SourceEncoding(), big ? IniFile::Encoding::utf16be : IniFile::Encoding::utf16le);
    EXPECT_EQ(ini.ReadInteger("set", "iStartDate", 0), 1);
    EXPECT_EQ(ini.ReadString("地点", "名", ""), "\U00020000北京");
    ini.WriteInteger("set", "iDayStar", 1);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadBytes(path), "; 设置\r\n[set]\r\niStartDate=1\r\niDayStar=1\r\n[地点]\r\n名=\U00020000北京\r\n");
  }
  // A lone surrogate is no editor's output: refused, not guessed at.
  EXPECT_TRUE(IniFile::FromBytes(Utf16(u"[a]\nb=\xD800\n", false)).Unreadable());
  EXPECT_TRUE(IniFile::FromBytes(Utf16(u"[a]\nb=\xDC00x\n", true)).Unreadable());
}

// Why a save failed, in the user's language.
TEST(IniFile, SaveFailureSaysWhyInChinese) {
  TempFolder dir;
  std::string why;
  // A missing folder is made; a file standing where a folder of the path should be is not.
  IniFile missing(dir.File("missing/set.ini"));
  missing.WriteInteger("set", "iDayStar", 1);
  EXPECT_TRUE(missing.Save(&why));
  WriteBytes(dir.File("plain"), "x");
  IniFile underFile(dir.File("plain/deeper/set.ini"));
  underFile.WriteInteger("set", "iDayStar", 1);
  EXPECT_FALSE(underFile.Save(&why));
  EXPECT_EQ(why, "无法保存 " + dir.File("plain/deeper/set.ini") + "：路径中有一段不是文件夹");
  EXPECT_FALSE(IniFile::FromBytes("[a]\n").Save(&why));
  EXPECT_EQ(why, "没有文件名，无法保存");
  // A folder where the file should be.
  ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
  IniFile overFolder(dir.File("sub"));
  EXPECT_FALSE(overFolder.Save(&why));
  EXPECT_TRUE(fs::is_directory(dir.File("sub")));
}

pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(IniFile, StaleTemporaryFilesOfDeadSavesAreRemoved) {
  TempFolder dir;
  const std::string dead = std::to_string(DeadPid());
  const std::string alive = std::to_string(getpid());
  const std::vector<std::string> names = {".set.ini.tmp-" + dead + "-0",  ".kesu.ini.tmp-" + dead + "-17",  // removed
                                          ".set.ini.tmp-" + alive + "-1",  // a save in progress
                                          ".dili.ini.tmp-" + dead + "-0",  // not a file we save
                                          ".set.ini.tmp-" + dead,         ".set.ini.tmp-x-1",
                                          ".set.ini.tmp-" + dead + "-1x", "set.ini"};
  for (const std::string& n : names) WriteBytes(dir.File(n), "x");
  ASSERT_EQ(mkdir(dir.File(".set.ini.tmp-" + dead + "-5").c_str(), 0755), 0);  // not a file: kept

  EXPECT_EQ(IniFile::RemoveStaleTemporaryFiles(dir.Path(), {"set.ini", "kesu.ini"}), 2);
  std::vector<std::string> left = FolderEntries(dir.Path());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected(names.begin() + 2, names.end());
  expected.push_back(".set.ini.tmp-" + dead + "-5");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_EQ(IniFile::RemoveStaleTemporaryFiles(dir.File("none"), {"set.ini"}), 0);
}

// A process killed at any moment of its saves leaves the old or the new file,
// whole; what its temporary files leave behind goes at the next start. Up to
// 300 kills or three seconds, whichever comes first (forks are slow under the
// sanitizers and on a busy machine).
TEST(IniFile, KilledDuringSavesLosesNothing) {
  TempFolder dir;
  const std::string path = dir.File("set.ini");
  // Large enough that a kill often lands inside a write.
  std::string a = "[set]\n";
  std::string b = "[set]\n";
  for (int i = 0; i < 4000; ++i) {
    a += "ka" + std::to_string(i) + "=" + std::string(20, 'a') + "\n";
    b += "kb" + std::to_string(i) + "=" + std::string(30, 'b') + "\n";
  }
  // Both versions read from the path, so that each saves to it.
  WriteBytes(path, b);
  const IniFile saveB(path);
  WriteBytes(path, a);
  const IniFile saveA(path);
  std::mt19937 random(21);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int kills = 0;
  while (std::chrono::steady_clock::now() < until && kills < 300) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 0;; ++i) {
        if (!(i % 2 ? saveA : saveB).Save()) _exit(3);
      }
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(200, 6000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << WEXITSTATUS(status);
    ++kills;
    const std::string now = ReadBytes(path);
    ASSERT_TRUE(now == a || now == b) << "torn file after " << kills << " kills, " << now.size() << " bytes";
  }
  EXPECT_GE(kills, 5);
  const int left = static_cast<int>(FolderEntries(dir.Path()).size()) - 1;
  EXPECT_EQ(IniFile::RemoveStaleTemporaryFiles(dir.Path(), {"set.ini"}), left);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"set.ini"});
  RecordProperty("kills", kills);
  RecordProperty("stale", left);
  std::printf("%d kills, %d stale temporary files removed\n", kills, left);
}

}  // namespace
}  // namespace kesu::platform
