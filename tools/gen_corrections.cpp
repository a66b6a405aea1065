// gen_corrections: the day corrections of the historical calendar, 619-1960.
//
// Reads the historical month starts (619-1960) and calendar term days
// (1645-1960), walks every new moon and term that the lunar-year builder asks
// for in the corrected eras, compares the low-precision formula's day with the
// historical day and writes
//   src/calendar/correction_data.cpp   the packed correction strings
//   tests/data/history_months.tsv      the historical months, for the tests
// Linked against kesu_core, so the formulas, the era bounds, the index of each
// correction character and the symbol table are the engine's own.
//
// Run from the repository root:  build/gen_corrections [DATA_DIR]
// (DATA_DIR defaults to data/sources/history). Output is deterministic.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/terms.h"
#include "astro/timescale.h"
#include "calendar/correction_data.h"
#include "calendar/corrections.h"

namespace {

using kesu::astro::CalendarEra;
using kesu::astro::EraOf;
using kesu::astro::EventKind;
using kesu::astro::FloorInt;
using kesu::astro::J2000;
using kesu::astro::TermOrNewMoonDayWith;

const char* const kMonthFile = "month_starts_619_1960.tsv";
const char* const kTermFile = "calendar_terms_1645_1960.tsv";
const char* const kDataOut = "src/calendar/correction_data.cpp";
const char* const kFixtureOut = "tests/data/history_months.tsv";

int errors = 0;

void Fail(const std::string& message) {
  std::cerr << "error: " << message << "\n";
  ++errors;
}

std::string DateOf(double jd) {
  const kesu::DateTimeRec r = kesu::astro::ToDateTimeRec(jd);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", r.year, r.month, r.day);
  return buf;
}

// ---------------------------------------------------------------- input

std::vector<std::vector<std::string>> ReadTsv(const std::string& path, const std::vector<std::string>& header) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    std::exit(1);
  }
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool seenHeader = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) f.push_back(cell);
    if (line.back() == '\t') f.push_back("");
    if (!seenHeader) {
      if (f.size() < header.size() || !std::equal(header.begin(), header.end(), f.begin())) {
        std::cerr << path << ": unexpected header\n";
        std::exit(1);
      }
      seenHeader = true;
      continue;
    }
    if (f.size() < header.size()) {
      std::cerr << path << ": short row: " << line << "\n";
      std::exit(1);
    }
    rows.push_back(f);
  }
  return rows;
}

struct Month {
  int year, number;
  bool leap;
  int jdn, length;
};

struct Term {
  int year, term, jdn;
};

std::vector<Month> ReadMonths(const std::string& dir) {
  std::vector<Month> months;
  for (const auto& f :
       ReadTsv(dir + "/" + kMonthFile, {"chinese_year", "month_number", "leap", "jdn", "date", "length"})) {
    months.push_back({std::stoi(f[0]), std::stoi(f[1]), f[2] == "1", std::stoi(f[3]), std::stoi(f[5])});
  }
  for (size_t i = 0; i < months.size(); ++i) {
    const Month& m = months[i];
    if (m.length != 29 && m.length != 30) Fail("month of length " + std::to_string(m.length) + " at " + DateOf(m.jdn));
    if (i + 1 < months.size() && m.jdn + m.length != months[i + 1].jdn) Fail("months do not tile at " + DateOf(m.jdn));
    if (m.leap && (i == 0 || months[i - 1].number != m.number))
      Fail("leap month without its month at " + DateOf(m.jdn));
  }
  return months;
}

std::vector<Term> ReadTerms(const std::string& dir) {
  std::vector<Term> terms;
  for (const auto& f : ReadTsv(dir + "/" + kTermFile, {"year", "term", "jdn"})) {
    terms.push_back({std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2])});
  }
  for (size_t i = 1; i < terms.size(); ++i) {
    const int gap = terms[i].jdn - terms[i - 1].jdn;
    if (gap < 13 || gap > 17) Fail("terms " + std::to_string(gap) + " days apart at " + DateOf(terms[i].jdn));
  }
  return terms;
}

// ------------------------------------------------------ the engine's calls

