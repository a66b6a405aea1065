#pragma once
// Reading a small file the user may have replaced by anything: only a regular
// file is read, and only up to a size limit, so that a folder, a FIFO, a
// device such as /dev/zero or a huge file neither blocks the program nor
// fills its memory. The file is opened without blocking and checked on the
// open descriptor, so it cannot be swapped between the check and the read.
#include <cstdint>
#include <string>

namespace kesu::platform {

// Settings, state and skin files are a few kilobytes; this leaves room.
inline constexpr std::uintmax_t kSmallFileLimit = 4u << 20;  // 4 MB

enum class ReadStatus {
  ok,          // bytes hold the whole file
  missing,     // no such file (or a path through a missing folder)
  notRegular,  // a folder, FIFO, device or socket
  tooLarge,    // larger than the limit
  failed,      // exists but could not be opened or read (permission, I/O error)
};

struct ReadResult {
  ReadStatus status = ReadStatus::missing;
  std::string bytes;   // the file when status is ok
  std::string reason;  // for the other statuses except missing: why, in Chinese
  bool Exists() const { return status != ReadStatus::missing; }
};

// Reads the regular file at path when it is at most limit bytes.
ReadResult ReadRegularFile(const std::string& path, std::uintmax_t limit = kSmallFileLimit);

// The limit as people say it: "4 MB", "512 KB", "100 字节".
std::string SizeText(std::uintmax_t bytes);

// Whether path names a regular file of at most limit bytes (following links),
// without opening it: for files another library opens, such as pictures.
ReadStatus CheckRegularFile(const std::string& path, std::uintmax_t limit, std::string* reason = nullptr);

// The system's message for an errno value, in Chinese for the usual ones.
std::string ErrorText(int error);

}  // namespace kesu::platform
