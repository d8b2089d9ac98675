// Long random play: for each seed a player clicks, drags, double-clicks and dismisses
// its way through at least a game hour, game after game, while the rules that must
// hold between any two handlers are checked after every handler. The replay tool, given
// the same events as a script, must print exactly what the game did. The same play on
// the real window's clock, which loses ticks that fall behind, must keep the rules too.
//
// GAVCHIK_SOAK_SEEDS=3,17 and GAVCHIK_SOAK_HOURS=10 play other seeds, or longer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Invariants.h"
#include "RandomGame.h"
#include "replay/Replay.h"

namespace {

constexpr std::int64_t kHour = 60 * 60 * 1000;

// The seeds in GAVCHIK_SOAK_SEEDS, or the first `standard` of 1, 2, 3, ...
std::vector<std::uint64_t> Seeds(std::uint64_t standard) {
  std::vector<std::uint64_t> seeds;
  if (const char* list = std::getenv("GAVCHIK_SOAK_SEEDS")) {
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
      if (!item.empty()) seeds.push_back(std::stoull(item));
    return seeds;
  }
  for (std::uint64_t seed = 1; seed <= standard; ++seed) seeds.push_back(seed);
  return seeds;
}

double Hours() {
  const char* hours = std::getenv("GAVCHIK_SOAK_HOURS");
  return hours ? std::atof(hours) : 1.0;
}

// Keeps a failing game's events as a script for gavchik-replay; returns its path.
std::string SaveScript(std::uint64_t seed, int game, const std::string& script) {
  const std::filesystem::path file = std::filesystem::absolute(
      "soak-seed" + std::to_string(seed) + "-game" + std::to_string(game) + ".txt");
  std::ofstream(file) << script;
  return file.string();
}

const std::string kLost = "Вы проиграли!";
const std::string kRanAway = "Ваша собака сбежала\rВы проиграли";
const std::string kWon = "Вы выиграли!!!";

class Soak : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  // Plays games until the hours are up, checking the rules after every handler; with
  // `jerky`, on the real window's clock instead of the replay tool's.
  void PlaySession(bool jerky);

  // The replay tool plays the game's script and must print what the game printed.
  void ExpectTheReplayToolAgrees(const RandomGame& game, std::uint64_t seed, int number) {
    const std::string script = game.Script();
    std::ostringstream out, err;
    const int code = RunScriptText(script, out, err);
    ASSERT_EQ(code, 0) << "seed " << seed << ", game " << number << ": " << err.str();
    std::vector<nlohmann::json> printed;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      printed.push_back(nlohmann::json::parse(line));

    const std::vector<nlohmann::json>& expected = game.Output();
    for (std::size_t i = 0; i < std::max(printed.size(), expected.size()); ++i) {
      const nlohmann::json none;
      const nlohmann::json& want = i < expected.size() ? expected[i] : none;
      const nlohmann::json& got = i < printed.size() ? printed[i] : none;
      if (want != got) {
        ADD_FAILURE() << "seed " << seed << ", game " << number << ": output line " << i + 1
                      << " of the replay differs\n  the game: " << want.dump()
                      << "\n  the tool: " << got.dump()
                      << "\n  script: " << SaveScript(seed, number, script);
        return;
      }
    }
  }
};

void Soak::PlaySession(bool jerky) {
  const std::uint64_t seed = GetParam();
  const auto budget = static_cast<std::int64_t>(Hours() * kHour);
  std::mt19937_64 rng(seed);
  Tally tally;
  std::int64_t played = 0;
  for (int number = 1; played < budget; ++number) {
    RandomGame game(rng, budget - played);
    if (jerky) game.JerkyRealTimeClock();
    game.CheckRepaints();
    Invariants rules;
    std::map<std::string, int> shown;
    tally.AddGame();
    tally.NewGame();
    game.AfterHandler = [&](const TForm1& f, const std::string& handler) {
      try {
        rules.Check(f);
      } catch (BrokenRule& broken) {
        broken.what = "after " + handler + ": " + broken.what;
        throw;
      }
      tally.Count(f, handler);
    };
    game.OnBox = [&](const std::string& text) {
      tally.AddMessage(text);
      if (text != kLost && text != kRanAway && text != kWon)
        throw BrokenRule{"a box that the game never shows: " + text};
      if (++shown[text] > 1) throw BrokenRule{"the message " + text + " shows a second time"};
    };

    try {
      rules.Check(game.Form());
      game.Play();
    } catch (const BrokenRule& broken) {
      FAIL() << "seed " << seed << ", game " << number << ", at " << game.Now()
             << " ms of game time: " << broken.what
             << "\n  the events up to then: " << SaveScript(seed, number, game.Script());
    }
    played += std::max<std::int64_t>(game.Now(), 1);
    if (!jerky) ExpectTheReplayToolAgrees(game, seed, number);
    if (HasFailure()) return;
  }

  std::cout << "seed " << seed << (jerky ? " (real-time clock)" : "") << ": " << played / 1000
            << " game seconds; " << tally.Summary() << '\n';
  // The player got around: the session saw the game's main paths, not one corner.
  if (Hours() >= 1.0) {
    EXPECT_GE(tally.Games(), 3) << tally.Summary();
    EXPECT_GE(tally.Runs("Timer9Timer"), 10) << tally.Summary();
    EXPECT_GE(tally.Shots(), 1) << tally.Summary();
    EXPECT_GE(tally.Runs("Image17Click"), 1) << tally.Summary();
    EXPECT_GE(tally.Runs("Timer17Timer"), 1) << tally.Summary();
    EXPECT_GE(tally.Messages(kLost) + tally.Messages(kRanAway), 1) << tally.Summary();
  }
}

std::string SeedName(const ::testing::TestParamInfo<std::uint64_t>& info) {
  return "seed" + std::to_string(info.param);
}

TEST_P(Soak, randomPlayKeepsEveryRuleAfterEveryHandler) {
  PlaySession(false);
}
INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(Seeds(8)), SeedName);

// The real window's clock: ticks that fall behind are lost, not made up, and the rules
// must hold all the same; and the screen, repainted after every pass from the areas the
// game marked, must match a whole drawing. Repainting the whole game costs more under
// the sanitizers, hence fewer seeds.
class SoakOnRealTimeClock : public Soak {};
TEST_P(SoakOnRealTimeClock, randomPlayKeepsEveryRuleAndRepaintsTheScreenRight) {
  PlaySession(true);
}
INSTANTIATE_TEST_SUITE_P(Seeds, SoakOnRealTimeClock, ::testing::ValuesIn(Seeds(4)), SeedName);

}  // namespace
