/*
 * Tests the replay's clock and pointer input by running scripts through Replay and reading back
 * the dumps they print. The clock tests fix the order within one millisecond: script events run
 * before the ticks due then, and the ticks of the script's last millisecond never run. The click
 * table counts food on the feed button to show which pairs of presses make a double click. The
 * last test shows that a narrowed window cuts off presses beyond its client area.
 */
#include <gtest/gtest.h>

#include "ReplaySupport.h"

namespace {

// Feed button (the whole bone) and the sky, in client pixels.
constexpr const char* kFeed = "20 120";

// The egg's top moves by one pixel per 20 ms tick, so it serves as a readout of how many ticks
// have run.
int EggTop(const nlohmann::json& dump) {
  return dump["elements"]["Image3"]["top"];
}

TEST(ReplayClock, eventsAtAMillisecondComeBeforeTheTicksDueThen) {
  // The egg starts at top -3 and drops a pixel at every 20 ms tick.
  const ReplayRun run = Replay("19 dump\n20 dump\n21 dump\n40 dump\n41 dump\n");
  EXPECT_EQ(EggTop(run.DumpAt(19)), -3);
  // The dump at 20 still shows -3 because it runs before the tick due at 20. By 21 that tick has
  // run, giving -2, and the tick at 40 likewise shows first at 41.
  EXPECT_EQ(EggTop(run.DumpAt(20)), -3);
  EXPECT_EQ(EggTop(run.DumpAt(21)), -2);
  EXPECT_EQ(EggTop(run.DumpAt(40)), -2);
  EXPECT_EQ(EggTop(run.DumpAt(41)), -1);
}

TEST(ReplayClock, aFeedClickAtTheFirstDecayIsCountedBeforeTheDecay) {
  // Food starts at 50 and the click raises it to 60 before the decay due at 15000. The decay then
  // takes it back to 50, which shows by 15001.
  const ReplayRun run = Replay(std::string("15000 click ") + kFeed + "\n15000 dump\n15001 dump\n");
  EXPECT_EQ(run.DumpAt(15000)["food"], 60);
  EXPECT_EQ(run.DumpAt(15001)["food"], 50);
}

TEST(ReplayClock, theTicksOfTheLastLinesMillisecondDoNotRun) {
  // The run-away message falls due at 62170.
  const ReplayRun until = Replay("62170 dump\n");
  // A script whose last line is at 62170 stops before that millisecond's ticks. The only output is
  // the dump, with no message and no boxes; one millisecond more lets the message run, stamped
  // 62170.
  EXPECT_EQ(until.Events("message").size(), 0u);
  EXPECT_EQ(until.lines.size(), 1u);
  EXPECT_EQ(until.DumpAt(62170)["boxes"], nlohmann::json::array());

  const ReplayRun past = Replay("62171 dump\n");
  ASSERT_EQ(past.Events("message").size(), 1u);
  EXPECT_EQ(past.Events("message")[0]["t"], 62170);
}

// One row of the click table: its name becomes the test's name, its script ends by 1501, and food
// is the value expected at 5000.
struct ClickCase {
  const char* name;
  std::string script;
  int food;
};

class FeedClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(FeedClicks, foodCountsOnlyTheClicksThatAreNotSecondPressesOfADoubleClick) {
  // Food starts at 50 and each counted click adds 10, so the table expects 60 for one click and 70
  // for two.
  const ReplayRun run = Replay(GetParam().script + "\n5000 dump\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.DumpAt(5000)["food"], GetParam().food);
}

// Per the table, a second press up to 500 ms later and one or two pixels away is a double click,
// while 501 ms later or three pixels away is not. A press outside the window is forgotten, but a
// press elsewhere inside breaks the pair. A press and release count as a click only when the
// release lands back on the button.
INSTANTIATE_TEST_SUITE_P(
    Table, FeedClicks,
    ::testing::Values(
        ClickCase{"single", "1000 click 20 120", 60},
        ClickCase{"doubleClickFeedsOnce", "1000 click 20 120\n1100 click 21 122", 60},
        ClickCase{"thirdPressStartsAFreshPair",
                  "1000 click 20 120\n1100 click 20 120\n1200 click 20 120", 70},
        ClickCase{"slowerThanHalfASecondIsTwoClicks", "1000 click 20 120\n1501 click 20 120", 70},
        ClickCase{"exactlyHalfASecondIsADoubleClick", "1000 click 20 120\n1500 click 20 120", 60},
        ClickCase{"threePixelsAwayIsTwoClicks", "1000 click 20 120\n1100 click 23 120", 70},
        ClickCase{"aPressOutsideTheWindowIsNoPreviousPress",
                  "1000 click 20 120\n1100 click -1 120\n1200 click 21 120", 60},
        ClickCase{"aPressElsewhereInsideIsAPreviousPress",
                  "1000 click 20 120\n1100 click 100 50\n1200 click 21 120", 70},
        ClickCase{"aReleaseOffTheButtonGivesNoClick", "1000 press 20 120\n1050 release 20 100", 50},
        ClickCase{"aReleaseBackOnTheButtonClicks",
                  "1000 press 20 120\n1050 move 20 100\n1100 release 30 130", 60},
        ClickCase{"aReleaseWithNoHoldDoesNothing", "1000 release 20 120", 50},
        ClickCase{"aPressOutsideKeepsTheHoldOfTheOneBefore",
                  "1000 press 20 120\n1100 press 200 120\n1200 release 20 120", 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayInput, aPressBeyondANarrowedWindowNeverReachesThePlayButton) {
  // The play button spans 128..160; at outer width 136 the client area ends at 128.
  const std::string play = "1000 click 130 120\n1000 dump\n";
  EXPECT_EQ(Replay(play).DumpAt(1000)["timers"]["Timer23"], true);
  // The resize at 0 runs before the press at 1000, so the press at x 130 falls outside the
  // narrowed client area and Timer23 stays off.
  EXPECT_EQ(Replay("0 resize 136\n" + play).DumpAt(1000)["timers"]["Timer23"], false);
}

}  // namespace
