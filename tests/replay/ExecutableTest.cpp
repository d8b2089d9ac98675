// The real gavchik-replay program, run as a user would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ReplaySupport.h"
#include "assets/Picture.h"
#include "tests/UnderAddressSanitizer.h"

namespace {

// The code stays at -1 when the program could not be started or did not exit normally.
struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Wraps a word in single quotes for sh, turning each quote inside it into '\'' (close, escaped
// quote, reopen). For example, it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the program with the arguments (and, when given, text on its standard input).
Outcome RunProgram(const std::vector<std::string>& args, const std::string& input = "") {
  // Standard input comes from a file in a temporary folder, and standard error goes to another
  // file there; only standard output flows through the pipe.
  TempDir dir;
  std::ofstream(dir.Path() / "in") << input;
  std::string command = Quoted(GAVCHIK_REPLAY_EXE);
  for (const auto& a : args) command += " " + Quoted(a);
  command +=
      " <" + Quoted((dir.Path() / "in").string()) + " 2>" + Quoted((dir.Path() / "err").string());
  Outcome outcome;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose waits for the program, so by the time the error file is read below, the program has
  // finished writing it.
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.err = ReadFile(dir.Path() / "err");
  return outcome;
}

// Runs a shell command line (the program's path is $REPLAY) and gives its status and
// standard error; standard output goes where the line sends it.
Outcome RunShell(const std::string& line) {
  // The 2> redirection attaches to the last command of the caller's line, which the callers make
  // the program itself. The whole command is then quoted once more for sh -c.
  TempDir dir;
  const std::string command = "REPLAY=" + Quoted(GAVCHIK_REPLAY_EXE) + "; " + line + " 2>" +
                              Quoted((dir.Path() / "err").string());
  Outcome outcome;
  // On POSIX, std::system returns a wait status, which the W macros decode just as they do for
  // pclose.
  const int status = std::system(("sh -c " + Quoted(command)).c_str());
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.err = ReadFile(dir.Path() / "err");
  return outcome;
}

// Output that cannot be written is a failure, never a success that printed nothing.
struct LostOutput {
  // "where" is a redirection of standard output, and "says" is the error text the program must
  // print for it.
  const char* name;
  const char* call;  // after "$REPLAY"
  const char* where;
  const char* says;
};

class ReplayProgramOutput : public ::testing::TestWithParam<LostOutput> {};

TEST_P(ReplayProgramOutput, outputThatCannotBeWrittenExitsOneAndSaysWhy) {
  TempDir dir;
  // The shell changes into this folder first, so run.txt and run.gif are resolved inside it.
  std::ofstream(dir.Path() / "run.txt") << "0 dump\n1000 dump\n";
  const LostOutput& c = GetParam();
  const Outcome run =
      RunShell("cd " + Quoted(dir.Path().string()) + " && \"$REPLAY\" " + c.call + " " + c.where);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, std::string("cannot write the output: ") + c.says + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayProgramOutput,
    ::testing::Values(
        LostOutput{"fullDisk", "run.txt", ">/dev/full", "No space left on device"},
        LostOutput{"closed", "run.txt", ">&-", "Bad file descriptor"},
        LostOutput{"helpOnFullDisk", "--help", ">/dev/full", "No space left on device"},
        LostOutput{"helpClosed", "--help", ">&-", "Bad file descriptor"},
        LostOutput{"animatedOnFullDisk", "run.txt --animate run.gif", ">/dev/full",
                   "No space left on device"},
        // A closed output must not lend its number to the GIF file.
        LostOutput{"animatedClosed", "run.txt --animate run.gif", ">&-", "Bad file descriptor"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayProgram, anEndlessScriptIsRefusedAtSixtyFourMebibytes) {
  // Neither a named file nor standard input, given as "-", can hold the program up. 70,000,000
  // bytes is more than 64 MiB (67,108,864 bytes), so both are refused with exit code 2.
  const Outcome run = RunShell("\"$REPLAY\" /dev/zero >/dev/null");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "gavchik-replay: the script /dev/zero is larger than 64 MiB\n");
  const Outcome piped = RunShell("head -c 70000000 /dev/zero | \"$REPLAY\" - >/dev/null");
  EXPECT_EQ(piped.code, 2);
  EXPECT_EQ(piped.err, "gavchik-replay: the script - is larger than 64 MiB\n");
}

TEST(ReplayProgram, aScriptOfExactlySixtyFourMebibytesIsRead) {
  TempDir dir;
  const auto script = dir.Path() / "big.txt";
  std::string text = "0 dump\n";
  // 64u << 20 is 67,108,864. The script is padded with newlines to exactly that size and runs,
  // then one byte more is refused, so the limit includes its own size.
  text.resize(64u << 20, '\n');
  std::ofstream(script, std::ios::binary) << text;
  const Outcome run = RunShell("\"$REPLAY\" " + Quoted(script.string()) + " >/dev/null");
  EXPECT_EQ(run.code, 0) << run.err;
  text += '\n';
  std::ofstream(script, std::ios::binary) << text;
  EXPECT_EQ(RunShell("\"$REPLAY\" " + Quoted(script.string()) + " >/dev/null").code, 2);
}

// Hostile scripts under a ceiling on the program's memory: each costs a bounded amount,
// and where memory does run out the program says so.
class ReplayProgramMemory : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef GAVCHIK_UNDER_ASAN
    // A skipped test reports as skipped, not failed, when it is built with AddressSanitizer.
    GTEST_SKIP() << "AddressSanitizer needs more address space than the ceiling allows";
#endif
  }
  // Runs the program on `text` with at most `megabytes` of address space.
  Outcome Run(const std::string& text, int megabytes) {
    std::ofstream(dir_.Path() / "script.txt", std::ios::binary) << text;
    // ulimit -v counts in kibibytes, so 400 megabytes becomes 409,600.
    return RunShell("ulimit -v " + std::to_string(megabytes * 1024) + "; \"$REPLAY\" " +
                    Quoted((dir_.Path() / "script.txt").string()) + " >/dev/null");
  }
  TempDir dir_;
};

TEST_F(ReplayProgramMemory, aLongLineOfWordsCostsNoMoreThanItsOwnBytes) {
  // 50 MB of words: kept one by one, they took more than ten times that.
  std::string line = "0 dump";
  while (line.size() < 50'000'000) line += " a";
  const Outcome run = Run(line + "\n", 400);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "line 1: dump takes no arguments\n");
}

