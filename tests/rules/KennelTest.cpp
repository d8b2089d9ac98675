/*
 * Tests the sleep order on the first nights, with Kennel starting from full vitals. A click on
 * Image10 enables Timer7. Timer7Timer switches to Timer8 only when Image1 is at left 64 while both
 * night images show. The tests trace with exact timestamps the walk-in, the freezing of sleep and
 * decay, coming out at daybreak, and orders given from the wrong spot or too late.
 */
#include "GameFixture.h"

namespace {

// The first night with a well-fed dog that walks right past the door (left 64) at
// 62600: the order given at 60500 sends it in.
class Kennel : public Game {
 protected:
  void SetUp() override { SetVitals(100, 100, 100); }
  void OrderSleepAt(std::int64_t t) { ClickAt(t, f.Image10); }
};

// Image13 climbs from top 79 at 62740 to 64 at 63940. That is 15 pixels in 1200 ms, one pixel
// every 80 ms.
TEST_F(Kennel, theOrderWaitsForTheDoorThenTheDogWalksInAndIsHidden) {
  OrderSleepAt(60500);
  EXPECT_TRUE(f.Timer7->Enabled());
  EXPECT_EQ(f.Image14->Top(), 64);
  RunTo(62600);
  EXPECT_EQ(f.Image1->Left(), 64);
  RunTo(62660);  // the door test's tick
  EXPECT_FALSE(f.Timer7->Enabled());
  EXPECT_TRUE(f.Timer8->Enabled());
  RunTo(62739);
  EXPECT_EQ(f.Image1->Left(), 65) << "a step fell due before the walk-in began";
  EXPECT_TRUE(f.Image4->Visible());
  RunTo(62740);
  EXPECT_TRUE(f.Image13->Visible());
  EXPECT_EQ(f.Image13->Top(), 79);
  EXPECT_FALSE(f.Image1->Visible());
  EXPECT_FALSE(f.Image4->Visible());
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer2->Enabled());
  RunTo(63939);
  EXPECT_EQ(f.Image13->Top(), 65);
  RunTo(63940);
  EXPECT_EQ(f.Image13->Top(), 64);
  EXPECT_FALSE(f.Image13->Visible());
  EXPECT_FALSE(f.Timer8->Enabled());
  EXPECT_EQ(f.Image13->Left(), 64);
}

// Outside at night, sleep drops from 100 to 90 at 62000. The first step in, at 62740, sets it back
// to 100 and turns off Timer16, and it holds there until daybreak.
TEST_F(Kennel, sleepDrainsOutsideAtNightAndIsHeldAtHundredFromTheFirstStepIn) {
  OrderSleepAt(60500);
  RunTo(61999);
  EXPECT_EQ(Sleep(), 100);
  RunTo(62000);
  EXPECT_EQ(Sleep(), 90);
  RunTo(62740);
  EXPECT_EQ(Sleep(), 100);
  EXPECT_FALSE(f.Timer16->Enabled());
  while (Now() < 79990) {
    RunFor(10);
    ASSERT_EQ(Sleep(), 100) << Now();
  }
}

// Timer14 goes off at 64000 with food at 60. It restarts at 82000, and the next decay comes 15000
// ms later, at 97000.
TEST_F(Kennel, theDecayPausesInsideAndResumesAFullFifteenSecondsAfterComingOut) {
  OrderSleepAt(60500);
  RunTo(63999);
  EXPECT_TRUE(f.Timer14->Enabled());
  RunTo(64000);  // Timer22's first tick with the dog inside
  EXPECT_FALSE(f.Timer14->Enabled());
  EXPECT_EQ(Food(), 60);
  RunTo(81999);
  EXPECT_EQ(Food(), 60) << "no decay at 75 s";
  RunTo(82000);
  EXPECT_TRUE(f.Timer14->Enabled());
  RunTo(96999);
  EXPECT_EQ(Food(), 60);
  RunTo(97000);
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Mood(), 50);
}

// Image14 moves from top 64 at 80000 to 79 at 81279 and is hidden at 81280. That is one pixel
// every 80 ms, and Image10 stays disabled the whole time.
TEST_F(Kennel, atDaybreakTheDogComesOutAndWalksOnLeftFromWhereItStopped) {
  OrderSleepAt(60500);
  RunTo(80000);
  EXPECT_EQ(f.Image13->Top(), 80);
  EXPECT_TRUE(f.Image14->Visible());
  EXPECT_EQ(f.Image14->Top(), 64);
  EXPECT_TRUE(f.Timer12->Enabled());
  while (Now() < 81270) {
    RunFor(10);
    ASSERT_FALSE(f.Image10->Enabled()) << "the coming out is never interrupted: " << Now();
  }
  RunTo(81279);
  EXPECT_EQ(f.Image14->Top(), 79);
  RunTo(81280);
  EXPECT_FALSE(f.Image14->Visible());
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer12->Enabled());
  EXPECT_FALSE(f.Image1->Visible()) << "shown again at its first step";
  RunTo(81360);
  EXPECT_TRUE(f.Image1->Visible());
  EXPECT_EQ(f.Image1->Left(), 64);
  EXPECT_EQ(Sleep(), 100);
}

