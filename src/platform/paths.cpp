#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kesu::platform {
namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

bool IsWritableFolder(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::string Created(std::string folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

}  // namespace

std::string ProgramFolder() {
  // The executable does not move while it runs.
  static const std::string folder = [] {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return std::string("./");
    return WithSlash(exe.parent_path().string());
  }();
  return folder;
}

std::string ShippedFolderFor(const std::string& programFolder) {
  if (IsFolder(programFolder + "dat")) return programFolder;
  const std::string installed =
      WithSlash(std::filesystem::path(programFolder + "../share/kesu").lexically_normal().string());
  if (IsFolder(installed)) return installed;
  return programFolder;
}

std::string ShippedFolder() {
  static const std::string folder = ShippedFolderFor(ProgramFolder());
  return folder;
}

std::string DataFolder() {
  if (const std::string own = Env("KESU_DATA_DIR"); !own.empty()) return WithSlash(own);
  const std::string beside = ProgramFolder() + "dat/";
  if (IsWritableFolder(beside)) return beside;
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = HomeFolder() + "/.config";
  return WithSlash(config) + "kesu/";
}

std::string CreateDataFolder() { return Created(DataFolder()); }

std::string DataFile(std::string_view name) { return DataFolder() + std::string(name); }

std::string ReadableDataFile(std::string_view name) {
  const std::string own = DataFile(name);
  if (IsFile(own)) return own;
  const std::string shipped = ShippedFolder() + "dat/" + std::string(name);
  if (IsFile(shipped)) return shipped;
  return own;
}

}  // namespace kesu::platform
