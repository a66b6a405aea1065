// Speed of the day report: one whole ShowDay on a recording page (with the
// settings read as the window reads them), the pure computation of the day
// without a page, and the parts.
#include <benchmark/benchmark.h>

#include "almanac/almanacday.h"
#include "almanac/kesus.h"
#include "platform/map_view.h"

namespace {

using kesu::DateTimeRec;
using kesu::almanac::CKesus;
using kesu::almanac::MomentRequest;

MomentRequest Request(int day) {
  MomentRequest r;
  r.moment = DateTimeRec{2025, 3, static_cast<int16_t>(day), 10, 30};
  r.longitude = 116.4f;
  r.latitude = 39.9f;
  r.placeName = "北京";
  return r;
}

void BM_ShowDay(benchmark::State& state) {
  kesu::platform::MapDayView view(640, 470);
  CKesus k(view);
  k.PreparePage(9);
  int day = 1;
  for (auto _ : state) {
    view.Canvas().ResetOps();
    k.ShowDay(Request(day), kesu::almanac::ReadDaySettings());
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_ShowDay)->Unit(benchmark::kMicrosecond);

// The day as a value, no page: a fresh engine each time, as kesu-cli day has.
void BM_ComputeAlmanacDay(benchmark::State& state) {
  const kesu::almanac::DaySettings settings;
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kesu::almanac::ComputeAlmanacDay(Request(day), settings));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_ComputeAlmanacDay)->Unit(benchmark::kMicrosecond);

// The parts, on a moment already set.
class Parts : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    k.request = Request(10);
    k.SetMoment();
    k.ComputePillars();
  }
  CKesus k;
};

BENCHMARK_F(Parts, SetMomentAndPillars)(benchmark::State& state) {
  for (auto _ : state) {
    k.SetMoment();
    k.ComputePillars();
  }
}
BENCHMARK_F(Parts, NineStars)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(k.NineStars(kesu::almanac::DayStarCount::Terms));
}
BENCHMARK_F(Parts, TermLineAndPhenology)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(k.TermLine());
    benchmark::DoNotOptimize(k.PhenologyText());
  }
}
BENCHMARK_F(Parts, SunMoonTimes)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(k.SunMoonTimesAt(kesu::ClockMode::Civil));
}
BENCHMARK_F(Parts, YearTexts)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(k.YearMonthSpirits());
    benchmark::DoNotOptimize(k.DogDays());
    benchmark::DoNotOptimize(k.NineNines());
    benchmark::DoNotOptimize(k.YearPillarChart());
    benchmark::DoNotOptimize(k.TaisuiPressure(k.dayPillar));
  }
}
BENCHMARK_F(Parts, HoursAndMeridianFlow)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(k.HourCells());
    benchmark::DoNotOptimize(k.MeridianFlow());
  }
}

}  // namespace
