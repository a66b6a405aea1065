#include "platform/readfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kesu::platform {
namespace {

std::string KindReason(mode_t mode) {
  if (S_ISDIR(mode)) return "这是一个文件夹，不是文件";
  if (S_ISFIFO(mode)) return "这是一个管道（FIFO），不是普通文件";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "这是一个设备，不是普通文件";
  if (S_ISSOCK(mode)) return "这是一个套接字，不是普通文件";
  return "这不是普通文件";
}

std::string TooLargeReason(std::uintmax_t size, std::uintmax_t limit) {
  return "文件有 " + SizeText(size) + "，超过了 " + SizeText(limit) + " 的上限";
}

// Classifies a stat result; ok when it is a regular file within the limit.
ReadStatus Classify(const struct stat& st, std::uintmax_t limit, std::string& reason) {
  if (!S_ISREG(st.st_mode)) {
    reason = KindReason(st.st_mode);
    return ReadStatus::notRegular;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    reason = TooLargeReason(static_cast<std::uintmax_t>(st.st_size), limit);
    return ReadStatus::tooLarge;
  }
  return ReadStatus::ok;
}

}  // namespace

std::string ErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "没有读写权限";
    case EIO: return "输入输出错误";
    case ENOSPC: return "磁盘已满";
    case EDQUOT: return "超出磁盘配额";
    case EROFS: return "文件系统是只读的";
    case EISDIR: return "这是一个文件夹，不是文件";
    case ENOENT: return "文件或文件夹不存在";
    case ENOTDIR: return "路径中有一段不是文件夹";
    case ELOOP: return "符号链接太多层";
    case ENAMETOOLONG: return "路径太长";
    default: return std::strerror(error);
  }
}

std::string SizeText(std::uintmax_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 20)) return std::to_string((bytes + (1u << 19)) >> 20) + " MB";
  if (bytes >= 1024) return std::to_string((bytes + 512) >> 10) + " KB";
  return std::to_string(bytes) + " 字节";
}

ReadStatus CheckRegularFile(const std::string& path, std::uintmax_t limit, std::string* reason) {
  struct stat st {};
  std::string why;
  ReadStatus status = ReadStatus::ok;
  if (stat(path.c_str(), &st) != 0) {
    status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::missing : ReadStatus::failed;
    why = ErrorText(errno);
  } else {
    status = Classify(st, limit, why);
  }
  if (reason) *reason = why;
  return status;
}

ReadResult ReadRegularFile(const std::string& path, std::uintmax_t limit) {
  ReadResult r;
  // Checked before opening, as opening some devices already acts (a tape
  // rewinds), and again on the open descriptor in case the file was swapped.
  if (struct stat first{}; stat(path.c_str(), &first) == 0 && !S_ISREG(first.st_mode)) {
    r.status = Classify(first, limit, r.reason);
    return r;
  }
  // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      r.status = ReadStatus::missing;
      return r;
    }
    // Permission denied on a folder or FIFO still says what it is.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      r.status = Classify(st, limit, r.reason);
    } else {
      r.status = ReadStatus::failed;
      r.reason = ErrorText(error);
    }
    return r;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    r.status = ReadStatus::failed;
    r.reason = ErrorText(errno);
  } else {
    r.status = Classify(st, limit, r.reason);
  }
  if (r.status == ReadStatus::ok) {
    // The file may grow after fstat: never read past the limit.
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        r.status = ReadStatus::failed;
        r.reason = ErrorText(errno);
        break;
      }
      if (n == 0) break;
      if (r.bytes.size() + static_cast<size_t>(n) > limit) {
        r.status = ReadStatus::tooLarge;
        r.reason = TooLargeReason(r.bytes.size() + static_cast<size_t>(n), limit);
        break;
      }
      r.bytes.append(buf, static_cast<size_t>(n));
    }
    if (r.status != ReadStatus::ok) r.bytes.clear();
  }
  close(fd);
  return r;
}

}  // namespace kesu::platform
