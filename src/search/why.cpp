#include "search/why.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "almanac/names.h"
#include "almanac/resources.h"
#include "calendar/names.h"
#include "search/searchday.h"

namespace kesu::search {

namespace {

constexpr std::string_view kProvenanceFile = "almanac/day_table_provenance.tsv";
constexpr std::string_view kEverything = "诸事";
constexpr std::string_view kComma = "、";

using almanac::SplitText;

struct Row {
  std::string_view field, items, activity, gods, clauses;
};

// The provenance, read once: clause texts by id, rows by key, and which of the
// book's activities feed each vocabulary name.
struct Provenance {
  std::map<std::string_view, std::string_view> clauses;
  std::map<int, std::vector<Row>> rows;
  std::map<std::string_view, std::set<std::string_view>> bookActivities;

  Provenance() {
    for (const std::string_view line : almanac::DataLines(almanac::ResourceData(kProvenanceFile))) {
      const auto f = SplitText(line, "\t");
      if (line.front() == '@' && f.size() == 2) {
        clauses[f[0].substr(1)] = f[1];
        continue;
      }
      if (f.size() != 6) continue;
      int key = 0;
      for (char c : f[0]) key = key * 10 + (c - '0');
      const Row row{f[1], f[2], f[3], f[4], f[5]};
      rows[key].push_back(row);
      if ((row.field == "宜" || row.field == "忌") && row.activity != "-") {
        for (std::string_view item : SplitText(row.items, kComma)) bookActivities[item].insert(row.activity);
      }
    }
  }
};

const Provenance& Data() {
  static const Provenance p;
  return p;
}

bool Lists(std::string_view list, std::string_view sep, std::string_view name) {
  const auto items = SplitText(list, sep);
  return std::find(items.begin(), items.end(), name) != items.end();
}

std::vector<std::string> Strings(std::string_view list, std::string_view sep) {
  std::vector<std::string> out;
  if (list == "-" || list.empty()) return out;
  for (std::string_view s : SplitText(list, sep)) out.emplace_back(s);
  return out;
}

std::vector<std::string> ClauseTexts(std::string_view ids) {
  std::vector<std::string> out;
  for (std::string_view id : SplitText(ids, " ")) {
    const std::string_view text = ProvenanceClause(id);
    if (!text.empty()) out.emplace_back(text);
  }
  return out;
}

std::string Join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : std::string(sep)) + s;
  return out;
}

std::string GodList(std::string_view field) {
  std::string out;
  for (std::string_view g : SplitText(field, "-")) {
    if (!g.empty()) out += (out.empty() ? "" : "、") + std::string(g);
  }
  return out.empty() ? "无" : out;
}

}  // namespace

std::string_view ProvenanceClause(std::string_view id) {
  const auto& c = Data().clauses;
  const auto it = c.find(id);
  return it == c.end() ? std::string_view{} : it->second;
}

bool ExplainActivity(int key, std::string_view entry, std::string_view name, WhyAnswer& answer) {
  answer = WhyAnswer{};
  answer.key = key;
  answer.name = std::string(name);
  answer.pillar = std::string(EntryField(entry, 1));
  answer.goodGods = std::string(EntryField(entry, 2));
  answer.badGods = std::string(EntryField(entry, 4));
  answer.rating = FindActivity(name);
  if (answer.rating == nullptr) return false;
  answer.verdict = JudgeActivity(entry, name);
  if (answer.rating->kind == RatingKind::kUnrated) return true;

  const ActivityRating& r = *answer.rating;
  answer.judgedAs = r.kind == RatingKind::kEquivalent ? r.ratedAs : r.name;
  const std::string suitsBy = r.suitsAs.empty() || r.suitsAs == "*" ? answer.judgedAs : r.suitsAs;

  const Provenance& p = Data();
  const auto rows = p.rows.find(key);
  if (rows == p.rows.end()) return true;
  std::set<std::string_view> acts;
  for (const std::string& n : {answer.judgedAs, suitsBy}) {
    const auto it = p.bookActivities.find(n);
    if (it != p.bookActivities.end()) acts.insert(it->second.begin(), it->second.end());
  }

  std::set<std::string> godsInPlay;
  auto add = [&](WhyReason::Kind kind, const Row& row, std::string activity) {
    WhyReason reason;
    reason.kind = kind;
    reason.activity = std::move(activity);
    reason.gods = Strings(row.gods, kComma);
    reason.clauses = ClauseTexts(row.clauses);
    godsInPlay.insert(reason.gods.begin(), reason.gods.end());
    answer.reasons.push_back(std::move(reason));
  };
  for (const Row& row : rows->second) {
    if (row.field == "宜" && Lists(row.items, kComma, suitsBy))
      add(WhyReason::Kind::kSuits, row, std::string(row.activity));
    if (row.field == "忌" && row.items == kEverything) add(WhyReason::Kind::kEverything, row, "");
    if (row.field == "忌" && Lists(row.items, kComma, answer.judgedAs)) {
      add(WhyReason::Kind::kAvoids, row, std::string(row.activity));
    }
    if (row.field == "不宜") {
      std::vector<std::string> hit;
      for (std::string_view a : SplitText(row.items, kComma)) {
        if (acts.count(a) != 0) hit.emplace_back(a);
      }
      if (!hit.empty()) add(WhyReason::Kind::kNotNoted, row, Join(hit, kComma));
    }
  }
  // How the bad gods named above stand on the day.
  for (const Row& row : rows->second) {
    // A 诸事皆忌 is told by its own line above.
    if (row.field != "判" || row.activity == "诸事皆忌" || godsInPlay.count(std::string(row.items)) == 0) continue;
    WhyReason reason;
    reason.kind = WhyReason::Kind::kWeighed;
    reason.activity = std::string(row.activity);
    reason.gods = {std::string(row.items)};
    reason.clauses = ClauseTexts(row.clauses);
    answer.reasons.push_back(std::move(reason));
  }
  return true;
}

