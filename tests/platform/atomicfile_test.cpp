#include "platform/atomicfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace kesu::platform {
namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "kesu-atomic-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Writers racing on one file: after every round the file is one writer's
// whole text, and no temporary file is left.
TEST(AtomicFile, ConcurrentWritersEachLeaveAWholeFile) {
  Folder dir;
  const std::string path = dir.File("out.ics");
  std::vector<std::string> texts;
  for (char c : {'a', 'b', 'c', 'd'}) {
    std::string t = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 3000 + 500 * (c - 'a'); ++i) t += std::string(40, c) + "\r\n";
    texts.push_back(t + "END:VCALENDAR\r\n");
  }
  for (int round = 0; round < 20; ++round) {
    std::vector<std::thread> writers;
    std::vector<int> ok(texts.size(), 0);
    for (size_t w = 0; w < texts.size(); ++w) {
      writers.emplace_back([&, w] { ok[w] = WriteFileAtomically(path, texts[w]) ? 1 : 0; });
    }
    for (std::thread& t : writers) t.join();
    for (size_t w = 0; w < texts.size(); ++w) EXPECT_EQ(ok[w], 1) << "writer " << w;
    const std::string now = ReadBytes(path);
    ASSERT_TRUE(std::find(texts.begin(), texts.end(), now) != texts.end()) << "round " << round << ": torn file";
    ASSERT_EQ(Entries(dir.Path()), std::vector<std::string>{"out.ics"});
  }
}

// What stands beside the file under the names other programs have used for
// their temporary files is never opened, followed or changed.
TEST(AtomicFile, ThingsBesideTheFileAreLeftAlone) {
  Folder dir;
  const std::string path = dir.File("out.ics");
  const std::string victim = dir.File("victim");
  std::ofstream(victim) << "keep";
  ASSERT_EQ(mkfifo(dir.File("out.ics.part").c_str(), 0600), 0);  // a reader would wait for ever
  ASSERT_EQ(symlink(victim.c_str(), dir.File("out.ics.tmp").c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), dir.File(".out.ics.tmp").c_str()), 0);

  std::string why;
  ASSERT_TRUE(WriteFileAtomically(path, "new", &why)) << why;
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(ReadBytes(victim), "keep");
  struct stat st {};
  ASSERT_EQ(lstat(dir.File("out.ics.part").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(Entries(dir.Path()),
            (std::vector<std::string>{".out.ics.tmp", "out.ics", "out.ics.part", "out.ics.tmp", "victim"}));
}

// A failed write leaves the old file and no temporary one, and says why.
TEST(AtomicFile, FailuresLeaveTheOldFile) {
  Folder dir;
  std::string why;
  const struct {
    std::string path;
    bool makeFolders;
    const char* reason;
  } cases[] = {
      {dir.File("missing/out.ics"), false, "文件或文件夹不存在"},
      {dir.File("fifo"), false, "它不是普通文件"},
      {dir.File("folder"), false, "它不是普通文件"},
      {dir.File("plain/out.ics"), true, "路径中有一段不是文件夹"},
  };
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0700), 0);
  std::ofstream(dir.File("plain")) << "old";
  const std::vector<std::string> before = Entries(dir.Path());
  for (const auto& c : cases) {
    EXPECT_FALSE(WriteFileAtomically(c.path, "new", &why, AtomicWrite{.makeFolders = c.makeFolders})) << c.path;
    EXPECT_EQ(why, "无法保存 " + c.path + "：" + c.reason);
  }
  EXPECT_EQ(Entries(dir.Path()), before);
  EXPECT_EQ(ReadBytes(dir.File("plain")), "old");
  // Made when asked to.
  EXPECT_TRUE(WriteFileAtomically(dir.File("a/b/out.ics"), "new", &why, AtomicWrite{.makeFolders = true}));
  EXPECT_EQ(ReadBytes(dir.File("a/b/out.ics")), "new");
}

}  // namespace
}  // namespace kesu::platform
