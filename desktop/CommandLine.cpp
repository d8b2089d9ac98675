/*
 * Turns the program's arguments into a CommandLine and words the errors for displays Qt cannot
 * reach. ReadCommandLine builds the options with descriptions in the player's language and parses.
 * Then it checks in a fixed order, with --lang first because the help must know its language, then
 * help, version, stray arguments, scale and record, and returns at the first step that settles the
 * outcome. A bad call gets exit status 2 and an error naming the program. MissingDisplay and
 * UnreachableDisplay only choose which line to print from the display variables.
 */
#include "desktop/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include "desktop/Texts.h"

namespace {

// "ru|en": the codes --lang takes.
QString Codes() {
  // The list comes from AllLanguages, so it names every language the catalogue has.
  QStringList codes;
  for (const Language each : AllLanguages()) codes.append(FromView(LanguageCode(each)));
  return codes.join(u'|');
}

// The options, their descriptions in `language`; the names stay as they are.
struct Options {
  // Every description starts empty; the constructor fills it in the chosen language.
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QString()};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, QString()};
  QCommandLineOption scale{QStringLiteral("scale"), QString(), QStringLiteral("N")};
  QCommandLineOption record{QStringLiteral("record"), QString(), QStringLiteral("FILE")};
  QCommandLineOption fresh{QStringLiteral("new"), QString()};
  QCommandLineOption lang{QStringLiteral("lang"), QString(), QStringLiteral("CODE")};

  // The options are added to the parser only after every description is set, because the parser
  // keeps them as they are at that call.
  explicit Options(QCommandLineParser& parser, Language language) {
    parser.setApplicationDescription(
        Tr(language,
           "Гавчик: пиксельная собака, которую пять минут надо кормить, укладывать спать и "
           "веселить."));
    help.setDescription(Tr(language, "Показать эту справку и выйти."));
    version.setDescription(Tr(language, "Показать версию и выйти."));
    scale.setDescription(
        Tr(language, "Показывать каждый пиксель игры квадратом N x N, N — целое число от 1 до %1.")
            .arg(kLargestScale));
    record.setDescription(
        Tr(language,
           "Записать игру в FILE сценарием для gavchik-replay и напечатать состояние игры, "
           "когда программа закончится."));
    fresh.setDescription(
        Tr(language, "Начать новую игру, не спрашивая, продолжить ли сохранённую."));
    lang.setDescription(
        Tr(language, "Язык окна: %1; запоминается до следующего выбора.").arg(Codes()));
    parser.addOptions({help, version, scale, record, fresh, lang});
  }
};

std::optional<Language> LanguageOf(const QString& code) {
  // The UTF-8 bytes stay alive in `bytes` while the view onto them is read.
  const QByteArray bytes = code.toUtf8();
  return LanguageFromCode(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments, Language shown) {
  // Messages name the program by its file name, or "gavchik" when there are no arguments.
  const QString program =
      arguments.isEmpty() ? QStringLiteral("gavchik") : QFileInfo(arguments.first()).fileName();
  QCommandLineParser parser;
  const Options options(parser, shown);
  const QCommandLineOption& help = options.help;
  const QCommandLineOption& version = options.version;
  const QCommandLineOption& scale = options.scale;
  const QCommandLineOption& record = options.record;
  const QCommandLineOption& fresh = options.fresh;
  const QCommandLineOption& lang = options.lang;

  CommandLine line;
  // bad sets the status and the message and returns a copy of line, so each caller returns it at
  // once.
  const auto bad = [&](const QString& what) {
    line.exitStatus = 2;
    line.error = QStringLiteral("%1: %2\nTry '%1 --help' for more.\n").arg(program, what);
    return line;
  };
  // An unknown option or a missing value fails here, before anything else is looked at.
  if (!parser.parse(arguments)) return bad(parser.errorText());
  if (parser.isSet(lang)) {
    line.language = LanguageOf(parser.value(lang));
    if (!line.language) {
      line.exitStatus = 2;
      // A bad code gets its own wording, which lists the codes that are allowed.
      line.error = QStringLiteral("%1: --lang takes %2, not '%3'\n")
                       .arg(program, Codes(), parser.value(lang));
      return line;
    }
  }
  if (parser.isSet(help)) {
    // The first parser's descriptions are in `shown`; a second one built in the asked-for language
    // and given the same arguments yields the translated help.
    if (line.language && *line.language != shown) {
      // The help in the language asked for on the same line.
      QCommandLineParser again;
      const Options translated(again, *line.language);
      if (!again.parse(arguments)) return bad(again.errorText());
      line.out = again.helpText();
    } else {
      line.out = parser.helpText();
    }
    return line;
  }
  if (parser.isSet(version)) {
    // The version is whatever QCoreApplication holds as the application version.
    line.out = QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion());
    return line;
  }
  if (!parser.positionalArguments().isEmpty())
    return bad(
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
  if (parser.isSet(scale)) {
    const QString n = parser.value(scale);
    static const QRegularExpression whole(QStringLiteral("^[1-9][0-9]*$"));
    // Only digits without a leading zero and at most two characters get through, so "08", "+3" or
    // a huge number become 0 and are refused without toInt overflowing; "12" passes the pattern
    // but then fails the range check against 8.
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
    // "--record=" with an empty value is refused.
    if (line.record.isEmpty()) return bad(QStringLiteral("--record needs a file name"));
  }
  // The game runs only when every check above has passed.
  line.run = true;
  return line;
}

QString MissingDisplay(const QString& display, const QString& waylandDisplay,
                       const QString& platform) {
  // Any one of the three being set gives Qt somewhere to try.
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
  // Wayland is assumed when the platform names it, or when no platform and no DISPLAY are set but
  // WAYLAND_DISPLAY is: "", "", "wayland-1" gives the message about wayland-1.
  const bool wayland = platform.startsWith(QStringLiteral("wayland")) ||
                       (platform.isEmpty() && display.isEmpty() && !waylandDisplay.isEmpty());
  if (wayland)
    return QStringLiteral(
               "gavchik: cannot open the Wayland display %1 (WAYLAND_DISPLAY): no "
               "compositor answers there")
        .arg(waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay);
  // No platform at all (with DISPLAY set) or an xcb platform gets the X message.
  if (platform.isEmpty() || platform.startsWith(QStringLiteral("xcb")))
    return display.isEmpty()
               ? QStringLiteral("gavchik: cannot open the X display: DISPLAY is not set")
               : QStringLiteral(
                     "gavchik: cannot open the display %1 (DISPLAY): no X server "
                     "answers there")
                     .arg(display);
  // Any other platform name is reported as unknown or unable to start.
  return QStringLiteral(
             "gavchik: cannot show the window: the Qt platform \"%1\" "
             "(QT_QPA_PLATFORM) is unknown or cannot start here")
      .arg(platform);
}
