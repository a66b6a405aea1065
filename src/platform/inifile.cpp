#include "platform/inifile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/atomicfile.h"
#include "platform/gbk.h"

namespace kesu::platform {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string OneLine(std::string_view value) {
  std::string v(value);
  for (char& c : v) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return v;
}

// UTF-16 (after its mark) to UTF-8; false on an odd length or a lone surrogate,
// which no editor writes: such a file is refused rather than guessed at.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  out.clear();
  out.reserve(bytes.size() * 3 / 2);
  const auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 2 >= bytes.size()) return false;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(out, c);
  }
  return true;
}

}  // namespace

IniFile::IniFile(std::string path, std::uintmax_t limit) {
  const ReadResult r = ReadRegularFile(path, limit);
  if (r.status == ReadStatus::ok) {
    *this = FromBytes(r.bytes);
  } else if (r.Exists()) {
    problem_ = r.reason;
  }
  if (!problem_.empty()) problem_ = "无法读取 " + path + "：" + problem_;
  path_ = std::move(path);
}

IniFile IniFile::FromBytes(std::string_view bytes) {
  IniFile f;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const bool le = bytes.substr(0, 2) == "\xFF\xFE";
  if (le || bytes.substr(0, 2) == "\xFE\xFF") {
    std::string text;
    if (!Utf16ToUtf8(bytes.substr(2), !le, text)) {
      f.Parse("");
      f.problem_ = "文件以 UTF-16 标记开头，内容却不是有效的 UTF-16";
      return f;
    }
    f.encoding_ = le ? Encoding::utf16le : Encoding::utf16be;
    // Further marks go, as in UTF-8 below.
    std::string_view body = text;
    while (body.substr(0, kBom.size()) == kBom) body.remove_prefix(kBom.size());
    f.Parse(body);
    return f;
  }
  std::string_view body = bytes;
  // Some editors add a second mark when they save a marked file again; all go.
  while (body.substr(0, kBom.size()) == kBom) body.remove_prefix(kBom.size());
  if (IsValidUtf8(body)) {
    f.encoding_ = Encoding::utf8;
    f.Parse(body);
    return f;
  }
  // Decided line by line ('\n' is never part of a GBK character): a stray
  // byte costs its own line only, never the rest of the file.
  std::vector<std::string_view> lines;
  for (std::string_view rest = body; !rest.empty();) {
    const size_t nl = rest.find('\n');
    lines.push_back(rest.substr(0, nl));
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
  }
  size_t utf8 = 0, other = 0;
  for (const std::string_view line : lines) {
    if (IsValidUtf8(line)) {
      utf8 += std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    } else {
      ++other;
    }
  }
  f.encoding_ = other > utf8 ? Encoding::gbk : Encoding::utf8;
  std::string text;
  std::vector<std::string> kept(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (IsValidUtf8(line)) {
      text += line;
    } else {
      const std::string decoded = GbkToUtf8(line);
      text += decoded;
      // A GBK line of a GBK file is the same text in UTF-8; anything else (a
      // stray byte in a UTF-8 file, bytes GBK does not know) is written back
      // as it was read unless the program changes the line.
      if (f.encoding_ != Encoding::gbk || decoded.find("\xEF\xBF\xBD") != std::string::npos) {
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        kept[i] = std::string(line);
      }
    }
    if (i + 1 < lines.size() || body.back() == '\n') text += '\n';
  }
  f.Parse(text, &kept);
  return f;
}

void IniFile::Parse(std::string_view text, const std::vector<std::string>* kept) {
  sections_.clear();
  sections_.push_back(Section{});
  crlf_ = false;
  bool firstLine = true;
  for (size_t index = 0; !text.empty(); ++index) {
    const std::string keptBytes = kept != nullptr && index < kept->size() ? (*kept)[index] : std::string();
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // CRs at the end of a line belong to its line end, however many there are
    // (a file written with CR LF and converted once more has CR CR LF).
    if (!line.empty() && line.back() == '\r') {
      if (firstLine) crlf_ = true;
      while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }
    firstLine = false;

    const std::string_view t = Trim(line);
    if (!t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos) {
      Section s;
      s.hasHeader = true;
      s.name = std::string(Trim(t.substr(1, t.find(']') - 1)));
      s.header = std::string(line);
      s.headerBytes = keptBytes;
      sections_.push_back(std::move(s));
      continue;
    }
    Line l;
    l.raw = std::string(line);
    l.bytes = keptBytes;
    const size_t eq = t.find('=');
    if (!t.empty() && t.front() != ';' && eq != std::string_view::npos && !Trim(t.substr(0, eq)).empty()) {
      l.kind = Line::Kind::entry;
      l.key = std::string(Trim(t.substr(0, eq)));
      l.value = std::string(Trim(t.substr(eq + 1)));
    }
    sections_.back().lines.push_back(std::move(l));
  }
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
  for (const Section& s : sections_) {
    if (s.hasHeader && SameName(s.name, section)) return &s;
  }
  return nullptr;
}

