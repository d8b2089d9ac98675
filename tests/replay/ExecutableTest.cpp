// The real gavchik-replay program, run as a user would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "ReplaySupport.h"
#include "assets/Picture.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the program with the arguments (and, when given, text on its standard input).
Outcome RunProgram(const std::vector<std::string>& args, const std::string& input = "") {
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
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.err = ReadFile(dir.Path() / "err");
  return outcome;
}

TEST(ReplayProgram, runsAScriptFileAndExitsZero) {
  TempDir dir;
  const auto script = dir.Path() / "run.txt";
  std::ofstream(script) << "# the run-away\n63000 dump\n64000 dismiss\n";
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
  const Outcome run = RunProgram(GetParam().args);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayProgramCalls,
    ::testing::Values(
        BadCall{{}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"--verbose"}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"a.txt", "b.txt"}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"--export-pictures"}, "gavchik-replay: bad call; see gavchik-replay --help\n"},
        BadCall{{"/no/such/script.txt"},
                "gavchik-replay: cannot read /no/such/script.txt: No such file or directory\n"},
        BadCall{{"/"}, "gavchik-replay: cannot read /: Is a directory\n"}));

TEST(ReplayProgram, helpPrintsTheUsageAndExitsZero) {
  const Outcome run = RunProgram({"--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.out.starts_with("usage: gavchik-replay SCRIPT")) << run.out;
  EXPECT_NE(run.out.find("--export-pictures DIR"), std::string::npos);
}

TEST(ReplayProgram, exportsTheTwentyTwoPicturesExactlyAsEmbedded) {
  TempDir dir;
  const auto out = dir.Path() / "pictures";
  const Outcome run = RunProgram({"--export-pictures", out.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) ++files;
  EXPECT_EQ(files, 22);
  for (int n = 1; n <= 22; ++n) {
    const auto bytes = EmbeddedPicture(n);
    EXPECT_EQ(ReadFile(out / ("Image" + std::to_string(n) + ".jpg")),
              std::string(bytes.begin(), bytes.end()))
        << "Image" << n;
  }
}

TEST(ReplayProgram, exportIntoAPlainFileFailsWithExitOne) {
  TempDir dir;
  const auto file = dir.Path() / "taken";
  std::ofstream(file) << "x";
  const Outcome run = RunProgram({"--export-pictures", file.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.starts_with("gavchik-replay: ")) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

}  // namespace
