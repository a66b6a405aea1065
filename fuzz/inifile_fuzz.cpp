// The INI reader on any bytes (UTF-8, GBK or neither): no crash; every read
// works; a file written back reads back as the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kesu::platform::IniFile;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniFile f = IniFile::FromBytes(bytes);
  for (const std::string& section : f.ReadSections()) {
    if (!f.SectionExists(section)) std::abort();
    for (const std::string& key : f.ReadSection(section)) {
      if (!f.ValueExists(section, key)) std::abort();
      (void)f.ReadString(section, key, "");
      (void)f.ReadInteger(section, key, 0);
      (void)f.ReadBool(section, key, false);
      (void)f.ReadFloat(section, key, 0.0);
    }
  }

  // Once written, the text is UTF-8 with one kind of line end: it must then
  // survive further rounds unchanged.
  const std::string once = IniFile::FromBytes(f.ToText()).ToText();
  if (IniFile::FromBytes(once).ToText() != once) std::abort();

  // A value written reads back as one line.
  f.WriteString("fuzz", "key", bytes);
  const std::string value = f.ReadString("fuzz", "key", "");
  if (value.find('\n') != std::string::npos) std::abort();
  (void)f.ToText();
  return 0;
}
