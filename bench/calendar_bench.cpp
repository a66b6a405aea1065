// Speed of the lunar calendar: conversions, the terms of a year, rise and set.
#include <benchmark/benchmark.h>

#include <string>

#include "astro/calsunmoon.h"
#include "calendar/yidateex.h"

namespace {

using kesu::DateTimeRec;

// Cold: every conversion builds its lunar year from the series (no cache).
void BM_SolarToLunar_Cold(benchmark::State& state) {
  kesu::MYiDateEx cal;
  cal.SetUseYearCache(false);
  DateTimeRec day{2025, 3, 1, 12, 0}, l;
  for (auto _ : state) benchmark::DoNotOptimize(cal.SolarToLunar(day, l));
}
BENCHMARK(BM_SolarToLunar_Cold);

// Warm: the day walks forward through cached years, as a month picture does.
void BM_SolarToLunar_Warm(benchmark::State& state) {
  kesu::MYiDateEx cal;
  DateTimeRec day{2025, 1, 1, 12, 0}, l;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cal.SolarToLunar(day, l));
    cal.NextDay(day);
    if (++n == 3650) {
      day = DateTimeRec{2025, 1, 1, 12, 0};
      n = 0;
    }
  }
}
BENCHMARK(BM_SolarToLunar_Warm);

void BM_LunarToSolar(benchmark::State& state) {
  kesu::MYiDateEx cal;
  DateTimeRec lunar{2025, 12, 29, 0, 0}, solar;
  std::string message;
  for (auto _ : state) benchmark::DoNotOptimize(cal.LunarToSolar(lunar, solar, false, message));
}
BENCHMARK(BM_LunarToSolar);

// The longest walk: a lunar date that does not exist tries 181 days.
void BM_LunarToSolar_Missing(benchmark::State& state) {
  kesu::MYiDateEx cal;
  DateTimeRec lunar{2025, 7, 1, 0, 0}, solar;
  std::string message;
  for (auto _ : state) benchmark::DoNotOptimize(cal.LunarToSolar(lunar, solar, true, message));
}
BENCHMARK(BM_LunarToSolar_Missing);

void BM_YearTerms(benchmark::State& state) {
  kesu::MYiDateEx cal;
  for (auto _ : state) benchmark::DoNotOptimize(cal.YearTerms(2025));
}
BENCHMARK(BM_YearTerms);

void BM_CalSunMoon(benchmark::State& state) {
  kesu::astro::MCalSunMoon c;
  DateTimeRec day{2025, 6, 21, 0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(c.Compute(day, 116.4f, 39.9f));
}
BENCHMARK(BM_CalSunMoon);

}  // namespace
