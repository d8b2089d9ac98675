#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "ReplaySupport.h"
#include "replay/Script.h"

namespace {

using Kind = ScriptEvent::Kind;

struct BadScript {
  std::string script;
  std::string message;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, badScriptGivesItsLineMessageExitTwoAndPrintsNothing) {
  const BadScript& c = GetParam();
  const ReplayRun run = Replay(c.script);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, c.message + "\n");
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(
        BadScript{"abc dump", R"(line 1: time "abc" is not a whole number of milliseconds)"},
        BadScript{"10.5 dump", R"(line 1: time "10.5" is not a whole number of milliseconds)"},
        BadScript{"+5 dump", R"(line 1: time "+5" is not a whole number of milliseconds)"},
        BadScript{"10ms dump", R"(line 1: time "10ms" is not a whole number of milliseconds)"},
        BadScript{"-5 dump", R"(line 1: time "-5" is not a whole number of milliseconds)"},
        BadScript{"-0 dump", R"(line 1: time "-0" is not a whole number of milliseconds)"},
        BadScript{"86400001 dump", "line 1: time 86400001 is out of range (0 to 86400000)"},
        BadScript{"99999999999999999999 dump",
                  R"(line 1: time "99999999999999999999" is out of range (0 to 86400000))"},
        BadScript{"# start\n\n20 dump\n10 dump",
                  "line 4: time 10 comes before the previous event's 20"},
        BadScript{"10", "line 1: an event is missing after the time"},
        BadScript{"  10  \t", "line 1: an event is missing after the time"},
        BadScript{"10 jump", R"(line 1: unknown event "jump")"},
        BadScript{"10 Dump", R"(line 1: unknown event "Dump")"},
        BadScript{"10 dump now", "line 1: dump takes no arguments"},
        BadScript{"10 dump # a note", "line 1: dump takes no arguments"},
        BadScript{"10 close 1", "line 1: close takes no arguments"},
        BadScript{"10 dismiss all", "line 1: dismiss takes no arguments"},
        BadScript{"10 press 5", "line 1: press needs exactly X Y"},
        BadScript{"10 click 1 2 3", "line 1: click needs exactly X Y"},
        BadScript{"10 release", "line 1: release needs exactly X Y"},
        BadScript{"10 move 1 y", R"(line 1: Y "y" is not an integer)"},
        BadScript{"10 release 0x10 5", R"(line 1: X "0x10" is not an integer)"},
        BadScript{"10 press 100001 0", "line 1: X 100001 is out of range (-100000 to 100000)"},
        BadScript{"10 press 0 -100001", "line 1: Y -100001 is out of range (-100000 to 100000)"},
        BadScript{"10 resize", "line 1: resize needs exactly W"},
        BadScript{"10 resize 200 100", "line 1: resize needs exactly W"},
        BadScript{"10 resize -1", R"(line 1: W "-1" is not a whole number)"},
        BadScript{"10 resize -0", R"(line 1: W "-0" is not a whole number)"},
        BadScript{"10 resize wide", R"(line 1: W "wide" is not a whole number)"},
        BadScript{"10 frame", "line 1: frame needs exactly FILE.png"},
        BadScript{"10 frame my shot.png", "line 1: frame needs exactly FILE.png"},
        BadScript{"10 frame shot.jpg", R"(line 1: the frame file "shot.jpg" does not end in .png)"},
        BadScript{"10 frame .png", R"(line 1: the frame file ".png" does not end in .png)"},
        // Bytes that would break the one-line message are shown as '?'.
        BadScript{"10 dismiss\x01", R"(line 1: unknown event "dismiss?")"},
        BadScript{"10 dump\r\r\n", R"(line 1: unknown event "dump?")"},
        BadScript{"10\tdump\n\xff\xfe dump",
                  R"(line 2: time "??" is not a whole number of milliseconds)"},
        BadScript{"10 " + std::string(40, 'a'),
                  R"(line 1: unknown event ")" + std::string(32, 'a') + R"(...")"},
        BadScript{std::string("10 dump\n\0", 9),
                  R"(line 2: time "?" is not a whole number of milliseconds)"}));

