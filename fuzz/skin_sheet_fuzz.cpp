// The skin loader on any style sheet: the skin file is read within its limit
// as it is, and a sheet passes only when every picture it names, in any
// reading of url(...), is a regular file within the picture limit. The folder
// holds one of each thing a picture must not be: a FIFO (would block the
// start), a device, a folder, a file past the limit, a link to the FIFO.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/readfile.h"
#include "platform/skinsheet.h"

namespace {

using namespace kesu::platform;

void Check(bool ok) {
  if (!ok) std::abort();
}

const std::string& Folder() {
  static const std::string folder = [] {
    // In memory when there is /dev/shm: the skin file is written for each input.
    struct stat shm {};
    std::string pattern = stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) ? "/dev/shm" : "/tmp";
    pattern += "/kesu-fuzz-skin-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr);
    const std::string d = pattern;
    std::ofstream(d + "/ok.png") << "png";
    Check(mkfifo((d + "/fifo").c_str(), 0644) == 0);
    Check(mkdir((d + "/folder").c_str(), 0755) == 0);
    Check(symlink("fifo", (d + "/link.png").c_str()) == 0);
    Check(symlink("/dev/zero", (d + "/zero").c_str()) == 0);
    std::ofstream(d + "/big.png") << "x";
    Check(truncate((d + "/big.png").c_str(), static_cast<off_t>(kSkinPictureLimit) + 1) == 0);
    static const std::string made = d;
    std::atexit([] {
      for (const char* name : {"ok.png", "fifo", "link.png", "zero", "big.png", "skin.skn"})
        unlink((made + "/" + name).c_str());
      rmdir((made + "/folder").c_str());
      rmdir(made.c_str());
    });
    return d;
  }();
  return folder;
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    size_t j = 0;
    while (j < part.size() && lower(text[i + j]) == part[j]) ++j;
    if (j == part.size()) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = Folder();
  const std::string_view sheet(reinterpret_cast<const char*>(data), size);

  // The skin file: read whole when within the limit, refused past it.
  const std::string skin = dir + "/skin.skn";
  std::ofstream(skin, std::ios::binary | std::ios::trunc).write(sheet.data(), static_cast<std::streamsize>(size));
  const std::uintmax_t limit = size / 2;
  const ReadResult half = ReadRegularFile(skin, limit);
  Check(size <= limit ? half.status == ReadStatus::ok && half.bytes == sheet
                      : half.status == ReadStatus::tooLarge && half.bytes.empty());
  const ReadResult whole = ReadRegularFile(skin);
  Check(whole.status == ReadStatus::ok && whole.bytes == sheet);

  const std::string verdict = CheckStyleSheetPictures(sheet, dir);
  if (verdict.empty()) {
    for (const std::string& url : StyleSheetUrls(sheet)) {
      if (url.empty() || url.front() == ':') continue;
      const std::string path = url.front() == '/' ? url : dir + "/" + url;
      struct stat st {};
      Check(stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uintmax_t>(st.st_size) <= kSkinPictureLimit);
    }
    // The plain forms the toolkit reads for sure.
    for (const char* bad : {"url(fifo)", "url(link.png)", "url(zero)", "url(folder)", "url(big.png)", "url(gone)"}) {
      Check(!ContainsNoCase(sheet, bad));
    }
  }
  (void)UnescapeStyleSheet(sheet);
  return 0;
}
