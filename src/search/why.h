#pragma once
// Why a day suits or avoids an activity: the gods of the day and the clauses of
// 卷十 that put the activity under 宜 or 忌, read from the day table's
// provenance file (almanac/day_table_provenance.tsv, written by the day-table
// generator beside the table itself).
#include <string>
#include <string_view>
#include <vector>

#include "search/vocabulary.h"

namespace kesu::search {

// One line of the provenance that bears on the activity.
struct WhyReason {
  enum class Kind {
    kSuits,       // gods that suit it, by clauses
    kAvoids,      // gods that avoid it
    kEverything,  // a god whose clause says 诸事皆忌
    kNotNoted,    // suited by a good god but not noted 宜: a bad god (or a 铺注条例) takes it off
    kWeighed,     // a bad god whose 忌 do not stand as usual (不忌, 止忌, 相抵 …)
  };
  Kind kind = Kind::kSuits;
  std::string activity;              // the book's activity (卷十一 form); the mode for kWeighed
  std::vector<std::string> gods;     // for kWeighed: the one god
  std::vector<std::string> clauses;  // the clause texts
};

struct WhyAnswer {
  int key = 0;                             // day-table key
  std::string pillar;                      // field 1
  std::string goodGods;                    // field 2, "-" separated
  std::string badGods;                     // field 4 (ExplainDay: with 四离/四绝)
  std::string name;                        // as asked
  const ActivityRating* rating = nullptr;  // null: not a vocabulary name
  std::string judgedAs;                    // the written name the table is read for
  Verdict verdict = Verdict::kUnrated;
  std::vector<WhyReason> reasons;
};

// The reasons for entry (the day-table text of key) and the activity name.
// False when name is not a vocabulary name.
bool ExplainActivity(int key, std::string_view entry, std::string_view name, WhyAnswer& answer);

class MSearchDay;

// The reasons for the day set in `day` (after SetMoment and ComputePillars, as
// DescribeDay leaves it): its entry, with the bad stars as the day page shows
// them (四离 and 四绝 included). False when name is not a vocabulary name.
bool ExplainDay(MSearchDay& day, std::string_view name, WhyAnswer& answer);

// The answer in plain Chinese, lines ended by "\n"; heading names the day.
std::string WhyText(const WhyAnswer& answer, const std::string& heading);

// The clause text of a provenance clause id ("c12"), "" when unknown (tests).
std::string_view ProvenanceClause(std::string_view id);

class MSearchDay;

// The day a set moment is read as, in words: its date and time, lunar date, and
// month and day pillars; at 23:xx it says the day pillar is the next day's.
std::string DayHeading(const MSearchDay& day);

}  // namespace kesu::search
