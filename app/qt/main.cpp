// Gavchik: the game's one window on the desktop.
#include <QApplication>

#include "app/qt/AppTitle.h"
#include "app/qt/Shell.h"

int main(int argc, char* argv[]) {
  // The game takes no command line, and Qt gets none either.
  char fallbackName[] = "gavchik";
  char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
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
