// A live game whose loop stood still drops ticks under the real-time rule; its record
// writes the stretch as a stall line, and the replay runs that stretch under the same
// rule: it drops the same ticks and ends in the same state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplaySupport.h"
#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "scene/RealTimeLoop.h"
#include "script/Dump.h"
#include "script/Script.h"

namespace {

struct Stall {
  const char* name;
  std::int64_t from;     // the loop stands still from here
  std::int64_t to;       // to here, then runs one late pass
  std::int64_t clickAt;  // a feed click, -1 for none
};

// Plays the game on a real-time loop that passes every 20 ms but for the stall, writes
// what a record would, and returns the record and the state at its end.
struct Played {
  std::string record;
  std::string state;
};

Played PlayLive(const Stall& stall, std::int64_t end) {
  HeadlessPlatform platform;
  platform.OnBox = [&](const std::string&, bool) {};
  TForm1 form(platform);
  RealTimeLoop loop(form);
  std::string record;
  loop.OnDroppedTicks = [&](std::int64_t from, std::int64_t to) {
    ScriptEvent ev;
    ev.t = to;
    ev.kind = ScriptEvent::Kind::Stall;
    ev.since = from;
    record += FormatScriptLine(ev) + '\n';
  };
  for (std::int64_t now = 20; now <= end; now += 20) {
    if (now > stall.from && now < stall.to) continue;  // the loop stands still
    if (stall.clickAt >= 0 && now == stall.clickAt) {
      loop.Input(now, [&] {
        form.MouseDown(20, 120);
        form.MouseUp(20, 120);
      });
      record += std::to_string(form.GameClock().Now()) + " click 20 120\n";
    }
    loop.Pass(now);
  }
  loop.Input(end + 1, [] {});
  record += std::to_string(end + 1) + " dump\n";
  return {record, JsonLine(DumpState(form))};
}

class StallReplay : public ::testing::TestWithParam<Stall> {};

TEST_P(StallReplay, theReplayDropsTheSameTicksAndEndsInTheGamesState) {
  const Played live = PlayLive(GetParam(), 70000);
  ASSERT_NE(live.record.find(" stall "), std::string::npos) << live.record;
  const ReplayRun run = Replay(live.record);
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<nlohmann::json> dumps = run.Events("dump");
  ASSERT_FALSE(dumps.empty());
  EXPECT_EQ(dumps.back(), nlohmann::json::parse(live.state)) << live.record;

  // Without its stall lines the same record runs every tick and ends elsewhere.
  std::string plain;
  for (std::size_t at = 0, next; at < live.record.size(); at = next + 1) {
    next = live.record.find('\n', at);
    const std::string line = live.record.substr(at, next - at);
    if (line.find(" stall ") == std::string::npos) plain += line + '\n';
  }
  EXPECT_NE(Replay(plain).Events("dump").back(), nlohmann::json::parse(live.state));
}

INSTANTIATE_TEST_SUITE_P(Stalls, StallReplay,
                         ::testing::Values(Stall{"threeSecondsOfTheWalk", 4000, 7000, -1},
                                           Stall{"aSecondAfterAFeed", 10000, 11000, 10000},
                                           Stall{"acrossTheRunAwaysSteps", 60500, 62500, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StallScript, aStallNeedsAStartBeforeItsTime) {
  for (const char* bad :
       {"100 stall 100\n", "100 stall 200\n", "100 stall\n", "100 stall -5\n", "100 stall 1 2\n"}) {
    const ReplayRun run = Replay(bad);
    EXPECT_EQ(run.code, kBadScript) << bad;
    EXPECT_TRUE(run.lines.empty()) << bad;
  }
  ScriptEvent stall;
  stall.t = 5000;
  stall.kind = ScriptEvent::Kind::Stall;
  stall.since = 1000;
  EXPECT_EQ(FormatScriptLine(stall), "5000 stall 1000");
  EXPECT_EQ(ParseScript("5000 stall 1000\n").at(0).since, 1000);
}

}  // namespace