// The corrected eras: the same bounds as the engine (start f2 = end of the mean
// table minus the search offset p; full computation from 1960-01-01 12:00).
struct Era {
  EventKind kind;
  double f2;
  double period;  // days per correction character
  double p;       // the engine's search offset
  double epoch;   // day the event count k starts from
  const char* name;
};
const Era kNewMoonEra{EventKind::kNewMoon, 1947168.0 - 14, 29.5306, 14, 2451551, "new moon"};
const Era kTermEra{EventKind::kTerm, 2322147.76 - 7, 365.2422 / 24, 7, 2451259, "term"};
constexpr double kFullFrom = 2436935;

long IndexOf(const Era& e, double j) {
  return e.kind == EventKind::kTerm ? FloorInt((j - e.f2) / 365.2422 * 24) : FloorInt((j - e.f2) / 29.5306);
}
long EventOf(const Era& e, double j) {
  return e.kind == EventKind::kTerm ? FloorInt((j + e.p - e.epoch) / 365.2422 * 24)
                                    : FloorInt((j + e.p - e.epoch) / 29.5306);
}

struct Call {
  EventKind kind;
  double d;
  // False for the call whose day only serves to find the new moon on or before
  // the solstice; the year tables hold the results of all other calls.
  bool tabled;
  double w;  // the solstice estimate the year tables open at
};

// The day counts the lunar-year builder passes for the tables that open at
// solstice estimate w (steps 2 and 3 of building a lunar year), appended to
// `out`; returns the new moons of the tables. `shift` moves the day that the
// solstice's new-moon search returns, to test that the tables do not depend on it.
std::vector<int> YearCalls(double w, const std::string& moons, const std::string& terms, std::vector<Call>& out,
                           int shift = 0) {
  for (int i = 0; i < 25; ++i) out.push_back({EventKind::kTerm, w + 15.2184 * i, true, w});
  out.push_back({EventKind::kTerm, w - 15.2, true, w});
  out.push_back({EventKind::kTerm, w - 30.4, true, w});
  const int solstice = TermOrNewMoonDayWith(w, EventKind::kTerm, terms);
  out.push_back({EventKind::kNewMoon, static_cast<double>(solstice), false, w});
  double nm = TermOrNewMoonDayWith(solstice, EventKind::kNewMoon, moons) + shift;
  if (nm > solstice) nm -= 29.53;
  std::vector<int> days;
  for (int i = 0; i < 15; ++i) {
    out.push_back({EventKind::kNewMoon, nm + 29.5306 * i, true, w});
    days.push_back(TermOrNewMoonDayWith(nm + 29.5306 * i, EventKind::kNewMoon, moons));
  }
  return days;
}

// Every call of every lunar year whose tables can reach into the corrected eras.
// Year index n opens at w = 365.2422 n + 355, or at w - 365.2422 when the day
// asked lies before that solstice; both are walked exactly as computed.
std::vector<Call> AllCalls(const std::string& moons, const std::string& terms) {
  constexpr double kTropicalYear = 365.2422;
  const int first = FloorInt((kNewMoonEra.f2 - J2000 - 355 + 183) / kTropicalYear) - 2;
  const int last = FloorInt((kFullFrom - J2000 - 355 + 183) / kTropicalYear) + 2;
  std::vector<Call> calls;
  for (int n = first; n <= last; ++n) {
    const double w = n * kTropicalYear + 355;
    YearCalls(w, moons, terms, calls);
    YearCalls(w - kTropicalYear, moons, terms, calls);
  }
  return calls;
}

// ------------------------------------------------ corrections from the data

struct Event {
  long k;
  int low;      // JDN by the low formula
  int history;  // JDN of the nearest historical event, or 0 when none
};

char CharOf(int low, int history) {
  const int diff = history - low;
  return diff == 1 ? '1' : diff == -1 ? '2' : '0';
}

int Nearest(const std::vector<int>& days, int day) {
  auto it = std::lower_bound(days.begin(), days.end(), day);
  int best = 0;
  if (it != days.end()) best = *it;
  if (it != days.begin() && (best == 0 || day - *(it - 1) < best - day)) best = *(it - 1);
  return best;
}

