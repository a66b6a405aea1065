// Every citation the reasons can show stands in 《钦定协纪辨方书》 as the
// repository holds it (data/sources/classics/xieji_bianfang_shu): each part
// names its 卷, the heads it names are in that 卷, and a quotation is the
// book's words, with "…" where words were left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "search/vocabulary.h"
#include "search/why.h"

namespace kesu::search {
namespace {

const std::string kBook = KESU_TEST_DATA_DIR "/../../data/sources/classics/xieji_bianfang_shu/";

std::string Numeral(int n) {
  static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (n < 10) return kDigits[n];
  return std::string(n >= 20 ? kDigits[n / 10] : "") + "十" + kDigits[n % 10];
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// Removes every stretch from open to close (inclusive).
std::string WithoutSpans(std::string s, const std::string& open, const std::string& close) {
  for (size_t at = s.find(open); at != std::string::npos; at = s.find(open, at)) {
    const size_t end = s.find(close, at);
    if (end == std::string::npos) break;
    s.erase(at, end + close.size() - at);
  }
  return s;
}

// A 卷 as one run of text: header lines, page marks and line breaks gone; the
// book's variant forms of two characters as the citations write them.
struct Juan {
  std::string text;     // with the small notes "(…)"
  std::string running;  // without them, as a sentence reads across a note
};

const std::map<std::string, Juan>& Book() {
  static const std::map<std::string, Juan> book = [] {
    std::map<std::string, Juan> b;
    for (int n = 1; n <= 36; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "xieji_juan%02d.txt", n);
      std::ifstream in(kBook + name);
      if (!in) continue;
      std::string line, text;
      while (std::getline(in, line)) {
        if (line.starts_with("#")) continue;
        text += line;
      }
      text = WithoutSpans(text, "〔", "〕");
      for (const char* blank : {" ", "\t", "\r", "　"}) ReplaceAll(text, blank, "");
      ReplaceAll(text, "䕶", "护");
      ReplaceAll(text, "壊", "坏");
      ReplaceAll(text, "/", "");  // a small note's two columns
      b["卷" + Numeral(n)] = Juan{text, WithoutSpans(text, "(", ")")};
    }
    return b;
  }();
  return book;
}

std::vector<std::string> Split(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
    out.push_back(s.substr(start, at - start));
    start = at + sep.size();
  }
  out.push_back(s.substr(start));
  return out;
}

// The pieces of the quotation between "…" marks, in this order in the text.
bool Quoted(const std::string& text, const std::string& quotation) {
  size_t from = 0;
  for (const std::string& piece : Split(quotation, "…")) {
    if (piece.empty()) continue;
    const size_t at = text.find(piece, from);
    if (at == std::string::npos) return false;
    from = at + piece.size();
  }
  return true;
}

// What is wrong with one citation ("" when nothing): parts "卷X HEAD" or
// "卷X HEAD：QUOTATION", chained by " → " or listed by "；".
std::string Fault(const std::string& citation) {
  std::vector<std::string> parts;
  for (const std::string& link : Split(citation, " → ")) {
    const std::vector<std::string> listed = Split(link, "；卷");
    for (size_t i = 0; i < listed.size(); ++i) parts.push_back(i == 0 ? listed[i] : "卷" + listed[i]);
  }
  for (const std::string& part : parts) {
    const size_t space = part.find(' ');
    const auto juan = Book().find(part.substr(0, space));
    if (space == std::string::npos || juan == Book().end()) return "no 卷 named in “" + part + "”";
    std::string head = part.substr(space + 1);
    if (head.empty()) return "nothing cited from " + juan->first;
    const size_t colon = head.find("：");
    if (colon != std::string::npos) {
      // Our own note on a quotation stands in brackets after it; the
      // punctuation is ours, the book has none.
      std::string quotation = head.substr(colon + std::string("：").size());
      if (quotation.ends_with("）")) quotation = quotation.substr(0, quotation.rfind("（"));
      for (const char* mark : {"，", "；", "、", "。"}) ReplaceAll(quotation, mark, "");
      if (!Quoted(juan->second.running, quotation) && !Quoted(juan->second.text, quotation)) {
        return "not the words of " + juan->first + ": " + quotation;
      }
      head = head.substr(0, colon);
    }
    head = head.substr(0, std::min(head.find("（"), head.find("(")));
    for (std::string name : Split(head, "、")) {
      if (name.ends_with("条")) name.resize(name.size() - std::string("条").size());
      if (juan->second.text.find(name) == std::string::npos) return name + " is not in " + juan->first;
    }
  }
  return "";
}

TEST(Citations, EveryReasonQuotesTheBook) {
  ASSERT_FALSE(Book().empty()) << "no book at " << kBook;
  int checked = 0;
  for (int id = 1;; ++id) {
    const std::string_view citation = ProvenanceClause("c" + std::to_string(id));
    if (citation.empty()) break;
    ++checked;
    EXPECT_EQ(Fault(std::string(citation)), "") << "c" << id << ": " << citation;
  }
  EXPECT_GT(checked, 300);
}

// The activities' bases credit each of the book's activities, 卷X「name」, to
// the 卷 that names it.
TEST(Citations, ActivitiesAreCreditedToTheirJuan) {
  const std::string digits = "一二三四五六七八九十";
  int checked = 0;
  for (const ActivityRating& r : ActivityRatings()) {
    for (size_t open = r.basis.find("「"); open != std::string::npos; open = r.basis.find("「", open + 1)) {
      // Back over the numeral to 卷; a 「 after other words is a note of ours.
      size_t start = open;
      while (start >= 3 && digits.find(r.basis.substr(start - 3, 3)) != std::string::npos) start -= 3;
      if (start == open || start < 3 || r.basis.substr(start - 3, 3) != "卷") continue;
      const auto juan = Book().find(r.basis.substr(start - 3, open - start + 3));
      ASSERT_NE(juan, Book().end()) << r.name << ": " << r.basis;
      const size_t from = open + std::string("「").size();
      std::string name = r.basis.substr(from, r.basis.find("」", from) - from);
      ReplaceAll(name, "/", "");
      EXPECT_TRUE(Quoted(juan->second.text, name) || Quoted(juan->second.running, name))
          << r.name << ": " << name << " is not in " << juan->first;
      ++checked;
    }
  }
  EXPECT_GT(checked, 80);
}

// The checks themselves: faults of the kinds once shipped are found.
TEST(Citations, FaultsAreFound) {
  const struct {
    const char* citation;
    bool sound;
  } cases[] = {
      {"卷十 月建条：子午月值月厌…从刑厌论", true},
      {"卷十 月建条：子午月值月厌从刑厌论", false},     // words left out without "…"
      {"卷十 月破(大耗) → ", false},                    // a chain to nothing
      {"铺注条例：凡巳日忌出行不注宜出师遣使", false},  // no 卷
      {"卷十 铺注条例：凡巳日忌出行不注宜出师遣使", true},
      {"卷十 铺注条例：开渠忌则开渠穿井不注宜", false},        // our words
      {"卷十一 铺注条例：凡巳日忌出行不注宜出师遣使", false},  // the wrong 卷
      {"卷十 平日(死神) → 卷十 平日条：寅巳月值月刑从月刑论…子月又值月刑从月刑论", true},
      {"卷十 厌对（又为招摇）；卷十 厌对(招摇)", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Fault(c.citation).empty(), c.sound) << c.citation;
}

}  // namespace
}  // namespace kesu::search