TEST(ScriptReader, readsEveryEventKindAndSkipsBlankAndCommentLines) {
  const auto events = ParseScript(
      "# a comment\n"
      "\n"
      "   \t \n"
      "0 press 10 -20\n"
      "  # an indented comment\n"
      "0\trelease   -1 144\r\n"
      "5 click 0 0\n"
      "5 move 100000 -100000\n"
      "6 dismiss\n"
      "7 resize 100000\n"
      "8 close\n"
      "9 dump\n"
      "86400000 frame out/run.1.png");
  ASSERT_EQ(events.size(), 9u);
  EXPECT_EQ(events[0].line, 4);
  EXPECT_EQ(events[0].kind, Kind::Press);
  EXPECT_EQ(events[0].x, 10);
  EXPECT_EQ(events[0].y, -20);
  EXPECT_EQ(events[1].line, 6);
  EXPECT_EQ(events[1].kind, Kind::Release);
  EXPECT_EQ(events[1].x, -1);
  EXPECT_EQ(events[1].y, 144);
  EXPECT_EQ(events[2].kind, Kind::Click);
  EXPECT_EQ(events[2].t, 5);
  EXPECT_EQ(events[3].kind, Kind::Move);
  EXPECT_EQ(events[3].x, 100000);
  EXPECT_EQ(events[3].y, -100000);
  EXPECT_EQ(events[4].kind, Kind::Dismiss);
  EXPECT_EQ(events[5].kind, Kind::Resize);
  EXPECT_EQ(events[5].x, 100000);
  EXPECT_EQ(events[6].kind, Kind::Close);
  EXPECT_EQ(events[7].kind, Kind::Dump);
  EXPECT_EQ(events[8].line, 13);
  EXPECT_EQ(events[8].kind, Kind::Frame);
  EXPECT_EQ(events[8].t, 86400000);
  EXPECT_EQ(events[8].file, "out/run.1.png");
}

// The soak test saves the scripts it plays in this form: a saved script must replay.
TEST(ScriptReader, everyEventWrittenAsALineReadsBackTheSame) {
  const std::string script =
      "0 press 10 -20\n0 release -1 144\n5 click 0 0\n5 move 100000 -100000\n"
      "6 dismiss\n7 resize 100000\n8 close\n9 dump\n86400000 frame out/run.1.png\n";
  std::string written;
  for (const ScriptEvent& ev : ParseScript(script)) written += FormatScriptLine(ev) + '\n';
  EXPECT_EQ(written, script);
}

TEST(ScriptReader, anEmptyScriptRunsNothingAndSucceeds) {
  const ReplayRun run = Replay("# nothing to do\n\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST(ScriptReader, aBadLineLateInTheScriptStopsEventsBeforeItFromRunning) {
  TempDir dir;
  const auto frame = dir.Path() / "early.png";
  const ReplayRun run =
      Replay("0 frame " + frame.string() + "\n0 dump\n100 click 1 2\n200 bogus\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "line 4: unknown event \"bogus\"\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(frame));
}

// The reader will face arbitrary bytes: it must either read a script or give one line.
TEST(ScriptReader, randomInputEitherReadsOrGivesOneLineMessage) {
  const std::vector<std::string> pieces = {"0",
                                           "1",
                                           "10",
                                           "-",
                                           "+",
                                           " ",
                                           "\t",
                                           "\n",
                                           "\r",
                                           "#",
                                           std::string(1, '\0'),
                                           "\xff",
                                           "press",
                                           "click",
                                           "release",
                                           "move",
                                           "dismiss",
                                           "dump",
                                           "frame",
                                           "resize",
                                           "close",
                                           ".png",
                                           "x.png",
                                           "99999999999999999999999",
                                           "86400000",
                                           "100000",
                                           "-100001"};
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 24);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    try {
      const auto events = ParseScript(text);
      for (std::size_t k = 1; k < events.size(); ++k) ASSERT_LE(events[k - 1].t, events[k].t);
    } catch (const ScriptError& e) {
      const std::string message = e.what();
      ASSERT_TRUE(message.starts_with("line ")) << message;
      ASSERT_EQ(message.find_first_of("\n\r"), std::string::npos) << message;
    }
  }
}

}  // namespace