struct Result {
  std::string chars;
  std::map<long, std::set<long>> eventsOfIndex;  // events of the tabled calls, by index
  std::map<long, Event> events;                  // by k
  std::map<long, long> unreached;                // index -> the event it corrects, for indices no call reads
  std::vector<Call> misserved;                   // untabled calls that read another event's character
};

// The character an event needs. The data hold no event more than one day from
// the formula; should a new version hold one, the generator stops, and the case
// is to be decided (a 进朔 rule, a recorded irregularity, a data error) and
// documented rather than forced.
char Needed(const Era& era, const Event& e) {
  if (e.history == 0) {
    Fail(std::string(era.name) + " " + DateOf(e.low) + ": no historical day near it");
  } else if (std::abs(e.history - e.low) > 1) {
    Fail(std::string(era.name) + " " + DateOf(e.history) + " is " + std::to_string(e.history - e.low) +
         " days from the formula's " + DateOf(e.low));
  }
  return CharOf(e.low, e.history);
}

Result Corrections(const Era& era, const std::vector<Call>& calls, const std::vector<int>& history) {
  Result r;
  const long count = IndexOf(era, std::nextafter(kFullFrom, 0)) + 1;
  auto eventAt = [&](double d) {
    const long k = EventOf(era, d + J2000);
    auto it = r.events.find(k);
    if (it != r.events.end()) return it->second;
    const int low = TermOrNewMoonDayWith(d, era.kind, "") + static_cast<int>(J2000);
    int h = Nearest(history, low);
    if (h != 0 && std::abs(h - low) > (era.kind == EventKind::kTerm ? 7 : 14)) h = 0;
    const Event e{k, low, h};
    r.events[k] = e;
    return e;
  };
  for (const Call& c : calls) {
    if (c.kind != era.kind || !c.tabled || EraOf(c.d, c.kind) != CalendarEra::kCorrected) continue;
    r.eventsOfIndex[IndexOf(era, c.d + J2000)].insert(eventAt(c.d).k);
  }
  r.chars.assign(static_cast<size_t>(count), '0');
  for (long i = 0; i < count; ++i) {
    std::vector<Event> evs;
    auto it = r.eventsOfIndex.find(i);
    if (it == r.eventsOfIndex.end()) {
      // Not reached by the lunar-year builder: correct the event of the middle
      // of this character's span (within the era).
      const double lo = era.f2 + i * era.period;
      const double hi = std::min(lo + era.period, kFullFrom);
      evs.push_back(eventAt((lo + hi) / 2 - J2000));
      r.unreached[i] = evs.back().k;
    } else {
      for (long k : it->second) evs.push_back(r.events[k]);
    }
    char c = 0;
    for (const Event& e : evs) {
      const char ce = Needed(era, e);
      if (c != 0 && c != ce) Fail(std::string(era.name) + " index " + std::to_string(i) + ": conflicting events");
      c = ce;
    }
    r.chars[static_cast<size_t>(i)] = c;
  }
  for (const Call& c : calls) {
    if (c.kind != era.kind || c.tabled || EraOf(c.d, c.kind) != CalendarEra::kCorrected) continue;
    const Event e = eventAt(c.d);
    if (e.history != 0 && r.chars[static_cast<size_t>(IndexOf(era, c.d + J2000))] != Needed(era, e)) {
      r.misserved.push_back(c);
    }
  }
  return r;
}

