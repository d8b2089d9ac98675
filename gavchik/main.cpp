// Gavchik: the game's one window on the desktop.
#include <QApplication>
#include <QByteArray>
#include <QMessageLogContext>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "desktop/AppTitle.h"
#include "desktop/CommandLine.h"
#include "desktop/LanguageChoice.h"
#include "desktop/QuitSignals.h"
#include "desktop/Shell.h"

#ifndef GAVCHIK_APP_ID
#error "GAVCHIK_APP_ID names the desktop entry; the build defines it"
#endif
#ifndef GAVCHIK_VERSION
#error "GAVCHIK_VERSION is the project's version; the build defines it"
#endif

namespace {

void Print(std::FILE* to, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
  std::fflush(to);
}

CommandLine Read(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  // The parser names the program in its help from the application.
  const QCoreApplication reading(argc, argv);
  // The help reads in the language the player chose last.
  return ReadCommandLine(arguments, RememberedLanguage());
}

// While Qt starts on the display, its fatal message (no platform could start: a display
// no server answers on, an unknown platform) ends the program with one line of ours and
// status 1, not with Qt's abort; what else Qt says meanwhile waits until it has started.
QString unreachableDisplay;
QStringList heldBack;

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    Print(stderr, unreachableDisplay + '\n');
    std::_Exit(1);
  }
  heldBack.append(qFormatLogMessage(type, context, text));
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationVersion(QStringLiteral(GAVCHIK_VERSION));
  const CommandLine line = Read(argc, argv);
  if (!line.run) {
    if (!line.out.isEmpty()) Print(stdout, line.out);
    if (!line.error.isEmpty()) Print(stderr, line.error);
    return line.exitStatus;
  }
  const QString missing =
      MissingDisplay(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                     qEnvironmentVariable("QT_QPA_PLATFORM"));
  if (!missing.isEmpty()) {
    Print(stderr, missing + '\n');
    return 1;
  }

  // Qt gets no command line of the player's: only the program's name.
  char fallbackName[] = "gavchik";
  char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  // The scene repaints little and often: a walking step is 18 x 17 pixels. Through X's
  // shared memory Qt waits for the server after every repaint, a round trip that costs
  // the idle game more than all its ticks; over the connection the pixels cost next to
  // nothing. Whoever sets the variable has the last word.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // A whole factor keeps every game pixel a square of whole screen pixels.
  if (line.scale > 0) qputenv("QT_SCALE_FACTOR", QByteArray::number(line.scale));
  unreachableDisplay =
      UnreachableDisplay(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                         qEnvironmentVariable("QT_QPA_PLATFORM"));
  const QtMessageHandler previousHandler = qInstallMessageHandler(&HoldWhileStarting);
  QApplication app(qtArgc, qtArgv);
  qInstallMessageHandler(previousHandler);
  for (const QString& message : std::exchange(heldBack, {})) Print(stderr, message + '\n');
  // The window's own close ends the program, whatever other window is still shown.
  QApplication::setQuitOnLastWindowClosed(false);
  const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
  QCoreApplication::setApplicationName(title);
  // Lets a Wayland desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(GAVCHIK_APP_ID));

  try {
    Shell shell(title);
    if (line.language) shell.SetLanguage(*line.language);
    if (!line.record.isEmpty()) {
      QString error;
      if (!shell.Record().Open(line.record, error)) {
        Print(stderr, QStringLiteral("gavchik: %1\n").arg(error));
        return 2;
      }
    }
    // The game in progress is kept in the player's data folder, to be continued.
    shell.KeepGameIn(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/gavchik/game.txt"),
                     line.fresh);
    const QuitSignals quitSignals([&shell](const QString& name) {
      shell.Input().Quit("the program was ended by " + name.toStdString());
    });
    shell.Show();
    const int status = QApplication::exec();
    const bool recorded = shell.Record().Close();
    return status != 0 ? status : recorded ? 0 : 1;
  } catch (const std::exception& e) {
    Print(stderr, QStringLiteral("gavchik: %1\n").arg(QString::fromLocal8Bit(e.what())));
    return 1;
  }
}
