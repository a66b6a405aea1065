// The INI reader through its file constructor and Save(), on a file of any
// bytes and on what may stand at its path instead: a folder, a FIFO, a device,
// a file past the size limit, a file whose read fails (EIO), a link. The first
// byte chooses the case and the limit; the rest are the file's bytes.
// What is read equals the bytes read from memory; what cannot be read reads as
// empty at once and is never replaced; a save leaves the new text and no
// temporary file.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/gbk.h"
#include "platform/inifile.h"

namespace {

using kesu::platform::IniFile;

void Check(bool ok) {
  if (!ok) std::abort();
}

void Clear(const std::string& dir) {
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = dir + "/" + name;
      struct stat st {};
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        Clear(path);
        rmdir(path.c_str());
      } else {
        unlink(path.c_str());
      }
    }
    closedir(d);
  }
}

const std::string& Folder() {
  static const std::string folder = [] {
    // In memory when there is /dev/shm: each save is flushed to disk.
    struct stat shm {};
    std::string pattern = stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) ? "/dev/shm" : "/tmp";
    pattern += "/kesu-fuzz-ini-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr);
    static const std::string made = pattern;
    std::atexit([] {
      Clear(made);
      rmdir(made.c_str());
    });
    return pattern;
  }();
  return folder;
}

int Entries(const std::string& dir) {
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) n += std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..";
    closedir(d);
  }
  return n;
}

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int kind = data[0] % 8;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string& dir = Folder();
  Clear(dir);
  const std::string path = dir + "/set.ini";
  // Cases 0 and 7 read with a limit around the size, so that both sides of it are met.
  std::uintmax_t limit = kesu::platform::kSmallFileLimit;
  bool readable = true;
  switch (kind) {
    case 0:
      WriteFile(path, bytes);
      limit = bytes.size() + (data[0] >> 3) % 3 - 1;  // one less, equal, one more
      readable = bytes.size() <= limit;
      break;
    case 1:
      Check(mkdir(path.c_str(), 0755) == 0);
      readable = false;
      break;
    case 2:
      Check(mkfifo(path.c_str(), 0644) == 0);
      readable = false;
      break;
    case 3:
      Check(symlink("/dev/zero", path.c_str()) == 0);
      readable = false;
      break;
    case 4:
      Check(symlink("/proc/self/mem", path.c_str()) == 0);  // opens, then the read fails
      readable = false;
      break;
    case 5:
      WriteFile(path, bytes);
      Check(truncate(path.c_str(), static_cast<off_t>(limit) + 1 + (data[0] >> 3)) == 0);
      readable = false;
      break;
    case 6: break;  // missing: reads as empty, saves a new file
    case 7:
      Check(mkdir((dir + "/dots").c_str(), 0755) == 0);
      WriteFile(dir + "/dots/set.ini", bytes);
      Check(symlink("dots/set.ini", path.c_str()) == 0);
      break;
  }

  const IniFile fromMemory = IniFile::FromBytes(kind == 0 || kind == 7 ? bytes : std::string_view());
  IniFile ini(path, limit);
  if (kind == 6) Check(!ini.Unreadable() && ini.SourceEncoding() == IniFile::Encoding::none);
  if (!readable) {
    Check(ini.Unreadable() && !ini.Problem().empty() && ini.ReadSections().empty() && ini.ToText().empty());
  } else {
    Check(ini.Unreadable() == fromMemory.Unreadable());
    Check(ini.ToText() == fromMemory.ToText());
    Check(ini.SourceEncoding() == fromMemory.SourceEncoding() || kind == 6);
  }

  struct stat before {};
  const bool had = lstat(path.c_str(), &before) == 0;
  // Values are UTF-8, as the program's are.
  const std::string_view value = bytes.substr(0, 64);
  ini.WriteString("fuzz", "key", kesu::platform::IsValidUtf8(value) ? value : "值");
  std::string why;
  const bool saved = ini.Save(&why);
  Check(saved || !why.empty());
  if (ini.Unreadable()) {
    // Never replaced.
    Check(!saved);
    struct stat after {};
    Check(lstat(path.c_str(), &after) == 0 && had && after.st_ino == before.st_ino && after.st_size == before.st_size);
  } else {
    Check(saved);
    Check(ReadBack(path) == ini.ToText());
    struct stat link {};
    Check(lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) == (kind == 7));
    // The text written reads back as itself.
    Check(IniFile(path).ToText() == ini.ToText());
  }
  Check(Entries(dir) == (kind == 7 ? 2 : 1) && (kind != 7 || Entries(dir + "/dots") == 1));
  return 0;
}