void Report(const Era& era, const Result& r, const std::vector<int>& history) {
  long unreachable = 0, ambiguous = 0;
  std::map<int, int> hits;  // historical day -> events of the tables matched to it
  for (long i = 0; i < static_cast<long>(r.chars.size()); ++i) {
    auto it = r.eventsOfIndex.find(i);
    if (it == r.eventsOfIndex.end()) {
      ++unreachable;
      std::cerr << "  " << era.name << " index " << i << " is reached by no call of the lunar-year builder;"
                << " it corrects the event of its span, " << DateOf(r.events.at(r.unreached.at(i)).low) << "\n";
      continue;
    }
    if (it->second.size() > 1) {
      ++ambiguous;
      std::cerr << "  " << era.name << " index " << i << " serves " << it->second.size() << " events\n";
    }
    for (long k : it->second) {
      if (r.events.at(k).history != 0) ++hits[r.events.at(k).history];
    }
  }
  // An event read through two indices is harmless (both carry its character).
  std::map<long, int> indicesOfEvent;
  for (const auto& [i, ks] : r.eventsOfIndex) {
    for (long k : ks) ++indicesOfEvent[k];
  }
  const long twoIndices =
      std::count_if(indicesOfEvent.begin(), indicesOfEvent.end(), [](const auto& e) { return e.second > 1; });
  // Every historical event of the era must be exactly one event of the tables.
  long missed = 0;
  for (int h : history) {
    if (h < era.f2 || h >= kFullFrom) continue;
    auto it = hits.find(h);
    if (it == hits.end()) {
      ++missed;
      Fail(std::string(era.name) + " " + DateOf(h) + " is matched by no computed event");
    } else if (it->second > 1) {
      Fail(std::string(era.name) + " " + DateOf(h) + " is matched by " + std::to_string(it->second) + " events");
    }
  }
  std::set<long> misread;
  for (const Call& c : r.misserved) {
    if (misread.insert(IndexOf(era, c.d + J2000)).second) {
      std::cerr << "  " << era.name << " index " << IndexOf(era, c.d + J2000) << " is also read by the search for"
                << " the new moon before the solstice from " << DateOf(c.d + J2000)
                << ", for the neighbouring lunation\n";
    }
  }
  const long ones = std::count(r.chars.begin(), r.chars.end(), '1');
  const long twos = std::count(r.chars.begin(), r.chars.end(), '2');
  std::cerr << era.name << ": " << r.chars.size() << " characters, " << ones << " '1', " << twos << " '2'; "
            << unreachable << " unreachable, " << ambiguous << " ambiguous, " << twoIndices
            << " events read through two indices, " << misread.size() << " misread by a solstice search, " << missed
            << " historical events unmatched\n";
}

// Informational: the tabled events outside the corrected eras that the data
// also cover (the mean terms of 1645, the computed new moons and terms of 1960).
void ReportOutsideEras(const std::vector<Call>& calls, const std::vector<int>& monthDays,
                       const std::vector<int>& termDays) {
  std::map<std::pair<int, int>, int> seen;  // (kind, day) -> historical day
  for (const Call& c : calls) {
    if (!c.tabled || EraOf(c.d, c.kind) == CalendarEra::kCorrected) continue;
    const bool term = c.kind == EventKind::kTerm;
    const std::vector<int>& days = term ? termDays : monthDays;
    const int day = TermOrNewMoonDayWith(c.d, c.kind, "") + static_cast<int>(J2000);
    if (day < days.front() - 1 || day > days.back() + 1) continue;
    seen[{term ? 1 : 0, day}] = Nearest(days, day);
  }
  int agree[2] = {0, 0}, total[2] = {0, 0};
  for (const auto& [key, h] : seen) {
    ++total[key.first];
    if (h == key.second) {
      ++agree[key.first];
    } else {
      std::cerr << "  outside the corrected era, the " << (key.first ? "term" : "new moon") << " of "
                << DateOf(key.second) << " is on " << DateOf(h) << " in the data\n";
    }
  }
  std::cerr << "outside the corrected eras: " << agree[0] << " of " << total[0] << " new moons and " << agree[1]
            << " of " << total[1] << " terms on the data's day\n";
}

// Checks the character index against the engine: with a probe string that
// moves event i by (i mod 3) -> 0, +1, -1 days, every call must move by its own
// index.
void CheckIndices(const Era& era, const std::vector<Call>& calls) {
  const long count = IndexOf(era, std::nextafter(kFullFrom, 0)) + 1;
  std::string probe(static_cast<size_t>(count), '0');
  for (long i = 0; i < count; ++i) probe[static_cast<size_t>(i)] = "012"[i % 3];
  for (const Call& c : calls) {
    if (c.kind != era.kind || EraOf(c.d, c.kind) != CalendarEra::kCorrected) continue;
    const long i = IndexOf(era, c.d + J2000);
    const int shift = TermOrNewMoonDayWith(c.d, c.kind, probe) - TermOrNewMoonDayWith(c.d, c.kind, "");
    if (shift != (i % 3 == 2 ? -1 : static_cast<int>(i % 3))) {
      Fail(std::string(era.name) + ": index formula disagrees with the engine at d = " + std::to_string(c.d));
      return;
    }
  }
}

