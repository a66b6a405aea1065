// The window program's own costs, offscreen: from constructing the program and its
// main window to the first day page drawn, and one recomputation of the day page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "ui/app.h"
#include "../tests/ui/largest_skin.h"
#include "ui/fonts.h"
#include "ui/skins.h"
#include "ui/untdaypage.h"
#include "ui/untmain.h"
#include "ui/untmonthpage.h"

namespace {

using kesu::DateTimeRec;
using kesu::ui::LocalNow;
using kesu::ui::Program;
using kesu::ui::TFrmMain;

LocalNow FixedNow() {
  LocalNow now;
  now.moment = DateTimeRec{2025, 1, 29, 10, 30};
  now.second = 0;
  return now;
}

// The program as it starts: its state, and the main window shown with its first day.
struct Started {
  Program program;
  std::unique_ptr<TFrmMain> window;
  Started() {
    program.uiFont = std::make_unique<kesu::ui::MUiFont>();
    window = std::make_unique<TFrmMain>(program, FixedNow);
    window->show();
    window->StartUp();
    QApplication::processEvents();
  }
};

// Everything the program does from its first line to a drawn day page, less
// starting the process and Qt itself (bench/gui_start_wall.sh times those too).
void BM_StartToFirstDayDrawn(benchmark::State& state) {
  for (auto _ : state) {
    Started started;
    const QPixmap picture = started.window->grab();
    benchmark::DoNotOptimize(picture.cacheKey());
  }
}
BENCHMARK(BM_StartToFirstDayDrawn)->Unit(benchmark::kMillisecond);

// The same start under the largest skin the program accepts (the bounds of
// platform/skinsheet.h): what any skin can cost the start at most.
void BM_StartWithTheLargestSkin(benchmark::State& state) {
  QTemporaryDir dir;
  QFile sheet(dir.filePath(QStringLiteral("largest.skn")));
  sheet.open(QIODevice::WriteOnly);
  sheet.write(kesu::test::LargestAcceptedSkin(dir.path()).toUtf8());
  sheet.close();
  QString why;
  if (!kesu::ui::ApplySkin(QStringLiteral("largest"), dir.path(), &why)) {
    state.SkipWithError(why.toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    Started started;
    const QPixmap picture = started.window->grab();
    benchmark::DoNotOptimize(picture.cacheKey());
  }
  kesu::ui::ClearSkin();
}
BENCHMARK(BM_StartWithTheLargestSkin)->Unit(benchmark::kMillisecond);

// One recomputation of the day page (what every changed input costs), a new day each
// time: ShowMoment sets the date inputs and runs ComputeDay once.
void BM_ComputeDay(benchmark::State& state) {
  Started started;
  int day = 0;
  for (auto _ : state) {
    started.window->ShowMoment(
        DateTimeRec{2025, static_cast<int16_t>(1 + day / 28 % 12), static_cast<int16_t>(1 + day % 28), 10, 30});
    ++day;
  }
}
BENCHMARK(BM_ComputeDay)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir dir;
  qputenv("KESU_DATA_DIR", dir.path().toLocal8Bit());
  QFile::copy(KESU_SOURCE_DIR "/dat/dili.ini", dir.filePath("dili.ini"));
  QApplication app(argc, argv);
  kesu::ui::InstallFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