IniFile::Section* IniFile::Find(std::string_view section) {
  return const_cast<Section*>(std::as_const(*this).Find(section));
}

const IniFile::Line* IniFile::FindKey(const Section& s, std::string_view key) {
  for (const Line& l : s.lines) {
    if (l.kind == Line::Kind::entry && SameName(l.key, key)) return &l;
  }
  return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Section* s = Find(section);
  const Line* l = s ? FindKey(*s, key) : nullptr;
  return std::string(l ? std::string_view(l->value) : def);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  int v = 0;
  return ParseInt(ReadString(section, key, ""), v) ? v : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  const std::string v = ReadString(section, key, "");
  int n = 0;
  if (ParseInt(v, n)) return n != 0;
  if (SameName(v, "true")) return true;
  if (SameName(v, "false")) return false;
  return def;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  double v = 0;
  return ParseDouble(ReadString(section, key, ""), v) ? v : def;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (sections_.empty()) sections_.push_back(Section{});
  Section* s = Find(section);
  if (!s) {
    // A blank line between sections, for the eye.
    Section& last = sections_.back();
    if (!(last.lines.empty() ? !last.hasHeader : Trim(last.lines.back().raw).empty())) {
      last.lines.push_back(Line{});
    }
    Section added;
    added.hasHeader = true;
    added.name = std::string(Trim(section));
    added.header = "[" + added.name + "]";
    sections_.push_back(std::move(added));
    s = &sections_.back();
  }
  Line* l = const_cast<Line*>(FindKey(*s, key));
  if (!l) {
    // After the last key, so blank lines and comments that close the section stay at its end.
    // In a section without keys: after its leading comments.
    auto at = s->lines.begin();
    while (at != s->lines.end() && !Trim(at->raw).empty()) ++at;
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
      if (it->kind == Line::Kind::entry) at = it + 1;
    }
    Line added;
    added.kind = Line::Kind::entry;
    added.key = std::string(Trim(key));
    l = &*s->lines.insert(at, std::move(added));
  }
  l->value = std::string(Trim(OneLine(value)));
  l->raw = l->key + "=" + l->value;
  l->bytes.clear();
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  WriteString(section, key, ec == std::errc() ? std::string_view(buf, end - buf) : std::string_view("0"));
}

bool IniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const Section* s = Find(section);
  return s && FindKey(*s, key);
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section)) {
    for (const Line& l : s->lines) {
      if (l.kind == Line::Kind::entry) keys.push_back(l.key);
    }
  }
  return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const Section& s : sections_) {
    if (s.hasHeader) names.push_back(s.name);
  }
  return names;
}

void IniFile::EraseSection(std::string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return s.hasHeader && SameName(s.name, section); });
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (Section* s = Find(section)) {
    std::erase_if(s->lines, [&](const Line& l) { return l.kind == Line::Kind::entry && SameName(l.key, key); });
  }
}

std::string IniFile::ToText() const {
  const char* eol = crlf_ ? "\r\n" : "\n";
  std::string out;
  for (const Section& s : sections_) {
    if (s.hasHeader) {
      out += s.headerBytes.empty() ? s.header : s.headerBytes;
      out += eol;
    }
    for (const Line& l : s.lines) {
      out += l.bytes.empty() ? l.raw : l.bytes;
      out += eol;
    }
  }
  return out;
}

bool IniFile::Save(std::string* why) const {
  if (path_.empty()) {
    if (why) *why = "没有文件名，无法保存";
    return false;
  }
  if (Unreadable()) {
    if (why) *why = problem_ + "。为了不丢失其中的内容，没有保存。";
    return false;
  }
  return WriteFileAtomically(path_, ToText(), why, AtomicWrite{.makeFolders = true});
}

int IniFile::RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names) {
  return platform::RemoveStaleTemporaryFiles(folder, names);
}

}  // namespace kesu::platform
