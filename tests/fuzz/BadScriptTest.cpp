// A corrupt script is refused as a whole: one message "line N: ..." naming its first bad
// line, exit status 2, nothing run. Checked on the fuzzer's seed corpus, on seeded
// mutations of it, and on every line of a longer script, through the program itself.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptProperties.h"
#include "replay/Replay.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(GAVCHIK_FUZZ_CORPUS))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ScriptCorpus, everySeedKeepsTheScriptProperties) {
  const auto files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files)
    EXPECT_EQ(CheckScriptProperties(ReadFile(file), true), "") << file;
}

// Small edits, as a fuzzer makes them: a byte changed, dropped or doubled, a word of the
// language or a troublesome byte dropped in, two lines swapped.
std::string Mutate(std::string text, std::mt19937& random) {
  // clang-format off
  static const std::vector<std::string> words = {
      "press", "release", "click", "move", "dismiss", "dump", "frame", "resize", "close",
      " ", "\t", "\n", "\r\n", "\r", "#", "-", "+", "0", "-0", "86400000", "86400001",
      "100000", "-100001", "99999999999999999999999", "x.png", ".png", std::string(1, '\0'),
      "\xff", "\xEF\xBB\xBF"};
  // clang-format on
  auto at = [&](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size)(random);
  };
  const int edits = std::uniform_int_distribution<int>(1, 3)(random);
  for (int i = 0; i < edits; ++i) {
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
      case 0:
        if (!text.empty()) text[at(text.size() - 1)] = static_cast<char>(random());
        break;
      case 1:
        if (!text.empty()) text.erase(at(text.size() - 1), 1);
        break;
      case 2:
        if (!text.empty()) {
          const std::size_t p = at(text.size() - 1);
          text.insert(p, 1, text[p]);
        }
        break;
      case 3:
        text.insert(at(text.size()), words[at(words.size() - 1)]);
        break;
      default: {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= 2) std::swap(lines[at(lines.size() - 1)], lines[at(lines.size() - 1)]);
        text.clear();
        for (const std::string& line : lines) text += line + "\n";
      }
    }
  }
  return text;
}

// The one random test of the reader (the fuzzer's, with clang, goes further).
TEST(ScriptCorpus, mutatedSeedsKeepTheScriptProperties) {
  std::mt19937 random(20240611);
  int bad = 0;
  for (const fs::path& file : CorpusFiles()) {
    const std::string seed = ReadFile(file);
    for (int i = 0; i < 300; ++i) {
      const std::string text = Mutate(seed, random);
      ASSERT_EQ(CheckScriptProperties(text, true), "") << file << " mutated to:\n" << text;
      try {
        ParseScript(text);
      } catch (const ScriptError&) {
        ++bad;
      }
    }
  }
  EXPECT_GT(bad, 500);  // the edits do break scripts, so the refusal is what was checked
}

// A longer script with comments, blank lines and both line ends: the number in the
// message counts every line of the file.
const std::vector<std::string> kGoodLines = {
    "# a morning's play",   "100 move 90 88",   "",         "200 click 24 124\r",
    "  # feed again",       "300 click 24 124", "\t",       "400 press 64 124",
    "450 release 64 124\r", "500 resize 240",   "600 dump", "700 dismiss"};

struct Corruption {
  const char* name;
  std::string line;  // put in place of an event line
  std::string says;  // what the message says after "line N: "
};

const Corruption kCorruptions[] = {
    {"unknown event", "999 jump 1 2", "unknown event \"jump\""},
    {"time not a number", "15O dump", "time \"15O\" is not a whole number of milliseconds"},
    {"time before the previous", "50 dump", "time 50 comes before the previous event's"},
    {"missing coordinate", "999 click 24", "click needs exactly X Y"},
    {"extra word", "999 dump now", "dump takes no arguments"},
    {"point out of range", "999 press 100001 0", "X 100001 is out of range"},
    {"frame not png", "999 frame shot.bmp", "the frame file \"shot.bmp\" does not end in .png"},
    {"control byte", "999 dump\x02", "unknown event \"dump?\""},
    {"no event", "999", "an event is missing after the time"},
};

TEST(BadScript, theMessageNamesTheCorruptLineCountingEveryLineOfTheFile) {
  const fs::path dir =
      fs::temp_directory_path() / ("gavchik-bad-script-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const Corruption& corruption : kCorruptions) {
    for (std::size_t k = 0; k < kGoodLines.size(); ++k) {
      const std::string& good = kGoodLines[k];
      if (good.find_first_not_of(" \t\r") == std::string::npos ||
          good.find('#') != std::string::npos)
        continue;  // only event lines are corrupted
      // "before the previous" needs an earlier event.
      if (corruption.line.starts_with("50 ") && k == 1) continue;
      std::string text;
      for (std::size_t i = 0; i < kGoodLines.size(); ++i)
        text += (i == k ? corruption.line : kGoodLines[i]) + "\n";
      const std::string line = "line " + std::to_string(k + 1) + ": ";
      SCOPED_TRACE(std::string(corruption.name) + " on " + line);

      std::ostringstream out, err;
      EXPECT_EQ(RunScriptText(text, out, err), 2);
      EXPECT_EQ(out.str(), "");
      EXPECT_TRUE(err.str().starts_with(line + corruption.says)) << err.str();
      EXPECT_EQ(CheckScriptProperties(text, true), "");

      // The program itself: status 2, the one line on the error stream, nothing else.
      const fs::path script = dir / "script.txt";
      std::ofstream(script, std::ios::binary) << text;
      auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
      const std::string command = quoted(GAVCHIK_REPLAY_EXE) + " " + quoted(script) + " >" +
                                  quoted(dir / "out") + " 2>" + quoted(dir / "err");
      const int status = std::system(command.c_str());
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 2);
      EXPECT_EQ(ReadFile(dir / "out"), "");
      EXPECT_EQ(ReadFile(dir / "err"), err.str());
    }
  }
  fs::remove_all(dir);
}

}  // namespace