TEST_F(ReplayProgramMemory, runningOutOfMemoryIsReportedAndExitsOne) {
  // Millions of events read whole need far more than the ceiling.
  std::string text;
  while (text.size() < 60'000'000) text += "0 dump\n";
  const Outcome run = Run(text, 300);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "gavchik-replay: out of memory\n");
}

TEST(ReplayProgram, aFrameThatCannotBeWrittenQuotesItsPathCutShort) {
  std::string path = "/no/such/folder/";
  // 5000 "x/" segments make the path too long for the system to create. The message quotes only
  // its first 32 characters followed by "...".
  for (int i = 0; i < 5000; ++i) path += "x/";
  path += "a.png";
  const Outcome run = RunProgram({"-"}, "0 frame " + path + "\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err,
            "line 1: cannot write the frame \"/no/such/folder/x/x/x/x/x/x/x/x/...\": "
            "File name too long\n");
}

TEST(ReplayProgram, animatesARunIntoAGifFile) {
  TempDir dir;
  const auto gif = dir.Path() / "run.gif";
  // Scale 2 applies only to the GIF; the dump still goes to standard output, and the file must
  // begin with the GIF89a signature.
  const Outcome run = RunProgram({"-", "--animate", gif.string(), "--scale", "2"}, "3000 dump\n");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with(R"({"t":3000,"food":50,)")) << run.out;
  EXPECT_TRUE(ReadFile(gif).starts_with("GIF89a"));
}

