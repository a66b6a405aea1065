// kesu_manual: writes a manual page from a program's own help text and a
// hand-written page, so the list of commands and options can never drift from
// what the program says about itself.
//
//   kesu_manual [--strict] TEMPLATE HELP OUTPUT VERSION DATE
//
// HELP is the program's help output as captured at build time. It is read as
// a list of entries between paragraphs of prose:
// - an entry line starts with exactly two spaces; its term (a usage line or an
//   option) runs up to the description column, the rest of the line describes
//   it; lines indented further continue it: left of the column the term,
//   from the column on the description;
// - the description column is the commonest indentation of the continuation
//   lines (the help aligns descriptions there); without any, two spaces end
//   the term;
// - prose before the first entry is the introduction, prose after the last
//   the notes; a first paragraph of title lines ("kesu-cli: ...", "Usage: ...")
//   and single-word headings ("Options:") are left out.
// An entry's key is its option ("--help" of "-h, --help") or the word after
// the program name ("jd" of "kesu-cli jd YYYY-MM-DD").
//
// TEMPLATE is roff with these lines of its own:
//   @INTRO@  @ENTRIES@  @NOTES@   the parts of the help, set as roff
//   .\" @detail KEY               starts hand-written text that follows the
//                                 last entry of KEY (an indented paragraph)
//   .\" @end                      ends the hand-written texts
// and @VERSION@ and @DATE@ (the release date, YYYY-MM-DD, for the .TH line:
// never the build's own date, so that two builds give the same page) replaced
// anywhere. A detail whose key no entry has is stale:
// a warning, or with --strict a failure. A help without entries is a failure.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string term;
  std::string description;
  std::string key;
};

struct Help {
  std::vector<std::vector<std::string>> intro;  // paragraphs of lines
  std::vector<Entry> entries;
  std::vector<std::vector<std::string>> notes;
};

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !in.bad();
}

size_t Indent(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? line.size() : first;
}

bool Blank(const std::string& line) { return Indent(line) == line.size(); }

// Display columns of the bytes [0, end): East Asian characters (three-byte
// UTF-8 from U+2E80 on) take two, as in a terminal.
size_t Columns(const std::string& s, size_t end) {
  size_t cols = 0;
  for (size_t i = 0; i < end && i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) == 0x80) continue;
    const bool wide =
        c >= 0xE2 && c < 0xF0 && !(c == 0xE2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xBA);
    cols += wide ? 2 : 1;
  }
  return cols;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool LooksLikeUsage(const std::string& text) {
  if (text.empty()) return false;
  if (std::string("[-<\"").find(text[0]) != std::string::npos) return true;
  const std::string word = text.substr(0, text.find(' '));
  for (char c : word) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return word[0] >= 'A' && word[0] <= 'Z';
}

// Splits an entry line into term and description.
void SplitEntry(const std::string& line, size_t column, Entry& e) {
  const std::string body = line.substr(2);
  if (column > 0) {
    for (size_t i = 2; i < line.size(); ++i) {
      // One space before the column may just part two words of a long usage:
      // then what follows must not look like usage ([--x], -x, <ARG>, "..", CAPS).
      const bool gap = line[i - 1] == ' ' && (line[i - 2] == ' ' || !LooksLikeUsage(line.substr(i)));
      if (Columns(line, i) == column && gap && line[i] != ' ') {
        e.term = TrimRight(line.substr(2, i - 2));
        e.description = line.substr(i);
        return;
      }
    }
  }
  // Two spaces outside quotes end the term.
  bool quoted = false;
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i] == '"') quoted = !quoted;
    if (!quoted && body[i] == ' ' && body[i + 1] == ' ') {
      e.term = TrimRight(body.substr(0, i));
      const size_t from = body.find_first_not_of(' ', i);
      e.description = from == std::string::npos ? "" : body.substr(from);
      return;
    }
  }
  e.term = TrimRight(body);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string KeyOf(const std::string& term) {
  const std::vector<std::string> words = Words(term);
  if (words.empty()) return "";
  if (words[0][0] == '-') {
    for (std::string w : words) {
      if (w.rfind("--", 0) == 0) {
        while (!w.empty() && (w.back() == ',' || w.back() == '=')) w.pop_back();
        return w.substr(0, w.find('='));
      }
    }
    return words[0];
  }
  return words.size() > 1 ? words[1] : words[0];
}

bool TitleLine(const std::string& line) {
  const size_t colon = line.find(": ");
  return colon != std::string::npos && line.find(' ') > colon;
}

bool Heading(const std::string& line) { return line.back() == ':' && line.find(' ') == std::string::npos; }

