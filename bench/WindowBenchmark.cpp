// A figure of the real window, on Qt's off-screen platform unless another is set: from
// nothing to the window's first painted frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <memory>

#include "app/TForm1.h"
#include "app/qt/SceneWidget.h"
#include "app/qt/Shell.h"

namespace {

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

// The window built (the game's form with its decoded pictures, menu, icon), shown, and
// its scene painted once: what the player waits for after the program has loaded.
void WindowStartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    PaintWatch watch;
    auto shell = std::make_unique<Shell>(QStringLiteral("gavchik"));
    shell->Window().Scene().installEventFilter(&watch);
    shell->Show();
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    state.PauseTiming();  // taking the window down is not part of the figure
    shell.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(WindowStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
