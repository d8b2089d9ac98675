/*
 * Checks the replay script grammar. A table of malformed scripts is run through Replay, and each
 * must give its exact one-line message, exit code 2 and empty stdout. ParseScript tests check the
 * fields and line numbers of parsed events, and a round trip through FormatScriptLine. A boundary
 * table tries each limit just inside and just outside. Separate tests cover line numbers beyond 32
 * bits and the cap on SplitWords.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ReplaySupport.h"
#include "script/Script.h"
#include "text/Words.h"

namespace {

using Kind = ScriptEvent::Kind;

// message is the stderr text without its newline; the test appends "\n" before comparing.
struct BadScript {
  std::string script;
  std::string message;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, badScriptGivesItsLineMessageExitTwoAndPrintsNothing) {
  const BadScript& c = GetParam();
  const ReplayRun run = Replay(c.script);
  // A bad script runs nothing, so stdout must stay empty even when good lines come before the bad
  // one.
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
  // Of the 13 lines, the comment, blank and indented-comment lines leave 9 events.
  ASSERT_EQ(events.size(), 9u);
  EXPECT_EQ(events[0].line, 4);
  EXPECT_EQ(events[0].kind, Kind::Press);
  EXPECT_EQ(events[0].x, 10);
  EXPECT_EQ(events[0].y, -20);
  // A tab, a run of spaces and a "\r\n" ending all still separate the words cleanly, giving X -1
  // and Y 144.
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
  // resize keeps its width in x.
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
  // The text is written in the same layout FormatScriptLine produces: single spaces and one "\n"
  // after each line. That lets the rewritten script match byte for byte.
  const std::string script =
      "0 press 10 -20\n0 release -1 144\n5 click 0 0\n5 move 100000 -100000\n"
      "6 dismiss\n7 resize 100000\n8 close\n9 dump\n86400000 frame out/run.1.png\n";
  std::string written;
  for (const ScriptEvent& ev : ParseScript(script)) written += FormatScriptLine(ev) + '\n';
  EXPECT_EQ(written, script);
}

// Comments and blank lines alone give exit 0 and print nothing on either stream.
TEST(ScriptReader, anEmptyScriptRunsNothingAndSucceeds) {
  const ReplayRun run = Replay("# nothing to do\n\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// The whole script is parsed before any event runs. So the frame and dump at 0 never happen, and
// no file is created.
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

// Each limit of the grammar, just inside and just outside.
struct Boundary {
  // The name is shown by PrintTo and becomes the generated test name.
  const char* name;
  std::string inside;   // reads
  std::string outside;  // is refused with this message
  std::string says;
};

// Without this, gtest would print the raw script bytes, including control and non-ASCII bytes.
void PrintTo(const Boundary& b, std::ostream* out) {
  *out << b.name;
}

class ScriptLimits : public ::testing::TestWithParam<Boundary> {};

TEST_P(ScriptLimits, eachLimitHoldsExactlyAtItsBoundary) {
  const Boundary& b = GetParam();
  // The inside text must parse cleanly. The outside text must throw ScriptError with exactly
  // `says`; any other exception escapes the catch and fails the test.
  EXPECT_NO_THROW(ParseScript(b.inside)) << b.inside;
  try {
    ParseScript(b.outside);
    // Reached only if the outside text parsed.
    ADD_FAILURE() << "read: " << b.outside;
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), b.says);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptLimits,
    ::testing::Values(
        Boundary{"latestTime", "86400000 dump", "86400001 dump",
                 "line 1: time 86400001 is out of range (0 to 86400000)"},
        Boundary{"earliestTime", "0 dump", "-0 dump",
                 R"(line 1: time "-0" is not a whole number of milliseconds)"},
        Boundary{"mostX", "0 press 100000 0", "0 press 100001 0",
                 "line 1: X 100001 is out of range (-100000 to 100000)"},
        Boundary{"leastX", "0 move -100000 0", "0 move -100001 0",
                 "line 1: X -100001 is out of range (-100000 to 100000)"},
        Boundary{"mostY", "0 click 0 100000", "0 click 0 100001",
                 "line 1: Y 100001 is out of range (-100000 to 100000)"},
        Boundary{"leastY", "0 release 0 -100000", "0 release 0 -100001",
                 "line 1: Y -100001 is out of range (-100000 to 100000)"},
        Boundary{"widest", "0 resize 100000", "0 resize 100001",
                 "line 1: W 100001 is out of range (0 to 100000)"},
        Boundary{"narrowest", "0 resize 0", "0 resize -0",
                 R"(line 1: W "-0" is not a whole number)"},
        Boundary{"tabIsABlank", "0\tdump", "0\vdump",
                 R"(line 1: time "0?dump" is not a whole number of milliseconds)"},
        Boundary{"spaceIsABlank", "0 dump", "0\xC2\xA0" "dump",
                 R"(line 1: time "0??dump" is not a whole number of milliseconds)"},
        Boundary{"crlfEndsALine", "0 dump\r\n1 dump", "0 dump\r1 dump",
                 R"(line 1: unknown event "dump?1")"},
        Boundary{"noByteOrderMark", "0 dump", "\xEF\xBB\xBF" "0 dump",
                 "line 1: the script starts with a byte-order mark; save it as UTF-8 "
                 "without one"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Lines are counted past what an int holds: the message names the right line.
TEST(ScriptReader, countsLinesPastTwoToTheThirtyFirst) {
  // kFirst is 2^31 = 2147483648, passed as the number of the script's first line.
  constexpr std::int64_t kFirst = std::int64_t{1} << 31;
  try {
    // "jump" sits on the third line, so it is reported as 2147483648 + 2 = 2147483650.
    ParseScript("\n\n0 jump", kFirst);
    FAIL() << "read";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "line 2147483650: unknown event \"jump\"");
  }
  // "0 dump" is on the second line, so its line is kFirst + 1 = 2147483649.
  EXPECT_EQ(ParseScript("\n0 dump", kFirst).front().line, kFirst + 1);
}

// A line of a million words is split no further than the longest event's words.
TEST(ScriptReader, splitsNoMoreWordsThanAnEventHas) {
  std::string line = "0 click 1 2";
  // This appends a million extra words after the four an event uses.
  for (int i = 0; i < 1000000; ++i) line += " x";
  // However many words follow, SplitWords returns kMaxEventWords + 1 pieces.
  EXPECT_EQ(SplitWords(line, kMaxEventWords).size(), kMaxEventWords + 1);
  // Leading and trailing blanks are dropped, and runs of spaces and tabs count as one separator.
  EXPECT_EQ(SplitWords(" \t0\t click  1 2 ", kMaxEventWords),
            (std::vector<std::string_view>{"0", "click", "1", "2"}));
}

}  // namespace
