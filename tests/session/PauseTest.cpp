// A paused game's clock stands still: no tick, no input, no gap in its record; it goes
// on from the millisecond at which it stopped.
#include <gtest/gtest.h>

#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "script/Dump.h"
#include "session/GameTime.h"
#include "session/Session.h"

namespace {

TEST(GameTime, standsStillWhilePausedAndGoesOnFromTheSameMillisecond) {
  GameTime time;
  time.StartAt(1000, 0);
  EXPECT_EQ(time.Now(1500), 500);
  time.Pause(1500);
  time.Pause(1700);  // twice: the first stands
  EXPECT_EQ(time.Now(9000), 500);
  time.Resume(9000);
  EXPECT_EQ(time.Now(9000), 500);
  EXPECT_EQ(time.Now(9250), 750);
  time.Resume(9300);  // running already: nothing
  EXPECT_EQ(time.Now(9300), 800);
}

struct Paused : ::testing::Test {
  HeadlessPlatform platform;
  Session session{platform};
  TForm1& form() { return session.Form(); }
};

TEST_F(Paused, noTimerTicksAndNoWakeIsDueWhilePaused) {
  session.Pass(10000);
  const std::string before = DumpState(form()).dump();
  session.Pause(10000);
  EXPECT_EQ(session.MillisecondsToWake(10000), -1);
  session.Pass(70000);  // a minute: nightfall, decay and the walk would all have come
  EXPECT_EQ(DumpState(form()).dump(), before);
  EXPECT_EQ(form().GameClock().Now(), 10000);
}

TEST_F(Paused, inputIsIgnoredUntilTheGameGoesOn) {
  session.Pass(5000);
  session.Pause(5000);
  bool taken = false;
  EXPECT_FALSE(session.Input(6000, [&] { taken = true; }));
  EXPECT_FALSE(taken);
  session.Resume(60000);
  EXPECT_TRUE(session.Input(60010, [&] { taken = true; }));
  EXPECT_TRUE(taken);
  EXPECT_EQ(form().GameClock().Now(), 5010);
}

TEST_F(Paused, aPausedGamePlaysOnAsOneThatWasNeverPaused) {
  HeadlessPlatform otherPlatform;
  Session unpaused(otherPlatform);
  for (std::int64_t t = 40; t <= 20000; t += 40) unpaused.Pass(t);
  for (std::int64_t t = 40; t <= 8000; t += 40) session.Pass(t);
  session.Pause(8000);
  session.Resume(50000);
  for (std::int64_t t = 50040; t <= 62000; t += 40) session.Pass(t);
  EXPECT_EQ(DumpState(form()).dump(), DumpState(unpaused.Form()).dump());
}

}  // namespace
