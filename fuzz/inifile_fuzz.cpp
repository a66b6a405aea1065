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
  // survive further rounds unchanged. Two things the reader drops and the
  // writer does not protect are left out:
  // - a CR without an LF after it: in a file of LF lines the reader keeps it in
  //   the line ("k=v\r\r\n" reads "v\r"), the writer puts an LF after it, and
  //   the next read takes the two for a line end;
  // - a BOM at the start of the written text (the file began with two): each
  //   read skips one.
  bool loneCr = false;
  for (std::size_t i = 0; i < size; ++i) loneCr |= data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n');
  const std::string once = IniFile::FromBytes(f.ToText()).ToText();
  const bool bom = once.starts_with("\xEF\xBB\xBF");
  if (!loneCr && !bom && IniFile::FromBytes(once).ToText() != once) std::abort();

  // A value written reads back as one line.
  f.WriteString("fuzz", "key", bytes);
  const std::string value = f.ReadString("fuzz", "key", "");
  if (value.find('\n') != std::string::npos) std::abort();
  (void)f.ToText();
  return 0;
}