bool ExplainDay(MSearchDay& day, std::string_view name, WhyAnswer& answer) {
  const bool known = ExplainActivity(day.DayTableKey(), day.DayEntry(), name, answer);
  answer.badGods = day.BadStars();
  return known;
}

std::string WhyText(const WhyAnswer& a, const std::string& heading) {
  std::string t = heading + "\n";
  t += "值日吉星：" + GodList(a.goodGods) + "\n";
  t += "值日凶星：" + GodList(a.badGods) + "\n\n";
  if (a.rating == nullptr) return t + "“" + a.name + "”不是择日事项的名称。\n";
  const ActivityRating& r = *a.rating;
  if (r.kind == RatingKind::kUnrated) return t + UnratedMessage(r) + "\n";
  if (r.kind == RatingKind::kEquivalent) {
    t += "“" + r.name + "”按“" + r.ratedAs + "”论：" + r.basis + "。\n";
  } else if (r.suitsAs == "*") {
    t += "“" + r.name + "”在日表中从不注宜；书说除所忌之外无日不宜（" + r.basis + "）。\n";
  } else if (!r.suitsAs.empty()) {
    t += "“" + r.name + "”在日表中从不注宜，宜日从“" + r.suitsAs + "”（" + r.basis + "）。\n";
  }
  switch (a.verdict) {
    case Verdict::kSuits: t += "今日宜" + r.name + "。\n"; break;
    case Verdict::kAvoids: t += "今日忌" + r.name + "。\n"; break;
    default: t += "今日" + r.name + "不宜也不忌：不注宜，也不注忌。\n"; break;
  }
  for (const WhyReason& w : a.reasons) {
    const std::string gods = Join(w.gods, "、");
    const std::string why = w.clauses.empty() ? std::string() : "\n    依据：" + Join(w.clauses, "；");
    switch (w.kind) {
      case WhyReason::Kind::kSuits: t += "· 宜：" + gods + "宜" + w.activity + "。" + why + "\n"; break;
      case WhyReason::Kind::kAvoids: t += "· 忌：" + gods + "忌" + w.activity + "。" + why + "\n"; break;
      case WhyReason::Kind::kEverything: t += "· 忌：值" + gods + "，诸事皆忌。" + why + "\n"; break;
      case WhyReason::Kind::kNotNoted:
        t += "· 不注宜：吉神虽宜" + w.activity + "，" + (gods.empty() ? std::string("按铺注条例") : "因" + gods) +
             "不注宜。" + why + "\n";
        break;
      case WhyReason::Kind::kWeighed: t += "· 轻重：" + gods + "今日" + w.activity + "。" + why + "\n"; break;
    }
  }
  if (a.reasons.empty() && a.verdict == Verdict::kNeither) t += "今日没有吉神宜它，也没有凶神忌它。\n";
  return t;
}

std::string DayHeading(const MSearchDay& d) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", d.solarDate.hour, d.solarDate.minute);
  const std::string month = almanac::PillarName(d.monthPillar);
  std::string t = std::to_string(d.solarDate.year) + "年" + std::to_string(d.solarDate.month) + "月" +
                  std::to_string(d.solarDate.day) + "日 " + clock + "，农历" +
                  calendar::LunarMonthName(d.lunarDate.month, d.leapMonth != 0) +
                  calendar::LunarDayName(d.lunarDate.day) + "，" + almanac::PillarName(d.dayPillar) + "日，节气" +
                  month.substr(month.size() - 3) + "月（" + month + "）";
  if (d.solarDate.hour == 23) t += "；23时已入次日，日柱和农历日都按次日算";
  return t;
}

}  // namespace kesu::search
