// When a shell's next pass comes: at the end of the wake step in which the next tick falls
// due, or at the hint's own millisecond; and a pass on time runs every tick of its step.
#include <gtest/gtest.h>

#include "TestScene.h"
#include "scene/RealTimeLoop.h"

namespace {

constexpr std::int64_t kStep = RealTimeLoop::kWakeStep;

struct WakeFixture : ::testing::Test {
  HeadlessPlatform platform;
  TestForm form{platform};
  RealTimeLoop loop{form};
  int polls = 0;

  // A 1 ms timer: it ticks every 10 ms, as the game's polls do.
  TTimer* Poll(bool enabled = true) {
    TTimer* poll = form.Timer("poll", 1, 1, enabled);
    poll->OnTimer = [this](TObject*) { ++polls; };
    return poll;
  }
};

TEST_F(WakeFixture, withNothingDueAndNoHintOnlyInputWakesTheGame) {
  Poll(false);
  EXPECT_FALSE(loop.NextWake().has_value());
  EXPECT_EQ(loop.MillisecondsToWake(0), -1);
}

TEST_F(WakeFixture, aShellsTimerWaitsUntilTheWakeAndAtOnceForOneAlreadyPast) {
  Poll();  // first due at 10: the wake at the end of the first step
  EXPECT_EQ(loop.MillisecondsToWake(0), kStep);
  EXPECT_EQ(loop.MillisecondsToWake(kStep - 5), 5);
  EXPECT_EQ(loop.MillisecondsToWake(kStep + 30), 0) << "a pass already late goes at once";
}

TEST_F(WakeFixture, theNextPassComesAtTheEndOfTheStepInWhichTheNextTickFallsDue) {
  struct Case {
    unsigned interval;
    std::int64_t passAt;  // a pass before, or -1
    std::int64_t wake;
  };
  // clang-format off
  const Case cases[] = {
      {1,     -1,        kStep},      // a poll due at 10
      {40,    -1,        kStep},      // due at the step's very end
      {50,    -1,        2 * kStep},  // due at 50
      {1,     kStep,     2 * kStep},  // after the first step, due at 50
      {5000,  -1,        5000},       // far off, on the grid
      {15000, 2 * kStep, 15000},
  };
  // clang-format on
  for (const Case& c : cases) {
    HeadlessPlatform p;
    TestForm f{p};
    RealTimeLoop l{f};
    f.Timer("timer", 1, c.interval, true);
    if (c.passAt >= 0) l.Pass(c.passAt);
    EXPECT_EQ(l.NextWake(), c.wake) << "interval " << c.interval << ", pass at " << c.passAt;
  }
}

TEST_F(WakeFixture, theHintChangesAtItsOwnMillisecondNotAtAStepsEnd) {
  TBox* button = form.Box("button", form.bar, 8, 8, 32, 25);
  button->SetHint("КОРМИТЬ", true);
  loop.Input(13, [&] { form.MouseMove(20, 90); });
  EXPECT_EQ(loop.NextWake(), 13 + MouseRouter::kHintPause);
  Poll();
  EXPECT_EQ(loop.NextWake(), kStep) << "the poll's step comes first";
}

// A pass late by less than this still finds every tick of its step within the catch-up:
// the first tick of a step is due 10 ms after the pass before, and its next one 10 ms
// later must not yet lie further back than the catch-up.
constexpr std::int64_t kLatenessAllowed =
    2 * Clock::kShortestPeriod + Clock::kRealTimeCatchUp - kStep;

TEST_F(WakeFixture, passesAtEveryWakeRunEveryTickEvenALittleLate) {
  Poll();
  for (const std::int64_t late : {std::int64_t{0}, std::int64_t{7}, kLatenessAllowed - 1}) {
    for (int i = 0; i < 50; ++i) loop.Pass(*loop.NextWake() + late);
  }
  EXPECT_EQ(form.GameClock().DroppedTicks(), 0);
  EXPECT_EQ(polls, form.GameClock().Now() / 10);
}

TEST_F(WakeFixture, aPassLaterThanThatDropsThePollsTicksThatFellBehind) {
  Poll();
  loop.Pass(*loop.NextWake());
  loop.Pass(*loop.NextWake() + kLatenessAllowed);
  EXPECT_GT(form.GameClock().DroppedTicks(), 0);
}

}  // namespace
