#include "platform/settings.h"

#include <sys/stat.h>

#include <mutex>
#include <string>

#include "platform/paths.h"

namespace kesu::platform {
namespace {

// What identifies one version of the file without reading it.
struct Stamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  mode_t mode = 0;
  timespec modified{};
  timespec changed{};

  static Stamp Of(const std::string& path) {
    Stamp s;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.mode = st.st_mode;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
  }
  bool operator==(const Stamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size && mode == o.mode &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::mutex mutex;
std::string cachedPath;
Stamp cachedStamp;
std::shared_ptr<const IniFile> cached;
unsigned reads = 0;

}  // namespace

std::shared_ptr<const IniFile> CurrentSettings() {
  const std::string path = DataFile("set.ini");
  const Stamp stamp = Stamp::Of(path);
  std::lock_guard lock(mutex);
  if (!cached || path != cachedPath || !(stamp == cachedStamp)) {
    cached = std::make_shared<const IniFile>(path);
    cachedPath = path;
    cachedStamp = stamp;
    ++reads;
  }
  return cached;
}

int ReadSetInt(std::string_view key) { return CurrentSettings()->ReadInteger("set", key, 0); }

unsigned SettingsReadCount() {
  std::lock_guard lock(mutex);
  return reads;
}

}  // namespace kesu::platform