TEST_F(Kennel, theDoorTestNeedsExactlyLeftSixtyFourAtNight) {
  struct Case {
    int left;
    bool night;
    bool walksIn;
  };
  // Only left 64 at night walks in; one pixel either side, or the door by day, leaves Timer7 on.
  const Case cases[] = {{63, true, false}, {64, true, true}, {65, true, false}, {64, false, false}};
  for (const Case& c : cases) {
    // Timer8 and Timer7 are reset for each case so that one case's result cannot carry into the
    // next.
    f.Timer8->SetEnabled(false);
    f.Timer7->SetEnabled(true);
    f.Image1->SetLeft(c.left);
    for (TImage* night : {f.Image11, f.Image12}) night->SetVisible(c.night);
    f.Timer7Timer(f.Timer7);
    EXPECT_EQ(f.Timer8->Enabled(), c.walksIn) << c.left << (c.night ? " night" : " day");
    EXPECT_EQ(f.Timer7->Enabled(), !c.walksIn);
  }
}

TEST_F(Kennel, aDogWalkingLeftAlsoStopsAtTheDoor) {
  // Second night: the dog walks right past 107, turns at 153 (143640) and comes back left
  // to the door at 150760.
  RunTo(79990);
  SetVitals(100, 100, 100);
  RunTo(120000);
  SetVitals(100, 100, 100);
  OrderSleepAt(140005);
  RunTo(150760);
  ASSERT_TRUE(f.Timer1->Enabled());
  ASSERT_EQ(f.Image1->Left(), 64);
  // RunUntilTrue steps 1 ms at a time, so this finds the exact millisecond Image13 first leaves
  // top 80.
  const std::int64_t in = RunUntilTrue([&] { return f.Image13->Top() < 80; }, 160000);
  EXPECT_EQ(in, 150885) << "door test at 150805, first walk-in step one interval later";
  EXPECT_EQ(f.Image1->Left(), 63) << "halted one pixel past the door";
}

TEST_F(Kennel, anOrderTooLateInTheNightStaysPendingThroughTheDay) {
  // An order at 79900 cannot reach the door before daybreak, so Timer7 stays enabled through the
  // day. The walk-in happens only after 140000.
  OrderSleepAt(79900);
  RunTo(79990);
  SetVitals(100, 100, 100);
  RunTo(120000);
  SetVitals(100, 100, 100);
  RunTo(139999);
  EXPECT_TRUE(f.Timer7->Enabled()) << "pending while the dog passed the door by day";
  EXPECT_EQ(f.Image13->Top(), 80);
  const std::int64_t in = RunUntilTrue([&] { return f.Image13->Top() < 80; }, 160000);
  EXPECT_GT(in, 140000);
  EXPECT_FALSE(f.Timer7->Enabled());
}

TEST_F(Kennel, aWalkInUnderWayAtDaybreakFinishesThenTheDogComesOut) {
  RunTo(79000);
  // With the walking timers off and Image1 placed at left 64, the door test at 79080 passes.
  f.Timer1->SetEnabled(false);
  f.Timer2->SetEnabled(false);
  f.Image1->SetLeft(64);
  OrderSleepAt(79000);  // door test at 79080, steps from 79160 to 80360
  RunTo(80000);
  EXPECT_TRUE(f.Image2->Visible());
  EXPECT_GT(f.Image13->Top(), 64);
  EXPECT_LT(f.Image13->Top(), 80);
  RunTo(80360);
  EXPECT_EQ(f.Image13->Top(), 64);
  EXPECT_FALSE(f.Image14->Visible());
  RunTo(80400);  // Timer11's next tick
  // The finished walk-in is undone at Timer11's tick, and Timer12 starts the coming out.
  EXPECT_EQ(f.Image13->Top(), 80);
  EXPECT_TRUE(f.Image14->Visible());
  EXPECT_TRUE(f.Timer12->Enabled());
}

TEST_F(Kennel, byDaySleepNeitherDrainsNorRecovers) {
  // By day, sleep set to 70 stays at 70, and Timer16 stays off.
  SetVitals(100, 70, 100);
  RunTo(59990);
  EXPECT_EQ(Sleep(), 70);
  EXPECT_FALSE(f.Timer16->Enabled());
}

}  // namespace
