// Reading the places list and finding a place in it, on a list ten times the
// shipped one (32,290 places in 34 provinces): both must stay linear.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "almanac/places.h"

namespace {

using kesu::almanac::Places;

// The shipped list, each province's places repeated ten times under new names.
const std::string& TenfoldList() {
  static const std::string text = [] {
    std::ifstream in(KESU_SOURCE_DIR "/dat/dili.ini", std::ios::binary);
    std::string line, out;
    std::string body;
    auto flush = [&] {
      for (int copy = 0; copy < 10; ++copy) {
        std::istringstream lines(body);
        std::string entry;
        while (std::getline(lines, entry)) {
          const std::size_t eq = entry.find('=');
          out +=
              (copy == 0 ? entry.substr(0, eq) : entry.substr(0, eq) + std::to_string(copy)) + entry.substr(eq) + "\n";
        }
      }
      body.clear();
    };
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      if (line.front() == '[') {
        flush();
        out += line + "\n";
      } else {
        body += line + "\n";
      }
    }
    flush();
    return out;
  }();
  return text;
}

void BM_ReadTenfoldPlaces(benchmark::State& state) {
  const std::string& text = TenfoldList();
  for (auto _ : state) benchmark::DoNotOptimize(Places::FromBytes(text).All().size());
}
BENCHMARK(BM_ReadTenfoldPlaces)->Unit(benchmark::kMillisecond);

// One province of n places: the time grows with n, not n squared.
void BM_ReadOneProvince(benchmark::State& state) {
  std::string text = "[福建省]\n";
  for (int64_t i = 0; i < state.range(0); ++i) text += "地" + std::to_string(i) + "=119:18*26:5\n";
  for (auto _ : state) benchmark::DoNotOptimize(Places::FromBytes(text).All().size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadOneProvince)->RangeMultiplier(4)->Range(5000, 320000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_FindPlaceByName(benchmark::State& state) {
  const Places places = Places::FromBytes(TenfoldList());
  for (auto _ : state) benchmark::DoNotOptimize(places.Find("澳门9"));  // near the end of the list
}
BENCHMARK(BM_FindPlaceByName)->Unit(benchmark::kMicrosecond);

void BM_SearchPlaceInAllProvinces(benchmark::State& state) {
  const Places places = Places::FromBytes(TenfoldList());
  for (auto _ : state) benchmark::DoNotOptimize(places.Find("不存在"));  // a search of every name
}
BENCHMARK(BM_SearchPlaceInAllProvinces)->Unit(benchmark::kMicrosecond);

}  // namespace