// ---------------------------------------------------------------- packing

// Shortest sequence of symbols (or plain '0', '1', '2') that the runtime
// expander turns back into s, using the engine's own symbol table.
std::string Pack(const std::string& s) {
  using kesu::calendar::kCorrectionSymbolCount;
  using kesu::calendar::kCorrectionSymbols;
  const size_t n = s.size();
  std::vector<size_t> cost(n + 1, SIZE_MAX);
  std::vector<char> how(n + 1, 0);
  std::vector<size_t> from(n + 1, 0);
  cost[0] = 0;
  for (size_t p = 0; p < n; ++p) {
    if (cost[p] == SIZE_MAX) continue;
    if (cost[p] + 1 < cost[p + 1]) {
      cost[p + 1] = cost[p] + 1;
      how[p + 1] = s[p];
      from[p + 1] = p;
    }
    for (int k = 0; k < kCorrectionSymbolCount; ++k) {
      const std::string_view run = kCorrectionSymbols[k].run;
      if (s.compare(p, run.size(), run) != 0) continue;
      const size_t q = p + run.size();
      // Ties go to the earlier table entry, so the output is deterministic.
      if (cost[p] + 1 < cost[q]) {
        cost[q] = cost[p] + 1;
        how[q] = kCorrectionSymbols[k].symbol;
        from[q] = p;
      }
    }
  }
  std::string packed;
  for (size_t q = n; q > 0; q = from[q]) packed.push_back(how[q]);
  std::reverse(packed.begin(), packed.end());
  return packed;
}

void CheckSymbolTable() {
  using kesu::calendar::kCorrectionSymbolCount;
  using kesu::calendar::kCorrectionSymbols;
  std::set<char> seen;
  for (int k = 0; k < kCorrectionSymbolCount; ++k) {
    const auto& sym = kCorrectionSymbols[k];
    if (sym.symbol == '0' || sym.symbol == '1' || sym.symbol == '2' || !seen.insert(sym.symbol).second ||
        sym.run.empty() || sym.run.find_first_not_of("012") != std::string_view::npos) {
      Fail(std::string("bad symbol table entry '") + sym.symbol + "'");
    }
  }
}

