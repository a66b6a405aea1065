#pragma once
// What the day table can say about each activity name. The table writes only 82
// of the 202 names; four more are judged as a name the book makes them one with;
// the rest are not rated at all, and a search for them must say so instead of
// listing no day. The statuses and their basis are the generated data file
// almanac/activity_status.tsv (tools/gen_activity_status.py).
#include <string>
#include <string_view>
#include <vector>

namespace kesu::search {

enum class RatingKind { kDirect, kEquivalent, kUnrated };

struct ActivityRating {
  std::string name;
  RatingKind kind = RatingKind::kUnrated;
  // kEquivalent: the written name whose 宜 and 忌 it takes.
  std::string ratedAs;
  // kDirect: "" when its own 宜 count; a name whose 宜 days it takes; "*" when
  // every day that does not avoid it suits it (卷十一: 无日不宜).
  std::string suitsAs;
  // kUnrated: a rated name the book ties it to, "" when there is none.
  std::string nearest;
  std::string basis;
};

// All 202 names, in ActivityNames order.
const std::vector<ActivityRating>& ActivityRatings();
// The rating of a whole vocabulary name; null for any other text.
const ActivityRating* FindActivity(std::string_view name);
// 直接, 等同, 不评.
std::string_view RatingLabel(RatingKind kind);

// The names of an activity text: whole names separated by blanks, full-width
// spaces or 、.
std::vector<std::string> SplitActivityText(std::string_view text);
// The same text with every name followed by one space (the request's form).
std::string NormalizeActivityText(std::string_view text);

// How a day-table entry stands to an activity name.
enum class Verdict {
  kSuits,    // 宜
  kAvoids,   // 忌 (by name or by 诸事)
  kNeither,  // not avoided, not noted 宜
  kUnrated,  // the table says nothing of this name
};
Verdict JudgeActivity(std::string_view entry, std::string_view name);
// Whether a field (3 or 5) of an entry lists this whole name.
bool FieldHasName(std::string_view field, std::string_view name);
// 宜, 忌, 不宜不忌, 不评.
std::string_view VerdictLabel(Verdict verdict);

// The answer to a request for an unrated name: why, and the nearest rated name
// when the book gives one.
std::string UnratedMessage(const ActivityRating& rating);
// The first unrated name of a list, null when all are rated.
const ActivityRating* FirstUnrated(const std::vector<std::string>& names);

}  // namespace kesu::search
