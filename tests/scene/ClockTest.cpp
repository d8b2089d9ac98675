/*
 * Checks the game clock that drives TTimer objects on a headless test form. It covers when timers
 * tick, their order by number inside one millisecond, starts and stops made by handlers, RunBefore
 * against RunUntil, catch-up and dropped ticks in real time, refused starts, errors raised in
 * handlers and message boxes. ClockFixture builds the form and the platform, and its Logged timers
 * record each tick as "name@ms" for comparison.
 */
#include <gtest/gtest.h>

#include "TestScene.h"

namespace {

struct ClockFixture : ::testing::Test {
  HeadlessPlatform platform;
  TestForm form{platform};
  std::vector<std::string> ticks;  // "name@ms"

  // Records the clock's current millisecond at each tick, so the expected lists read as exact tick
  // times.
  TTimer* Logged(const std::string& name, int number, unsigned interval, bool enabled) {
    TTimer* t = form.Timer(name, number, interval, enabled);
    t->OnTimer = [this, name](TObject*) {
      ticks.push_back(name + "@" + std::to_string(form.GameClock().Now()));
    };
    return t;
  }
  Clock& clock() { return form.GameClock(); }
};

TEST_F(ClockFixture, aTimerRunningAtStartTicksOncePerInterval) {
  Logged("A", 1, 80, true);
  clock().RunUntil(250);
  EXPECT_EQ(ticks, (std::vector<std::string>{"A@80", "A@160", "A@240"}));
}

// An interval of 1 is held to the 10 ms shortest period: running to 35 gives ticks at 10, 20 and
// 30 only.
TEST_F(ClockFixture, oneMillisecondTimersTickAtTheShortestPeriodOfTenMilliseconds) {
  Logged("poll", 1, 1, true);
  clock().RunUntil(35);
  EXPECT_EQ(ticks, (std::vector<std::string>{"poll@10", "poll@20", "poll@30"}));
}

// At 20, numbers 2, 15 and 30 tick in that order, although they were created as 30, 2, 15.
TEST_F(ClockFixture, timersDueTogetherTickInAscendingNumberWhateverTheOrderOfCreation) {
  Logged("third", 30, 20, true);
  Logged("first", 2, 10, true);
  Logged("second", 15, 20, true);
  clock().RunUntil(20);
  EXPECT_EQ(ticks, (std::vector<std::string>{"first@10", "first@20", "second@20", "third@20"}));
}

// The stopper (number 1) runs before "later" (number 5) in every millisecond and disables it
// first, so "later" never ticks.
TEST_F(ClockFixture, aTimerStoppedBeforeItsTurnInTheSameMillisecondDoesNotTick) {
  TTimer* later = Logged("later", 5, 10, true);
  TTimer* stopper = form.Timer("stopper", 1, 10, true);
  stopper->OnTimer = [&](TObject*) { later->SetEnabled(false); };
  clock().RunUntil(100);
  EXPECT_TRUE(ticks.empty());
}

// The starter enables "started" at 30, so its first tick is a full period later, at 40.
TEST_F(ClockFixture, aTimerStartedDuringAMillisecondNeverTicksAtThatMillisecond) {
  TTimer* started = Logged("started", 1, 10, false);
  TTimer* starter = form.Timer("starter", 5, 30, true);
  starter->OnTimer = [&](TObject*) { started->SetEnabled(true); };
  clock().RunUntil(50);
  EXPECT_EQ(ticks, (std::vector<std::string>{"started@40", "started@50"}));
}

// The poke re-enables an already running timer every 10 ms, and the 80 ms grid stays in place.
TEST_F(ClockFixture, startingARunningTimerDoesNotShiftItsPeriod) {
  TTimer* self = form.Timer("self", 1, 80, true);
  self->OnTimer = [&](TObject*) {
    self->SetEnabled(true);
    ticks.push_back(std::to_string(clock().Now()));
  };
  TTimer* poke = form.Timer("poke", 2, 10, true);
  poke->OnTimer = [&](TObject*) { self->SetEnabled(true); };
  clock().RunUntil(240);
  EXPECT_EQ(ticks, (std::vector<std::string>{"80", "160", "240"}));
}

// The last restart is at 10000, so once the restarter stops, the first tick comes at 12000.
TEST_F(ClockFixture, stoppingAndStartingAgainBeginsAFreshFullPeriod) {
  TTimer* slow = Logged("slow", 1, 2000, true);
  TTimer* restarter = form.Timer("restarter", 2, 10, true);
  restarter->OnTimer = [&](TObject*) {
    slow->SetEnabled(false);
    slow->SetEnabled(true);
  };
  clock().RunUntil(10000);
  EXPECT_TRUE(ticks.empty()) << "a timer restarted at every poll never completes its period";
  restarter->SetEnabled(false);
  clock().RunUntil(12000);
  EXPECT_EQ(ticks, (std::vector<std::string>{"slow@12000"}));
}

// RunBefore moves Now to 20 but leaves the tick due at 20 for the next RunUntil.
TEST_F(ClockFixture, runBeforeLeavesTheTicksOfThatMillisecondForLater) {
  Logged("A", 1, 10, true);
  clock().RunBefore(20);
  EXPECT_EQ(ticks, (std::vector<std::string>{"A@10"}));
  EXPECT_EQ(clock().Now(), 20);
  clock().RunUntil(20);
  EXPECT_EQ(ticks.back(), "A@20");
}

TEST_F(ClockFixture, inRealTimeALateTimerTicksOnceAndKeepsItsPhase) {
  clock().SetRealTime(true);
  Logged("A", 1, 80, true);
  clock().RunUntil(1000);  // the loop was busy for a second
  EXPECT_EQ(ticks, (std::vector<std::string>{"A@80"}));
  EXPECT_EQ(clock().NextDue(), 1040);  // still on the 80 ms grid
  clock().RunUntil(1040);
  EXPECT_EQ(ticks.back(), "A@1040");
}

// The window wakes once a 20 ms frame, a few milliseconds late at times; a 10 ms
// timer must still tick at every one of its moments, in order.
TEST_F(ClockFixture, inRealTimeTicksWithinTheCatchUpAllRunWhenPassesComeAFrameApart) {
  // The second argument is the catch-up window in ms; each pass here comes within it, so no tick
  // is dropped.
  clock().SetRealTime(true, 40);
  Logged("poll", 1, 1, true);
  Logged("walk", 2, 80, true);
  for (const std::int64_t pass : {20, 43, 60, 80, 101, 120, 160}) clock().RunUntil(pass);
  std::vector<std::string> expected;
  for (int t = 10; t <= 160; t += 10) {
    expected.push_back("poll@" + std::to_string(t));
    if (t % 80 == 0) expected.push_back("walk@" + std::to_string(t));
  }
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(clock().DroppedTicks(), 0);
}

// Of the ticks due from 10 to 1000, the late first one runs and then the last 40 ms (970 to 1000);
// the 95 from 20 to 960 are dropped.
TEST_F(ClockFixture, inRealTimeALongStallRunsOnlyTheLateTickAndTheLastCatchUpsWorth) {
  clock().SetRealTime(true, 40);
  Logged("poll", 1, 1, true);
  clock().RunUntil(1000);  // the loop was busy for a second
  EXPECT_EQ(ticks,
            (std::vector<std::string>{"poll@10", "poll@970", "poll@980", "poll@990", "poll@1000"}));
  EXPECT_EQ(clock().NextDue(), 1010);
  EXPECT_EQ(clock().DroppedTicks(), 95);  // 20 to 960
}

// From 80 to 960 in steps of 80 makes 12 ticks.
TEST_F(ClockFixture, onTheVirtualClockNoTickIsEverLost) {
  Logged("A", 1, 80, true);
  clock().RunUntil(1000);
  EXPECT_EQ(ticks.size(), 12u);
}

// The refusal throws but leaves the flag true, so the timer must be disabled and enabled again;
// started at 100, it ticks at 110.
TEST_F(ClockFixture, aRefusedStartRaisesNotEnoughTimersAndTheFlagReadsEnabledWithoutTicks) {
  TTimer* t = Logged("A", 1, 10, false);
  clock().SetRefuseStarts(true);
  try {
    t->SetEnabled(true);
    FAIL() << "expected a refusal";
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
  EXPECT_TRUE(t->Enabled());
  clock().RunUntil(100);
  EXPECT_TRUE(ticks.empty());
  clock().SetRefuseStarts(false);
  t->SetEnabled(false);
  t->SetEnabled(true);
  clock().RunUntil(110);
  EXPECT_EQ(ticks, (std::vector<std::string>{"A@110"}));
}

// The box text adds a full stop to the exception message. "other" was refused inside the handler
// and never restarted, so it stays silent.
TEST_F(ClockFixture, anErrorInAHandlerEndsThatHandlerShowsTheErrorBoxAndTheGameGoesOn) {
  TTimer* other = Logged("other", 2, 10, false);
  TTimer* failing = form.Timer("failing", 1, 10, true);
  int reached = 0;
  failing->OnTimer = [&](TObject*) {
    clock().SetRefuseStarts(true);
    other->SetEnabled(true);
    ++reached;  // never: the refusal ends the handler
  };
  clock().RunUntil(10);
  EXPECT_EQ(reached, 0);
  ASSERT_EQ(platform.Boxes().size(), 1u);
  EXPECT_EQ(platform.Boxes()[0], "Not enough timers available.");
  failing->SetEnabled(false);
  clock().SetRefuseStarts(false);
  clock().RunUntil(100);
  EXPECT_TRUE(ticks.empty()) << "the refused timer reads enabled but never ticks";
}

// The box opens at 1000 and is dismissed at 1400. The walker keeps its 80 ms grid the whole time
// and does not tick twice after the box closes.
TEST_F(ClockFixture, behindABoxOpenedByAHandlerTheOtherTimersTickWithoutDoubleTicks) {
  Logged("walker", 2, 80, true);
  TTimer* boxOpener = form.Timer("boxOpener", 1, 1000, true);
  boxOpener->OnTimer = [&](TObject*) {
    boxOpener->SetEnabled(false);
    form.ShowMessage("box", [&] { ticks.push_back("dismissed@" + std::to_string(clock().Now())); });
  };
  clock().RunUntil(1400);  // the player reads the box for 400 ms
  form.Dismiss();
  clock().RunUntil(1600);
  std::vector<std::string> expected;
  for (int t = 80; t <= 1400; t += 80) expected.push_back("walker@" + std::to_string(t));
  expected.push_back("dismissed@1400");
  for (int t = 1440; t <= 1600; t += 80) expected.push_back("walker@" + std::to_string(t));
  EXPECT_EQ(ticks, expected);
}

}  // namespace
