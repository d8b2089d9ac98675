#include "desktop/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

CommandLine ReadCommandLine(const QStringList& arguments) {
  const QString program =
      arguments.isEmpty() ? QStringLiteral("gavchik") : QFileInfo(arguments.first()).fileName();
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Гавчик: a pixel-art dog to keep fed, rested and cheerful for five minutes."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and end."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and end."));
  const QCommandLineOption scale(
      QStringLiteral("scale"),
      QStringLiteral("Show every pixel of the game as an N x N square, N a whole number "
                     "from 1 to %1.")
          .arg(kLargestScale),
      QStringLiteral("N"));
  const QCommandLineOption record(
      QStringLiteral("record"),
      QStringLiteral("Write the game as a script for gavchik-replay to FILE, and print the "
                     "game's state as the program ends."),
      QStringLiteral("FILE"));
  const QCommandLineOption fresh(
      QStringLiteral("new"),
      QStringLiteral("Start a new game without asking to continue the one kept from last time."));
  parser.addOptions({help, version, scale, record, fresh});

  CommandLine line;
  const auto bad = [&](const QString& what) {
    line.exitStatus = 2;
    line.error = QStringLiteral("%1: %2\nTry '%1 --help' for more.\n").arg(program, what);
    return line;
  };
  if (!parser.parse(arguments)) return bad(parser.errorText());
  if (parser.isSet(help)) {
    line.out = parser.helpText();
    return line;
  }
  if (parser.isSet(version)) {
    line.out = QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion());
    return line;
  }
  if (!parser.positionalArguments().isEmpty())
    return bad(
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
  if (parser.isSet(scale)) {
    const QString n = parser.value(scale);
    static const QRegularExpression whole(QStringLiteral("^[1-9][0-9]*$"));
    const int value = whole.match(n).hasMatch() && n.size() < 3 ? n.toInt() : 0;
    if (value < 1 || value > kLargestScale)
      return bad(QStringLiteral("--scale takes a whole number from 1 to %1, not '%2'")
                     .arg(kLargestScale)
                     .arg(n));
    line.scale = value;
  }
  line.fresh = parser.isSet(fresh);
  if (parser.isSet(record)) {
    line.record = parser.value(record);
    if (line.record.isEmpty()) return bad(QStringLiteral("--record needs a file name"));
  }
  line.run = true;
  return line;
}

QString MissingDisplay(const QString& display, const QString& waylandDisplay,
                       const QString& platform) {
  if (!display.isEmpty() || !waylandDisplay.isEmpty() || !platform.isEmpty()) return {};
  return QStringLiteral(
      "gavchik: no display to show the window on: neither DISPLAY (X11) nor WAYLAND_DISPLAY "
      "is set; start it from a desktop session, or choose a Qt platform with "
      "QT_QPA_PLATFORM");
}

QString UnreachableDisplay(const QString& display, const QString& waylandDisplay,
                           const QString& platform) {
  // Qt tries the platforms of a list in turn; it failed on every one.
  if (platform.contains(u';'))
    return QStringLiteral(
               "gavchik: cannot open a display on any of the Qt platforms \"%1\" "
               "(QT_QPA_PLATFORM)")
        .arg(platform);
  const bool wayland = platform.startsWith(QStringLiteral("wayland")) ||
                       (platform.isEmpty() && display.isEmpty() && !waylandDisplay.isEmpty());
  if (wayland)
    return QStringLiteral(
               "gavchik: cannot open the Wayland display %1 (WAYLAND_DISPLAY): no "
               "compositor answers there")
        .arg(waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay);
  if (platform.isEmpty() || platform.startsWith(QStringLiteral("xcb")))
    return display.isEmpty()
               ? QStringLiteral("gavchik: cannot open the X display: DISPLAY is not set")
               : QStringLiteral(
                     "gavchik: cannot open the display %1 (DISPLAY): no X server "
                     "answers there")
                     .arg(display);
  return QStringLiteral(
             "gavchik: cannot show the window: the Qt platform \"%1\" "
             "(QT_QPA_PLATFORM) is unknown or cannot start here")
      .arg(platform);
}
