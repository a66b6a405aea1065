#include "platform/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>

#include "platform/readfile.h"

namespace kesu::platform {
namespace {

// Makes the folder and any missing parents, each 0700 (less the umask).
bool MakeFolders(const std::string& dir) {
  struct stat st {};
  if (stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(dir.substr(0, slash))) return false;
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Where a write must go: the file a chain of symbolic links ends at (which
// may not exist yet), so the links stay links. The path itself when it is not
// a link or the chain cannot be followed.
std::string FinalTarget(const std::string& path) {
  std::string p = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = readlink(p.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return p;
    target.resize(static_cast<size_t>(n));
    if (target.front() != '/') {
      const size_t slash = p.rfind('/');
      if (slash != std::string::npos) target = p.substr(0, slash + 1) + target;
    }
    p = target;
  }
  return path;
}

std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* why, AtomicWrite options) {
  const auto fail = [&](std::string text) {
    if (why) *why = "无法保存 " + path + "：" + text;
    return false;
  };
  if (path.empty()) return fail("没有文件名");
  const std::string target = FinalTarget(path);
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) return fail(ErrorText(EISDIR));

  if (options.makeFolders && !MakeFolders(dir)) return fail(ErrorText(errno));

  // A new file gets 0666 less the umask from open(); a replaced one keeps its mode.
  struct stat old {};
  const bool hadOld = stat(target.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode)) return fail("它不是普通文件");

  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  // O_EXCL with O_CREAT never follows a link at the name and never opens a
  // FIFO or file someone left there: such a name is taken, and the next is tried.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + "/" + TemporaryPrefix(base) + std::to_string(getpid()) + "-" + std::to_string(counter++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno != EEXIST) return fail(ErrorText(errno));
  }
  if (fd < 0) return fail(ErrorText(EEXIST));

  int error = 0;
  const auto step = [&](bool ok) {
    if (!ok && error == 0) error = errno != 0 ? errno : EIO;
    return ok;
  };
  bool ok = step(WriteAll(fd, data));
  if (ok && hadOld) ok = step(fchmod(fd, old.st_mode & 07777) == 0);
  if (ok) ok = step(fsync(fd) == 0);
  if (close(fd) != 0 && ok) ok = step(false);
  if (ok) ok = step(rename(temp.c_str(), target.c_str()) == 0);
  if (!ok) {
    unlink(temp.c_str());
    return fail(ErrorText(error));
  }
  // The rename itself reaches the disk with the folder.
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}

int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names) {
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (d == nullptr) return 0;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  int removed = 0;
  while (const dirent* e = readdir(d)) {
    const std::string_view entry = e->d_name;
    for (const std::string& name : names) {
      const std::string head = TemporaryPrefix(name);
      if (entry.substr(0, head.size()) != head) continue;
      // PID-N, both decimal.
      const std::string_view rest = entry.substr(head.size());
      const size_t dash = rest.find('-');
      if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) continue;
      long pid = 0;
      unsigned long n = 0;
      const auto [p1, e1] = std::from_chars(rest.data(), rest.data() + dash, pid);
      const auto [p2, e2] = std::from_chars(rest.data() + dash + 1, rest.data() + rest.size(), n);
      if (e1 != std::errc() || p1 != rest.data() + dash || e2 != std::errc() || p2 != rest.data() + rest.size() ||
          pid <= 0) {
        continue;
      }
      // A running process may be in the middle of its write.
      if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
      const std::string path = prefix + std::string(entry);
      struct stat st {};
      if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) ++removed;
    }
  }
  closedir(d);
  return removed;
}

}  // namespace kesu::platform
