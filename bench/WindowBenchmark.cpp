// Figures of the real window, on Qt's off-screen platform unless another is set: how
// long the program takes from its start to the window's first painted frame (once, as
// the player meets it: Qt loaded and set up, the window built and shown), and how long
// building and showing the window takes on its own once Qt is up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "desktop/SceneWidget.h"
#include "desktop/Shell.h"
#include "game/TForm1.h"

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

// Builds the window (the game's form with its decoded pictures, menu, icon), shows it
// and returns once its scene has been painted.
std::unique_ptr<Shell> ShowFirstFrame() {
  PaintWatch watch;
  auto shell = std::make_unique<Shell>(QStringLiteral("gavchik"));
  shell->Window().Scene().installEventFilter(&watch);
  shell->Show();
  while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  shell->Window().Scene().removeEventFilter(&watch);
  return shell;
}

void WindowStartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto shell = ShowFirstFrame();
    state.PauseTiming();  // taking the window down is not part of the figure
    shell.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(WindowStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Milliseconds since this process started, from /proc (10 ms steps), or -1.
double MillisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));  // the name may hold spaces
  std::string field;
  for (int i = 3; i < 22 && fields >> field;) ++i;  // field 22 is the start time
  double startTicks = 0, upSeconds = 0;
  if (!(fields >> startTicks) || !(uptime >> upSeconds)) return -1;
  return upSeconds * 1000.0 - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QElapsedTimer sinceMain;
  sinceMain.start();
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  {
    // The player's start: once per process, before anything is warm.
    auto first = ShowFirstFrame();
    std::printf(
        "cold start to the first frame: %lld ms from main, %.0f ms from the process start"
        " (10 ms steps)\n",
        static_cast<long long>(sinceMain.elapsed()), MillisecondsSinceProcessStart());
    std::fflush(stdout);
  }
  QCoreApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
