// Gavchik: the game's one window on the desktop.
#include <QApplication>

#include "app/qt/AppTitle.h"
#include "app/qt/Shell.h"

int main(int argc, char* argv[]) {
  // The game takes no command line, and Qt gets none either.
  char fallbackName[] = "gavchik";
  char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  // The scene repaints little and often: a walking step is 18 x 17 pixels. Through X's
  // shared memory Qt waits for the server after every repaint, a round trip that costs
  // the idle game more than all its ticks; over the connection the pixels cost next to
  // nothing. Whoever sets the variable has the last word.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication app(qtArgc, qtArgv);
  // The window's own close ends the program, whatever other window is still shown.
  QApplication::setQuitOnLastWindowClosed(false);
  const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
  QCoreApplication::setApplicationName(title);
  // Lets a Wayland desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName("io.github.gavchik.Gavchik");

  Shell shell(title);
  shell.Show();
  return QApplication::exec();
}