// The packed string as pieces of one source line each; the comment gives the
// start of the span of day counts its first character serves.
std::string Pieces(const std::string& name, const std::string& countName, const Era& era, const std::string& packed) {
  constexpr size_t kWidth = 64;
  std::string out = "const std::string_view " + name + "[] = {\n";
  long index = 0;
  int count = 0;
  for (size_t p = 0; p < packed.size(); p += kWidth) {
    const std::string piece = packed.substr(p, kWidth);
    out += "    \"" + piece + "\",  // from " + DateOf(era.f2 + index * era.period) + "\n";
    index += static_cast<long>(kesu::calendar::ExpandCorrections(piece).size());
    ++count;
  }
  return out + "};\nconst int " + countName + " = " + std::to_string(count) + ";\n";
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "data/sources/history";
  const std::vector<Month> months = ReadMonths(dir);
  const std::vector<Term> terms = ReadTerms(dir);
  std::vector<int> monthDays, termDays;
  for (const Month& m : months) monthDays.push_back(m.jdn);
  for (const Term& t : terms) termDays.push_back(t.jdn);
  std::sort(termDays.begin(), termDays.end());
  CheckSymbolTable();

  // The engine's era bounds must be ours.
  for (const Era* e : {&kNewMoonEra, &kTermEra}) {
    if (EraOf(e->f2 - J2000, e->kind) != CalendarEra::kCorrected ||
        EraOf(std::nextafter(e->f2, 0) - J2000, e->kind) != CalendarEra::kMean ||
        EraOf(std::nextafter(kFullFrom, 0) - J2000, e->kind) != CalendarEra::kCorrected) {
      Fail(std::string(e->name) + ": era bounds differ from the engine's");
    }
  }

  // The day counts the builder passes for new moons depend on the days it found
  // before, so repeat until the corrections no longer change.
  std::string moons, termChars;
  Result nm, tm;
  std::vector<Call> calls;
  for (int round = 0;; ++round) {
    calls = AllCalls(moons, termChars);
    nm = Corrections(kNewMoonEra, calls, monthDays);
    tm = Corrections(kTermEra, calls, termDays);
    if (nm.chars == moons && tm.chars == termChars) break;
    moons = nm.chars;
    termChars = tm.chars;
    if (round == 5) {
      Fail("the corrections do not settle");
      break;
    }
  }
  // A solstice's new-moon search that reads the neighbouring lunation's
  // character gets an intermediate day off by one; the tables must not change.
  for (const Call& c : nm.misserved) {
    std::vector<Call> scratch;
    const std::vector<int> days = YearCalls(c.w, moons, termChars, scratch);
    if (YearCalls(c.w, moons, termChars, scratch, 1) != days || YearCalls(c.w, moons, termChars, scratch, -1) != days) {
      Fail("the new moons of the tables at " + DateOf(c.w + J2000) + " depend on a misread character");
    }
  }
  CheckIndices(kNewMoonEra, calls);
  CheckIndices(kTermEra, calls);
  Report(kNewMoonEra, nm, monthDays);
  Report(kTermEra, tm, termDays);
  ReportOutsideEras(calls, monthDays, termDays);

  const std::string nmPacked = Pack(moons), tmPacked = Pack(termChars);
  if (kesu::calendar::ExpandCorrections(nmPacked) != moons ||
      kesu::calendar::ExpandCorrections(tmPacked) != termChars) {
    Fail("packed strings do not expand back");
  }
  std::cerr << "packed: new moons " << nmPacked.size() << " symbols, terms " << tmPacked.size() << "\n";
  if (errors > 0) {
    std::cerr << errors << " error(s); nothing written\n";
    return 1;
  }

  std::string data = "// Generated by tools/gen_corrections.cpp from data/sources/history/" +
                     std::string(kMonthFile) + "\n// and " + kTermFile +
                     " (the historical calendar reconstructed by Yuk Tung Liu;\n"
                     "// see tools/README.md). Do not edit; rerun the generator. Symbols are those of\n"
                     "// correction_symbols.cpp.\n"
                     "//\n"
                     "// New moons: one character per lunation from the start of the corrected era\n"
                     "// (" +
                     std::to_string(moons.size()) +
                     " characters); terms: one per term from the start of the corrected\n"
                     "// term era (" +
                     std::to_string(termChars.size()) +
                     " characters). '1' one day later than the formula,\n"
                     "// '2' one day earlier.\n"
                     "#include \"calendar/correction_data.h\"\n\nnamespace kesu::calendar {\n\n" +
                     Pieces("kNewMoonCorrectionPieces", "kNewMoonCorrectionPieceCount", kNewMoonEra, nmPacked) + "\n" +
                     Pieces("kTermCorrectionPieces", "kTermCorrectionPieceCount", kTermEra, tmPacked) +
                     "\n}  // namespace kesu::calendar\n";
  WriteFile(kDataOut, data);

  std::string fixture =
      "# Generated by tools/gen_corrections.cpp from data/sources/history/" + std::string(kMonthFile) +
      "\n# (the historical calendar reconstructed by Yuk Tung Liu; see tools/README.md). Do not edit.\n"
      "# Every month 619-1960: jdn = Julian Day Number of its first civil day; year, month, leap as the\n"
      "# calendar in force labelled it (a leap month repeats the number of the month before it).\n"
      "jdn\tyear\tmonth\tleap\n";
  for (const Month& m : months) {
    fixture += std::to_string(m.jdn) + "\t" + std::to_string(m.year) + "\t" + std::to_string(m.number) + "\t" +
               (m.leap ? "1" : "0") + "\n";
  }
  WriteFile(kFixtureOut, fixture);
  std::cerr << "wrote " << kDataOut << " and " << kFixtureOut << "\n";
  return 0;
}
