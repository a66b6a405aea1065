// Speed of day suitability: one DescribeDay, and one whole year search over a
// 385-day lunar year (2006) with no text box or progress bar. Every entry of the
// day table holds a full-length text (entry 3000's), as the program's table will.
#include <benchmark/benchmark.h>

#include <string>

#include "almanac/strings.h"
#include "search/searchday.h"

namespace {

using kesu::DateTimeRec;
using kesu::search::DayRequest;
using kesu::search::MSearchDay;
using kesu::search::SearchRequest;

const kesu::almanac::AlmanacStrings& FullTable() {
  static const kesu::almanac::AlmanacStrings table = [] {
    const std::string entry = kesu::almanac::AlmanacStrings::Builtin().Get(3000);
    std::string text;
    for (int k = 3000; k < 3720; ++k) text += std::to_string(k) + "\t" + entry + "\n";
    return kesu::almanac::AlmanacStrings::FromText(text);
  }();
  return table;
}

void BM_DescribeDay(benchmark::State& state) {
  MSearchDay s;
  s.SetStrings(&FullTable());
  DayRequest r;
  r.year = 2025;
  r.month = 3;
  r.hour = 10;
  r.minute = 30;
  std::string good, bad;
  int day = 1;
  for (auto _ : state) {
    r.day = static_cast<int16_t>(day);
    benchmark::DoNotOptimize(s.DescribeDay(r, good, bad));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_DescribeDay)->Unit(benchmark::kMicrosecond);

void BM_SearchYear(benchmark::State& state) {
  MSearchDay s;
  s.SetStrings(&FullTable());
  s.SetClock([] { return DateTimeRec{2025, 6, 1, 10, 0}; });
  SearchRequest r;
  r.year = 2006;  // 2006-01-29 .. 2007-02-17: 385 days
  r.person = 30;
  r.activities = "嫁娶 出行 安葬 交易 动土 沐浴 祭祀 结婚 剃头 求医 ";  // ten rated names
  for (auto _ : state) benchmark::DoNotOptimize(s.SearchYear(r, true));
}
BENCHMARK(BM_SearchYear)->Unit(benchmark::kMillisecond);

}  // namespace
