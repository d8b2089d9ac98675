// The program's command line: what it runs with, what makes it stop at once, and how it
// says so; and the one line it gives where there is no display at all.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "desktop/CommandLine.h"

namespace {

// One call of ReadCommandLine and what it must give: whether to run, the exit status, the scale (0
// when none is given), the record path (empty when none is given) and a piece of what is printed.
struct LineCase {
  const char* name;
  QStringList arguments;  // after the program's own path
  bool run;
  int exitStatus;
  int scale;
  const char* record;
  const char* said;  // part of what is printed; on standard error for a bad call
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, readsWhatToRunOrWhyToStop) {
  const LineCase& c = GetParam();
  const CommandLine line =
      ReadCommandLine(QStringList{QStringLiteral("/usr/games/gavchik")} + c.arguments);
  EXPECT_EQ(line.run, c.run);
  EXPECT_EQ(line.exitStatus, c.exitStatus);
  EXPECT_EQ(line.scale, c.scale);
  EXPECT_EQ(line.record, QString::fromUtf8(c.record));
  // A call that ends with status 0 prints on out and a bad one on error, so said is looked for in
  // the stream that the status picks; an empty said matches any text.
  const QString said = c.exitStatus == 0 ? line.out : line.error;
  EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
  // A bad call prints only a message prefixed with the program's name, on error, and nothing on
  // out.
  if (!c.run && c.exitStatus != 0) {
    EXPECT_TRUE(line.error.startsWith(QStringLiteral("gavchik: "))) << line.error.toStdString();
    EXPECT_TRUE(line.out.isEmpty());
  }
}

// The scale must be a plain decimal from 1 to 8: zero, nine, a fraction, a sign, a leading zero
// and a number too large for an int are all refused with status 2, and the refused text is echoed
// back. An option without its value, an empty record path, an unknown language, Qt's own options
// such as -platform and any stray argument are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Calls, CommandLineTest,
    ::testing::Values(
        LineCase{"nothing", {}, true, 0, 0, "", ""},
        LineCase{"help", {"--help"}, false, 0, 0, "", "--scale <N>"},
        LineCase{"shortHelp", {"-h"}, false, 0, 0, "", "--record <FILE>"},
        LineCase{"version", {"--version"}, false, 0, 0, "", "gavchik "},
        LineCase{"scale", {"--scale", "3"}, true, 0, 3, "", ""},
        LineCase{"scaleWithEquals", {"--scale=8"}, true, 0, 8, "", ""},
        LineCase{"scaleOne", {"--scale", "1"}, true, 0, 1, "", ""},
        LineCase{"scaleZero", {"--scale", "0"}, false, 2, 0, "", "from 1 to 8, not '0'"},
        LineCase{"scaleNine", {"--scale", "9"}, false, 2, 0, "", "not '9'"},
        LineCase{"scaleFraction", {"--scale", "2.5"}, false, 2, 0, "", "not '2.5'"},
        LineCase{"scaleSigned", {"--scale", "+2"}, false, 2, 0, "", "not '+2'"},
        LineCase{"scaleLeadingZero", {"--scale", "02"}, false, 2, 0, "", "not '02'"},
        LineCase{"scaleHuge", {"--scale", "99999999999999999999"}, false, 2, 0, "", "not '9999"},
        LineCase{"scaleMissing", {"--scale"}, false, 2, 0, "", "--scale"},
        LineCase{"record", {"--record", "game.txt"}, true, 0, 0, "game.txt", ""},
        LineCase{
            "recordAndScale", {"--record", "a b.txt", "--scale", "2"}, true, 0, 2, "a b.txt", ""},
        LineCase{"recordEmpty", {"--record", ""}, false, 2, 0, "", "--record needs a file name"},
        LineCase{"lang", {"--lang", "en"}, true, 0, 0, "", ""},
        LineCase{"langUnknown", {"--lang", "xx"}, false, 2, 0, "", "--lang takes ru|en, not 'xx'"},
        LineCase{"langMissing", {"--lang"}, false, 2, 0, "", "--lang"},
        LineCase{"unknownOption", {"--fullscreen"}, false, 2, 0, "", "fullscreen"},
        LineCase{"qtsOwnOption", {"-platform", "offscreen"}, false, 2, 0, "", "Unknown option"},
        LineCase{"strayArgument", {"save.txt"}, false, 2, 0, "", "unexpected argument 'save.txt'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three settings MissingDisplay is given and whether a message is expected for them.
struct DisplayCase {
  const char* name;
  const char* display;
  const char* waylandDisplay;
  const char* platform;
  bool missing;
};

class MissingDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(MissingDisplayTest, onlyWithNoDisplayAndNoPlatformChosenIsThereNothingToShowOn) {
  const DisplayCase& c = GetParam();
  const QString said =
      MissingDisplay(QString::fromUtf8(c.display), QString::fromUtf8(c.waylandDisplay),
                     QString::fromUtf8(c.platform));
  // A non-empty message means there is nothing to show on; in these cases it is expected only when
  // all three settings are empty.
  EXPECT_EQ(!said.isEmpty(), c.missing);
  // The message must be a single line, without a line break.
  EXPECT_FALSE(said.contains(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Environments, MissingDisplayTest,
                         ::testing::Values(DisplayCase{"none", "", "", "", true},
                                           DisplayCase{"x11", ":0", "", "", false},
                                           DisplayCase{"wayland", "", "wayland-0", "", false},
                                           DisplayCase{"platformChosen", "", "", "offscreen",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program itself, started as a player would.
struct Outcome {
  int status;
  QString out;
  QString err;
};

// Starts the built program with env and gives it 10 seconds; one still running is killed and
// waited on so that its output can be read, and the test fails. A crash shows as an exit status
// other than NormalExit.
Outcome RunProgram(const QStringList& arguments, const QProcessEnvironment& env) {
  QProcess game;
  game.setProcessEnvironment(env);
  game.start(QStringLiteral(GAVCHIK_EXECUTABLE), arguments);
  EXPECT_TRUE(game.waitForStarted());
  if (!game.waitForFinished(10000)) {
    game.kill();
    game.waitForFinished();
    ADD_FAILURE() << "the program did not end";
  }
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  return {game.exitCode(), QString::fromUtf8(game.readAllStandardOutput()),
          QString::fromUtf8(game.readAllStandardError())};
}

// The current environment without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, so the program
// finds no display whatever the machine running the tests has.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  return env;
}

TEST(ProgramTest, withoutAnyDisplayItSaysSoInOneLineAndEndsWithStatusOne) {
  const Outcome run = RunProgram({}, WithoutDisplay());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.isEmpty());
  // Exactly one newline in error means exactly one line printed.
  EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.startsWith(QStringLiteral("gavchik: no display"))) << run.err.toStdString();
}

// Both end with status 0 in an environment that has no display.
TEST(ProgramTest, helpAndVersionNeedNoDisplay) {
  const Outcome help = RunProgram({QStringLiteral("--help")}, WithoutDisplay());
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("--scale <N>"))) << help.out.toStdString();
  const Outcome version = RunProgram({QStringLiteral("--version")}, WithoutDisplay());
  EXPECT_EQ(version.status, 0);
  // GAVCHIK_VERSION is a string literal joined to the text at compile time, so the version line
  // must match it exactly.
  EXPECT_EQ(version.out, QStringLiteral("gavchik " GAVCHIK_VERSION "\n"));
}

TEST(ProgramTest, anUnknownLanguageIsABadCallOfOneLine) {
  const Outcome run =
      RunProgram({QStringLiteral("--lang"), QStringLiteral("xx")}, WithoutDisplay());
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.isEmpty());
  // Even without a display the status is 2, not the 1 of a missing display: the bad language is
  // what gets reported.
  EXPECT_EQ(run.err, QStringLiteral("gavchik: --lang takes ru|en, not 'xx'\n"));
}

TEST(ProgramTest, theHelpReadsInTheLanguageAskedFor) {
  const Outcome help =
      RunProgram({QStringLiteral("--help"), QStringLiteral("--lang=en")}, WithoutDisplay());
  EXPECT_EQ(help.status, 0);
  // The language option comes after --help and still puts the help text in English.
  EXPECT_TRUE(help.out.contains(QStringLiteral("Show this help"))) << help.out.toStdString();
}

TEST(ProgramTest, aBadCallShowsNoWindowAndEndsWithStatusTwo) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform gives the program somewhere to show, so only the bad call can stop it.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Qt's own options are no business of the player's: Qt gets none of them.
  const Outcome run = RunProgram({QStringLiteral("-platform"), QStringLiteral("none")}, env);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.contains(QStringLiteral("--help"))) << run.err.toStdString();
}

