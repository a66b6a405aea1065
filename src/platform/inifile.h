#pragma once
// The INI files of the program (dat/set.ini, dat/kesu.ini, dat/dili.ini),
// read and written as Windows reads and writes them:
// - sections and keys are found regardless of ASCII case; names and values are
//   trimmed of spaces and tabs; the first of two equal sections or keys wins;
// - lines starting with ';' are comments and, like any line we do not
//   understand, are kept as they are;
// - a file is read as UTF-8 when it is valid UTF-8 (a leading BOM is skipped),
//   as UTF-16 when it starts with a UTF-16 byte order mark (Notepad's
//   "Unicode"), otherwise as GBK, because the data files of the Windows
//   program are GBK;
// - CRLF and LF both end a line; a saved file keeps the line ending it was read
//   with (LF for a new file) and is always UTF-8, without a BOM.
// Changes stay in memory until Save(), which replaces the file atomically.
// Only a regular file up to a size limit is read (see platform/readfile.h); a
// file that exists but could not be read is never overwritten, so a passing
// fault (a permission, a failing disk) cannot cost the user its contents.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/readfile.h"

namespace kesu::platform {

class IniFile {
 public:
  // none: no file was read, or its bytes were refused (broken UTF-16).
  enum class Encoding { none, utf8, gbk, utf16le, utf16be };

  IniFile() = default;
  // Reads the file at path; a missing or unreadable file reads as empty.
  // Unreadable: not a regular file, larger than limit, a read error, or
  // UTF-16 that does not decode; Problem() then tells why.
  explicit IniFile(std::string path, std::uintmax_t limit = kSmallFileLimit);
  // Reads the given bytes as file contents; such an object has no path.
  static IniFile FromBytes(std::string_view bytes);

  const std::string& Path() const { return path_; }
  Encoding SourceEncoding() const { return encoding_; }
  // True when there was a file at the path that could not be read.
  bool Unreadable() const { return !problem_.empty(); }
  // "无法读取 PATH：why" for an unreadable file, else "".
  const std::string& Problem() const { return problem_; }

  // The value, or def when the section or key is absent. A key present with an
  // empty value reads as "".
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Decimal whole number with an optional sign; anything else (also one out of
  // the int range) gives def.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // A whole number (nonzero = true) or "true"/"false" in any case; else def.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // A finite decimal number with '.' as the point; else def.
  double ReadFloat(std::string_view section, std::string_view key, double def) const;

  // Adds the section at the end and the key after the section's last key when
  // they are missing. Line breaks in a value become spaces, as a value is one line.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"
  // The shortest text that reads back as the same double.
  void WriteFloat(std::string_view section, std::string_view key, double value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Key names of the section in file order ({} when absent).
  std::vector<std::string> ReadSection(std::string_view section) const;
  // Section names in file order.
  std::vector<std::string> ReadSections() const;
  // Removes every section of that name with its keys and comments.
  void EraseSection(std::string_view section);
  // Removes the key (every line of that name in the section read).
  void DeleteKey(std::string_view section, std::string_view key);

  // The file as Save() writes it.
  std::string ToText() const;
  // Writes ToText() to Path() through WriteFileAtomically (platform/atomicfile.h):
  // a crash leaves the old or the new file, never a part. When Path() is a symbolic link the file it points to
  // is replaced and the link stays. Missing folders of the path are made
  // first, private to the user (0700), as the configuration folder is made on
  // first use. False (old file untouched, why set to a
  // sentence in Chinese) on any failure, without a path, or when the file was
  // there but could not be read.
  bool Save(std::string* why = nullptr) const;

  // Removes the temporary files Save() leaves when the process is killed in
  // the middle (platform/atomicfile.h). Returns how many were removed.
  static int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names);

 private:
  struct Line {
    enum class Kind { other, entry } kind = Kind::other;
    std::string raw;    // the line as read (in UTF-8) or as last written
    std::string bytes;  // when not empty: the bytes read, written back as they were
    std::string key;
    std::string value;
  };
  struct Section {
    bool hasHeader = false;  // false only for the lines before the first section
    std::string name;
    std::string header;       // the header line as read
    std::string headerBytes;  // as Line::bytes
    std::vector<Line> lines;
  };

  // kept: per line, the bytes to write back instead of the line's text ("" for none).
  void Parse(std::string_view text, const std::vector<std::string>* kept = nullptr);
  const Section* Find(std::string_view section) const;
  Section* Find(std::string_view section);
  static const Line* FindKey(const Section& s, std::string_view key);

  std::string path_;
  std::string problem_;
  Encoding encoding_ = Encoding::none;
  bool crlf_ = false;
  std::vector<Section> sections_;
};

}  // namespace kesu::platform