TEST(ReplayProgram, anAnimationThatCannotBeWrittenExitsOne) {
  const Outcome run = RunProgram({"-", "--animate", "/no/such/folder/run.gif"}, "3000 dump\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "cannot write /no/such/folder/run.gif: No such file or directory\n");
}

TEST(ReplayProgram, runsAScriptFileAndExitsZero) {
  TempDir dir;
  const auto script = dir.Path() / "run.txt";
  std::ofstream(script) << "# the run-away\n63000 dump\n64000 dismiss\n";
  // The comment line is skipped, the message falls due at 62170, and the run gives three lines,
  // the first being that message, ahead of the dump at 63000.
  const Outcome run = RunProgram({script.string()});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
  EXPECT_TRUE(run.out.starts_with(R"({"t":62170,"event":"message",)")) << run.out;
}

TEST(ReplayProgram, readsTheScriptFromStandardInputForADash) {
  const Outcome run = RunProgram({"-"}, "1000 close\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "{\"t\":1000,\"event\":\"ended\"}\n");
}

TEST(ReplayProgram, aBadScriptExitsTwoWithItsLineAndRunsNothing) {
  const Outcome run = RunProgram({"-"}, "0 dump\n\n10 click 1\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "line 3: click needs exactly X Y\n");
}

struct BadCall {
  std::vector<std::string> args;
  std::string err;
};

class ReplayProgramCalls : public ::testing::TestWithParam<BadCall> {};

TEST_P(ReplayProgramCalls, aBadCallExitsTwoWithOneLineAndPrintsNothing) {
  // Runs with an empty standard input.
  const Outcome run = RunProgram(GetParam().args);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, GetParam().err);
}

// Unknown or missing options, two scripts and unreadable paths each end with exit code 2 and
// exactly one line on standard error.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayProgramCalls,
    ::testing::Values(
        BadCall{{}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"--verbose"}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"a.txt", "b.txt"}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"--export-pictures"}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"/no/such/script.txt"},
                "gavchik-replay: cannot read /no/such/script.txt: No such file or directory\n"},
        BadCall{{"/"}, "gavchik-replay: cannot read /: Is a directory\n"},
        BadCall{{"a.txt", "--animate"}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"a.txt", "--animate", "a.gif", "--scale"},
                "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"a.txt", "--animate", "a.gif", "--size", "2"},
                "gavchik-replay: bad call; see gavchik-replay --help\n"},
        // The scale's limits: a whole number of 1 to 16, plain digits.
        BadCall{{"a.txt", "--animate", "a.gif", "--scale", "0"},
                "gavchik-replay: the scale \"0\" is not a whole number from 1 to 16\n"},
        BadCall{{"a.txt", "--animate", "a.gif", "--scale", "17"},
                "gavchik-replay: the scale \"17\" is not a whole number from 1 to 16\n"},
        BadCall{{"a.txt", "--animate", "a.gif", "--scale", "+2"},
                "gavchik-replay: the scale \"+2\" is not a whole number from 1 to 16\n"},
        BadCall{{"a.txt", "--animate", "a.gif", "--scale", "2x"},
                "gavchik-replay: the scale \"2x\" is not a whole number from 1 to 16\n"}));

TEST(ReplayProgram, helpPrintsTheUsageAndExitsZero) {
  const Outcome run = RunProgram({"--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.out.starts_with("usage: gavchik-replay SCRIPT")) << run.out;
  EXPECT_NE(run.out.find("--export-pictures DIR"), std::string::npos);
  EXPECT_NE(run.out.find("--animate OUT.gif [--scale N]"), std::string::npos);
  // The grammar's limits, each with its reason, and what the animation leaves out.
  for (const char* limit :
       {"times 0 to 86400000", "X and Y -100000 to 100000", "resize W 0 to 100000",
        "blanks are spaces and tabs", "LF or CRLF", "no byte-order mark", "64 MiB", "message box"})
    EXPECT_NE(run.out.find(limit), std::string::npos) << limit;
}

TEST(ReplayProgram, exportsTheTwentyTwoPicturesExactlyAsEmbedded) {
  TempDir dir;
  const auto out = dir.Path() / "pictures";
  const Outcome run = RunProgram({"--export-pictures", out.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  int files = 0;
  // Counts every entry in the folder, so any extra file would break the count of 22.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) ++files;
  EXPECT_EQ(files, 22);
  for (int n = 1; n <= 22; ++n) {
    const auto bytes = EmbeddedPicture(n);
    // Each export must equal EmbeddedPicture(n) byte for byte, under the name ImageN.jpg.
    EXPECT_EQ(ReadFile(out / ("Image" + std::to_string(n) + ".jpg")),
              std::string(bytes.begin(), bytes.end()))
        << "Image" << n;
  }
}

TEST(ReplayProgram, exportIntoAPlainFileFailsWithExitOne) {
  TempDir dir;
  const auto file = dir.Path() / "taken";
  std::ofstream(file) << "x";
  // A regular file stands where a folder is needed, so the export fails with exit code 1 and a
  // single error line.
  const Outcome run = RunProgram({"--export-pictures", file.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.starts_with("gavchik-replay: ")) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

}  // namespace
