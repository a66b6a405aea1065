#include "search/vocabulary.h"

#include <map>

#include "almanac/resources.h"
#include "search/activities.h"
#include "search/searchday.h"

namespace kesu::search {

namespace {

constexpr std::string_view kStatusFile = "almanac/activity_status.tsv";
constexpr std::string_view kFullWidthSpace = "\xE3\x80\x80";
constexpr std::string_view kEnumerationComma = "\xE3\x80\x81";  // 、
constexpr std::string_view kEverything = "诸事";

using almanac::SplitText;

std::string Dash(std::string_view s) { return s == "-" ? std::string() : std::string(s); }

std::vector<ActivityRating> Load() {
  std::vector<ActivityRating> all;
  for (const std::string_view line : almanac::DataLines(almanac::ResourceData(kStatusFile))) {
    const auto f = SplitText(line, "\t");
    if (f.size() != 6) continue;
    ActivityRating r;
    r.name = std::string(f[0]);
    r.kind = f[1] == "直接" ? RatingKind::kDirect : f[1] == "等同" ? RatingKind::kEquivalent : RatingKind::kUnrated;
    r.ratedAs = Dash(f[2]);
    r.suitsAs = Dash(f[3]);
    r.nearest = Dash(f[4]);
    r.basis = std::string(f[5]);
    all.push_back(std::move(r));
  }
  return all;
}

}  // namespace

const std::vector<ActivityRating>& ActivityRatings() {
  static const std::vector<ActivityRating> ratings = Load();
  return ratings;
}

const ActivityRating* FindActivity(std::string_view name) {
  // The year search asks once per name and day.
  static const std::map<std::string_view, const ActivityRating*> index = [] {
    std::map<std::string_view, const ActivityRating*> m;
    for (const ActivityRating& r : ActivityRatings()) m.emplace(r.name, &r);
    return m;
  }();
  const auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

std::string_view RatingLabel(RatingKind kind) {
  switch (kind) {
    case RatingKind::kDirect: return "直接";
    case RatingKind::kEquivalent: return "等同";
    case RatingKind::kUnrated: break;
  }
  return "不评";
}

std::string NormalizeActivityText(std::string_view text) {
  std::string spaced;
  while (!text.empty()) {
    if (text.starts_with(kFullWidthSpace) || text.starts_with(kEnumerationComma)) {
      spaced += ' ';
      text.remove_prefix(3);
    } else {
      spaced += IsBlank(text.front()) ? ' ' : text.front();
      text.remove_prefix(1);
    }
  }
  std::string out;
  for (std::string_view name : SplitText(spaced, " ")) {
    if (!name.empty()) out += std::string(name) + " ";
  }
  return out;
}

std::vector<std::string> SplitActivityText(std::string_view text) {
  std::vector<std::string> names;
  const std::string normal = NormalizeActivityText(text);
  for (std::string_view name : SplitText(normal, " ")) {
    if (!name.empty()) names.emplace_back(name);
  }
  return names;
}

bool FieldHasName(std::string_view field, std::string_view name) {
  for (std::string_view item : SplitText(field, "-")) {
    if (item == name) return true;
  }
  return false;
}

Verdict JudgeActivity(std::string_view entry, std::string_view name) {
  const ActivityRating* r = FindActivity(name);
  if (r == nullptr || r->kind == RatingKind::kUnrated) return Verdict::kUnrated;
  const std::string_view judged = r->kind == RatingKind::kEquivalent ? std::string_view(r->ratedAs) : name;
  const std::string_view avoids = EntryField(entry, 5);
  // 诸事 covers every activity.
  if (avoids == kEverything || FieldHasName(avoids, judged)) return Verdict::kAvoids;
  if (r->suitsAs == "*") return Verdict::kSuits;
  const std::string_view suitsBy = r->suitsAs.empty() ? judged : std::string_view(r->suitsAs);
  return FieldHasName(EntryField(entry, 3), suitsBy) ? Verdict::kSuits : Verdict::kNeither;
}

std::string_view VerdictLabel(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSuits: return "宜";
    case Verdict::kAvoids: return "忌";
    case Verdict::kNeither: return "不宜不忌";
    case Verdict::kUnrated: break;
  }
  return "不评";
}

std::string UnratedMessage(const ActivityRating& rating) {
  std::string text = "“" + rating.name + "”不在日表评定的事项之内，查不出宜忌日（" + rating.basis + "）。";
  if (!rating.nearest.empty())
    text += "书中与它最近的有评事项是“" + rating.nearest + "”，可改查“" + rating.nearest + "”。";
  return text;
}

const ActivityRating* FirstUnrated(const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    const ActivityRating* r = FindActivity(n);
    if (r != nullptr && r->kind == RatingKind::kUnrated) return r;
  }
  return nullptr;
}

}  // namespace kesu::search
