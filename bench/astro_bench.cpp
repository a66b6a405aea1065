// Speed of the term and new-moon solvers and of the day the calendar gives them.
#include <benchmark/benchmark.h>

#include "astro/constants.h"
#include "astro/terms.h"
#include "calendar/yidateex.h"

namespace {

using kesu::astro::EventKind;

void BM_SunLongitudeTime(benchmark::State& state) {
  double w = kesu::astro::PI2 * 26;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kesu::astro::SunLongitudeTime(w));
    w += 0.2617993875;
  }
}
BENCHMARK(BM_SunLongitudeTime);

void BM_NewMoonTime(benchmark::State& state) {
  double w = kesu::astro::PI2 * 300;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kesu::astro::NewMoonTime(w));
    w += kesu::astro::PI2;
  }
}
BENCHMARK(BM_NewMoonTime);

// Common path: the fast solution lies far from midnight. 9486 is the winter
// solstice of 2025 (23:03, near midnight); 9160 the new moon of 2025-01-29 (20:36).
void BM_TermDay_Common(benchmark::State& state) {
  kesu::MYiDateEx cal;
  for (auto _ : state) benchmark::DoNotOptimize(cal.TermOrNewMoonDay(9140, EventKind::kTerm));
}
BENCHMARK(BM_TermDay_Common);

void BM_TermDay_NearMidnight(benchmark::State& state) {
  kesu::MYiDateEx cal;
  for (auto _ : state) benchmark::DoNotOptimize(cal.TermOrNewMoonDay(9486, EventKind::kTerm));
}
BENCHMARK(BM_TermDay_NearMidnight);

void BM_NewMoonDay_Common(benchmark::State& state) {
  kesu::MYiDateEx cal;
  for (auto _ : state) benchmark::DoNotOptimize(cal.TermOrNewMoonDay(9160, EventKind::kNewMoon));
}
BENCHMARK(BM_NewMoonDay_Common);

void BM_NewMoonDay_NearMidnight(benchmark::State& state) {
  kesu::MYiDateEx cal;
  // The new moon of 2000-01-07 02:15 civil lies within 30 minutes... of 02:15? no:
  // use a lunation whose fast result falls within 30 minutes of midnight.
  const double d = static_cast<double>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(cal.TermOrNewMoonDay(d, EventKind::kNewMoon));
}
BENCHMARK(BM_NewMoonDay_NearMidnight)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