// A record path that cannot be written to, and a piece of the system's reason expected in the
// message.
struct UnwritableCase {
  const char* name;
  const char* path;
  const char* said;
};

class UnwritableRecordTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableRecordTest, aRecordThatCannotBeWrittenStopsTheProgramBeforeItStarts) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const Outcome run =
      RunProgram({QStringLiteral("--record"), QString::fromUtf8(GetParam().path)}, env);
  EXPECT_EQ(run.status, 2);
  // One line of the program's own (Qt may have warned about its setting up before it).
  const QString said = run.err.section(QLatin1Char('\n'), -2, -2);
  EXPECT_EQ(run.err.count(QStringLiteral("gavchik:")), 1) << run.err.toStdString();
  EXPECT_TRUE(said.startsWith(QStringLiteral("gavchik: cannot"))) << run.err.toStdString();
  EXPECT_TRUE(said.contains(QString::fromUtf8(GetParam().path))) << run.err.toStdString();
  EXPECT_TRUE(said.contains(QString::fromUtf8(GetParam().said))) << run.err.toStdString();
}

// A folder that does not exist, a path that is a folder, and a device where every write fails for
// lack of space; each message must name the path and the system's reason.
INSTANTIATE_TEST_SUITE_P(
    Paths, UnwritableRecordTest,
    ::testing::Values(UnwritableCase{"noSuchFolder", "/nonexistent/folder/game.txt",
                                     "No such file"},
                      UnwritableCase{"aFolder", "/tmp", "Is a directory"},
                      UnwritableCase{"aFullDevice", "/dev/full", "No space left"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
