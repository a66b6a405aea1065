#include "platform/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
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
  if (stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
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

// Where a save must write: the file a chain of symbolic links ends at (which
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

bool IniFile::Save(std::string* why) const {
  const auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (path_.empty()) return fail("没有文件名，无法保存");
  if (Unreadable()) return fail(problem_ + "。为了不丢失其中的内容，没有保存。");
  const std::string data = ToText();

  const std::string target = FinalTarget(path_);
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  const auto failed = [&](int error) { return fail("无法保存 " + path_ + "：" + ErrorText(error)); };

  if (!MakeFolders(dir)) return failed(errno);

  // A new file gets 0666 less the umask from open(); a replaced one keeps its mode.
  struct stat old {};
  const bool hadOld = stat(target.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode)) return fail("无法保存 " + path_ + "：它不是普通文件");

  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + "/." + base + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return failed(errno);
  }
  if (fd < 0) return failed(EEXIST);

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
    return failed(error);
  }
  // The rename itself reaches the disk with the folder.
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}

int IniFile::RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names) {
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (d == nullptr) return 0;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  int removed = 0;
  while (const dirent* e = readdir(d)) {
    const std::string_view entry = e->d_name;
    for (const std::string& name : names) {
      const std::string head = "." + name + ".tmp-";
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
      // A running process may be in the middle of its save.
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
