#include "platform/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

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

// Makes the folder and any missing parents, each 0700 (less the umask).
bool MakeFolders(const std::string& dir) {
  struct stat st {};
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(dir.substr(0, slash))) return false;
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& data) {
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

}  // namespace

IniFile::IniFile(std::string path) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad()) *this = FromBytes(bytes);
  }
  path_ = std::move(path);
}

IniFile IniFile::FromBytes(std::string_view bytes) {
  IniFile f;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::string_view body = bytes;
  // Some editors add a second mark when they save a marked file again; all go.
  while (body.substr(0, kBom.size()) == kBom) body.remove_prefix(kBom.size());
  if (IsValidUtf8(body)) {
    f.encoding_ = Encoding::utf8;
    f.Parse(body);
  } else {
    f.encoding_ = Encoding::gbk;
    f.Parse(GbkToUtf8(body));
  }
  return f;
}

void IniFile::Parse(std::string_view text) {
  sections_.clear();
  sections_.push_back(Section{});
  crlf_ = false;
  bool firstLine = true;
  while (!text.empty()) {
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
      sections_.push_back(std::move(s));
      continue;
    }
    Line l;
    l.raw = std::string(line);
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
      out += s.header;
      out += eol;
    }
    for (const Line& l : s.lines) {
      out += l.raw;
      out += eol;
    }
  }
  return out;
}

bool IniFile::Save() const {
  if (path_.empty()) return false;
  const std::string data = ToText();

  const size_t slash = path_.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path_.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);

  if (!MakeFolders(dir)) return false;

  // A new file gets 0666 less the umask from open(); a replaced one keeps its mode.
  struct stat old {};
  const bool hadOld = stat(path_.c_str(), &old) == 0;

  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + "/." + base + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool ok = WriteAll(fd, data);
  if (ok && hadOld) ok = fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok) ok = rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}

}  // namespace kesu::platform