Help ParseHelp(const std::vector<std::string>& lines) {
  Help help;
  // The description column: the commonest indentation of continuation lines.
  std::map<size_t, int> indents;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!Blank(lines[i]) && Indent(lines[i]) > 2 && !Blank(lines[i - 1]) && Indent(lines[i - 1]) >= 2) {
      ++indents[Columns(lines[i], Indent(lines[i]))];
    }
  }
  size_t column = 0;
  int most = 0;
  for (const auto& [indent, count] : indents) {
    if (count > most) column = indent, most = count;
  }
  std::vector<std::string> paragraph;
  bool firstParagraph = true;
  const auto endParagraph = [&] {
    if (paragraph.empty()) return;
    bool title = firstParagraph && help.entries.empty();
    for (const std::string& l : paragraph) title = title && TitleLine(l);
    if (!title) (help.entries.empty() ? help.intro : help.notes).push_back(paragraph);
    paragraph.clear();
    firstParagraph = false;
  };
  for (const std::string& line : lines) {
    if (Blank(line)) {
      endParagraph();
      continue;
    }
    const size_t indent = Indent(line);
    if (indent == 2) {
      endParagraph();
      Entry e;
      SplitEntry(line, column, e);
      e.key = KeyOf(e.term);
      help.entries.push_back(e);
    } else if (indent > 2 && !help.entries.empty() && paragraph.empty()) {
      // A continuation: what stands left of the description column continues
      // the term (a long usage line), the rest the description.
      Entry& last = help.entries.back();
      std::string text = line.substr(indent);
      if (column > 0 && Columns(line, indent) < column) {
        Entry part;
        SplitEntry(line, column, part);
        for (const std::string& w : Words(part.term)) last.term += " " + w;
        text = part.description;
      }
      if (!text.empty()) last.description += (last.description.empty() ? "" : " ") + text;
    } else if (!Heading(line)) {
      paragraph.push_back(line.substr(indent));
    }
  }
  endParagraph();
  return help;
}

// Text set as roff: backslashes and minus signs escaped, no line that roff
// would take for a request.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// A term: placeholders (capitals, <ARG>) in italics, the rest in bold;
// brackets, quotes and commas around a word stay roman.
std::string RoffTerm(const std::string& term) {
  std::string out;
  for (const std::string& word : Words(term)) {
    size_t from = word.find_first_not_of("[\"");
    size_t to = word.find_last_not_of("]\",");
    if (from == std::string::npos || to < from) {
      out += (out.empty() ? "" : " ") + Roff(word);
      continue;
    }
    const std::string core = word.substr(from, to - from + 1);
    bool placeholder = core[0] == '<' || (core[0] >= 'A' && core[0] <= 'Z');
    for (char c : core) {
      if (c >= 'a' && c <= 'z') placeholder = core[0] == '<';
    }
    if (!out.empty()) out += ' ';
    out +=
        Roff(word.substr(0, from)) + (placeholder ? "\\fI" : "\\fB") + Roff(core) + "\\fR" + Roff(word.substr(to + 1));
  }
  return out;
}

void WriteParagraphs(std::ostream& out, const std::vector<std::vector<std::string>>& paragraphs) {
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) out << ".PP\n";
    for (const std::string& line : paragraphs[p]) out << Roff(line) << "\n";
  }
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  bool strict = false;
  int a = 1;
  if (argc > 1 && std::string(argv[1]) == "--strict") strict = true, ++a;
  if (argc - a != 5) {
    std::fprintf(stderr, "usage: kesu_manual [--strict] TEMPLATE HELP OUTPUT VERSION DATE\n");
    return 2;
  }
  const std::string templatePath = argv[a], helpPath = argv[a + 1], outPath = argv[a + 2], version = argv[a + 3],
                    date = argv[a + 4];
  std::vector<std::string> helpLines, page;
  if (!ReadLines(helpPath, helpLines) || !ReadLines(templatePath, page)) {
    std::fprintf(stderr, "kesu_manual: cannot read %s or %s\n", helpPath.c_str(), templatePath.c_str());
    return 1;
  }
  const Help help = ParseHelp(helpLines);
  if (help.entries.empty()) {
    std::fprintf(stderr, "kesu_manual: %s lists no commands or options\n", helpPath.c_str());
    return 1;
  }

  // The hand-written details, taken out of the page's flow.
  std::map<std::string, std::vector<std::string>> details;
  std::vector<std::string> flow;
  const std::string detailMark = ".\\\" @detail ", endMark = ".\\\" @end";
  std::vector<std::string>* into = nullptr;
  for (const std::string& line : page) {
    if (line.rfind(detailMark, 0) == 0) {
      into = &details[line.substr(detailMark.size())];
    } else if (line == endMark) {
      into = nullptr;
    } else {
      (into ? *into : flow).push_back(line);
    }
  }
  int stale = 0;
  for (const auto& [key, text] : details) {
    bool found = false;
    for (const Entry& e : help.entries) found = found || e.key == key;
    if (!found) {
      std::fprintf(stderr, "kesu_manual: %s: the detail for '%s' matches nothing in the help\n", templatePath.c_str(),
                   key.c_str());
      ++stale;
    }
  }
  if (strict && stale > 0) return 1;

  const auto Fill = [&](const std::string& line) {
    return Replace(Replace(line, "@VERSION@", version), "@DATE@", date);
  };
  std::ostringstream out;
  for (const std::string& line : flow) {
    if (line == "@INTRO@") {
      WriteParagraphs(out, help.intro);
    } else if (line == "@NOTES@") {
      WriteParagraphs(out, help.notes);
    } else if (line == "@ENTRIES@") {
      for (size_t i = 0; i < help.entries.size(); ++i) {
        const Entry& e = help.entries[i];
        out << ".TP\n" << RoffTerm(e.term) << "\n" << Roff(e.description) << "\n";
        const bool last = i + 1 == help.entries.size() || help.entries[i + 1].key != e.key;
        const auto d = details.find(e.key);
        if (last && d != details.end()) {
          out << ".IP\n";
          for (const std::string& l : d->second) out << Fill(l) << "\n";
        }
      }
    } else {
      out << Fill(line) << "\n";
    }
  }
  std::ofstream file(outPath, std::ios::binary);
  file << out.str();
  if (!file) {
    std::fprintf(stderr, "kesu_manual: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}
