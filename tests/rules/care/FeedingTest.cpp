/*
 * Checks the four bone pictures of the action bar. Each accepted click adds 10 food, clamped at
 * 100, and moves the shown bone on through Image6, Image7, Image8, Image9 and back. The first
 * click of a series opens a five-second feeding window on Timer5; its end disables the bones. By
 * day the action-bar poll re-enables them 10 ms later. Timer6 then re-polls every 5 s while food
 * is 100, and Timer19 disables them only at 100.
 */
#include "../GameFixture.h"

namespace {

class Feeding : public Game {
 protected:
  // The feed picture on show; exactly one of the four is visible while the game runs.
  const TImage* ShownBone() const {
    const TImage* shown = nullptr;
    // A second visible bone fails the test; the result is nullptr when none shows.
    for (const TImage* bone : Bones()) {
      if (!bone->Visible()) continue;
      EXPECT_EQ(shown, nullptr) << "two bones at once: " << shown->Name() << ", " << bone->Name();
      shown = bone;
    }
    return shown;
  }
  std::vector<const TImage*> Bones() const { return {f.Image6, f.Image7, f.Image8, f.Image9}; }
  void ExpectBonesEnabled(bool enabled) const {
    for (const TImage* bone : Bones()) EXPECT_EQ(bone->Enabled(), enabled) << bone->Name();
  }
  // Clicks on whichever bone shows; a second apart, so no two make a double-click.
  void Feed(std::int64_t t) { ClickAt(t, ShownBone()); }
};

TEST_F(Feeding, eachClickAddsTenAndEatsTheBoneAwayUntilItComesBackWhole) {
  EXPECT_EQ(ShownBone(), f.Image6);
  struct After {
    int food;
    const TImage* bone;
  };
  // Six clicks from food 50 give 60, 70, 80, 90, 100 and 100 again: the clamp holds the food while
  // the bone still moves on.
  const After afterClick[] = {{60, f.Image7}, {70, f.Image8},  {80, f.Image9},
                              {90, f.Image6}, {100, f.Image7}, {100, f.Image8}};
  std::int64_t t = 1000;
  for (const After& a : afterClick) {
    SCOPED_TRACE(t);
    Feed(t);
    EXPECT_EQ(Food(), a.food);
    EXPECT_EQ(ShownBone(), a.bone);
    t += 1000;
  }
}

TEST_F(Feeding, theFeedingWindowEndsFiveSecondsAfterTheFirstClickOfASeries) {
  // The clicks at 2000 and 4000 fall inside the window opened at 0, so it still closes at 5000.
  Feed(0);
  Feed(2000);
  Feed(4000);
  EXPECT_EQ(Food(), 80);
  RunTo(4999);
  EXPECT_TRUE(f.Timer5->Enabled());
  EXPECT_FALSE(f.Timer6->Enabled());
  RunTo(5000);
  EXPECT_FALSE(f.Timer5->Enabled());
  EXPECT_TRUE(f.Timer6->Enabled()) << "the re-enabling poll takes over";
}

TEST_F(Feeding, byDayTheEndOfTheFeedingWindowHoldsTheBoneOnlyUntilTheNextActionBarPoll) {
  Feed(5);
  // The window opened at 5 closes at 5005, and the action-bar poll's tick at 5010 re-enables the
  // bones, so the click at 5007 is lost.
  RunTo(5004);
  ExpectBonesEnabled(true);
  RunTo(5005);
  ExpectBonesEnabled(false);
  ClickAt(5007, f.Image7);
  EXPECT_EQ(Food(), 60) << "a disabled bone takes no click";
  RunTo(5010);
  ExpectBonesEnabled(true);
}

TEST_F(Feeding, atAHundredTheReenablingPollKeepsPollingUntilTheNextDecay) {
  // Five clicks from 1005 to 5005 take food from 50 to 100. Timer6 starts at 6005 and re-polls
  // every 5 s while food stays 100, until the decay at 15000 leaves 90 and its 16005 tick enables
  // the bones and stops it.
  for (std::int64_t t = 1005; t <= 5005; t += 1000) Feed(t);
  EXPECT_EQ(Food(), 100);
  RunTo(6005);
  EXPECT_TRUE(f.Timer6->Enabled());
  RunTo(11005);
  EXPECT_TRUE(f.Timer6->Enabled()) << "food 100: nothing done, polled again 5 s later";
  RunTo(15000);
  EXPECT_EQ(Food(), 90);
  RunTo(16004);
  EXPECT_TRUE(f.Timer6->Enabled());
  RunTo(16005);
  EXPECT_FALSE(f.Timer6->Enabled());
  ExpectBonesEnabled(true);
}

TEST_F(Feeding, aDoubleClickFeedsOnce) {
  Feed(1000);
  // Only 200 ms after the first click, this one counts as a double-click; the one at 1800 is 600
  // ms later and counts.
  Feed(1200);
  EXPECT_EQ(Food(), 60);
  EXPECT_EQ(ShownBone(), f.Image7);
  Feed(1800);
  EXPECT_EQ(Food(), 70) << "a later press is a click of its own";
  EXPECT_EQ(ShownBone(), f.Image8);
}

TEST_F(Feeding, atNightTheBoneTakesAClickOnlyBetweenTheReenablingPollAndTheNextActionBarPoll) {
  RunTo(50000);
  SetVitals(50, 100, 50);
  Feed(50005);  // its window ends at 55005; Timer6 then ticks at 60005, by night
  EXPECT_EQ(Food(), 60);
  RunTo(60004);
  ASSERT_TRUE(Night());
  // The decay at 60000 took food from 60 to 50.
  EXPECT_EQ(Food(), 50);
  ExpectBonesEnabled(false);
  // The re-enabling tick at 60005 let this click in, moving the bone from Image7 to Image8.
  Feed(60007);
  EXPECT_EQ(Food(), 60);
  EXPECT_EQ(ShownBone(), f.Image8);
  RunTo(60010);
  ExpectBonesEnabled(false);
  Feed(61000);
  EXPECT_EQ(Food(), 60) << "refused at night";
  EXPECT_EQ(ShownBone(), f.Image8);
}

TEST_F(Feeding, theSleepDrainRunsAtNightAndIsStoppedByDay) {
  SetVitals(100, 100, 100);
  RunTo(59990);
  EXPECT_FALSE(f.Timer16->Enabled());
  RunTo(60000);
  EXPECT_TRUE(f.Timer16->Enabled());
  RunTo(79990);
  EXPECT_TRUE(f.Timer16->Enabled());
  RunTo(80000);
  EXPECT_FALSE(f.Timer16->Enabled());
}

// By day the action-bar poll enables the bones right after every tick of the lock, so
// the lock is seen only between the two: run its tick alone.
TEST_F(Feeding, theFullStomachLockDisablesTheBonesOnlyAtAHundred) {
  const struct {
    int food;
    bool enabled;
  } cases[] = {{90, true}, {100, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.food);
    SetVitals(c.food, 100, 50);
    for (TImage* bone : {f.Image6, f.Image7, f.Image8, f.Image9}) bone->SetEnabled(true);
    // Calling the handler directly runs the lock once, with no action-bar poll to re-enable the
    // bones after it.
    f.Timer19Timer(f.Timer19);
    ExpectBonesEnabled(c.enabled);
  }
}

}  // namespace
