// Speed of the term and new-moon solvers and of the day the calendar gives them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/terms.h"
#include "astro/timescale.h"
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

// Delta T is a table of 652 pieces searched by halves; rise, set and every
// civil instant ask for it.
void BM_DeltaTSeconds(benchmark::State& state) {
  double y = 1000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kesu::astro::DeltaTSeconds(y));
    y += 0.37;
    if (y > 2600) y = 1000;
  }
}
BENCHMARK(BM_DeltaTSeconds);

// Common path: the fast solution lies far from midnight (9140 is the day of
// 大寒 2025, 04:00; 9160 the new moon of 2025-01-29, 20:36). Near midnight the
// full series decide the day.

// A day count of a term or new moon whose instant lies within `window` seconds
// of civil midnight.
double NearMidnight(double (*high)(double), double step, int from, double window) {
  for (int k = from; k < from + 400; ++k) {
    const double c = high(k * step);
    const double s = (c + 0.5 - std::floor(c + 0.5)) * 86400;
    if (s < window || s > 86400 - window) return c;
  }
  return 0;
}
void BM_TermDay_Common(benchmark::State& state) {
  kesu::MYiDateEx cal;
  for (auto _ : state) benchmark::DoNotOptimize(cal.TermOrNewMoonDay(9140, EventKind::kTerm));
}
BENCHMARK(BM_TermDay_Common);

void BM_TermDay_NearMidnight(benchmark::State& state) {
  kesu::MYiDateEx cal;
  const double d = NearMidnight(kesu::astro::TermHigh, kesu::astro::PI / 12, 600, 1200);
  for (auto _ : state) benchmark::DoNotOptimize(cal.TermOrNewMoonDay(d, EventKind::kTerm));
}
BENCHMARK(BM_TermDay_NearMidnight);

void BM_NewMoonDay_Common(benchmark::State& state) {
  kesu::MYiDateEx cal;
  for (auto _ : state) benchmark::DoNotOptimize(cal.TermOrNewMoonDay(9160, EventKind::kNewMoon));
}
BENCHMARK(BM_NewMoonDay_Common);

void BM_NewMoonDay_NearMidnight(benchmark::State& state) {
  kesu::MYiDateEx cal;
  const double d = NearMidnight(kesu::astro::NewMoonHigh, kesu::astro::PI2, 290, 1800);
  for (auto _ : state) benchmark::DoNotOptimize(cal.TermOrNewMoonDay(d, EventKind::kNewMoon));
}
BENCHMARK(BM_NewMoonDay_NearMidnight);

}  // namespace

BENCHMARK_MAIN();
