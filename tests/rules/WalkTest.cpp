/*
 * Checks the dog's walk by running the game clock to chosen milliseconds and reading picture
 * positions and timer states. The egg falls one pixel per 20 ms tick until 1000. The dog then
 * steps one pixel every 80 ms: left under Timer1 with Image1 shown, or right under Timer2 with
 * Image4 shown. It turns one pixel past either edge, and the followers copy its place on their own
 * 80 ms tick, 40 ms after each step.
 */
#include "GameFixture.h"

namespace {

using Walk = Game;

TEST_F(Walk, theEggIsFirstSeenAtTopMinusTwoAndLandsOnItsFiftiethTick) {
  RunTo(19);
  EXPECT_FALSE(f.Image3->Visible());
  RunTo(20);
  EXPECT_TRUE(f.Image3->Visible());
  EXPECT_EQ(f.Image3->Top(), -2);
  // From -2 at 20 ms, one pixel per 20 ms tick gives -2 + 48 = 46 at 980 and 47 at 1000, the
  // fiftieth tick, where the egg is hidden and the dog appears.
  RunTo(999);
  EXPECT_EQ(f.Image3->Top(), 46);
  EXPECT_FALSE(f.Image1->Visible()) << "no dog before the egg lands";
  RunTo(1000);
  EXPECT_FALSE(f.Image3->Visible()) << "never seen at top 47";
  EXPECT_EQ(f.Image3->Top(), 47);
  EXPECT_TRUE(f.Image1->Visible());
  EXPECT_EQ(f.Image1->Left(), 88);
  EXPECT_EQ(f.Image1->Top(), 80);
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer3->Enabled());
}

TEST_F(Walk, theFirstStepComesOneIntervalAfterLandingAndGoesLeft) {
  RunTo(1079);
  EXPECT_EQ(f.Image1->Left(), 88);
  RunTo(1080);
  EXPECT_EQ(f.Image1->Left(), 87);
  EXPECT_TRUE(f.Image1->Visible());
  EXPECT_FALSE(f.Image4->Visible());
}

TEST_F(Walk, dogTurnsOnePixelPastTheLeftEdge) {
  // Stepping left from 88 every 80 ms from 1080, Left reaches 0 on the 88th step at 8040 and -1 on
  // the 89th at 8120, where the turn happens.
  RunTo(8119);
  EXPECT_EQ(f.Image1->Left(), 0);
  EXPECT_TRUE(f.Timer1->Enabled()) << "no turn at 0";
  RunTo(8120);
  EXPECT_EQ(f.Image1->Left(), -1);
  EXPECT_FALSE(f.Image1->Visible());
  EXPECT_TRUE(f.Image4->Visible());
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_TRUE(f.Timer2->Enabled());
  RunTo(8200);
  EXPECT_EQ(f.Image1->Left(), 0) << "the turn adds no delay";
  EXPECT_TRUE(f.Image4->Visible());
}

TEST_F(Walk, dogTurnsOnePixelPastTheRightEdge) {
  SetVitals(100, 100, 100);
  // Walking right from -1 at 8120, Left reaches 153 after 154 steps, at 8120 + 154 × 80 = 20440;
  // 154 more steps back bring it to -1 at 32760.
  RunTo(20439);
  EXPECT_EQ(f.Image1->Left(), 152);
  EXPECT_TRUE(f.Timer2->Enabled()) << "no turn at 152";
  RunTo(20440);
  EXPECT_EQ(f.Image1->Left(), 153);
  EXPECT_TRUE(f.Image1->Visible());
  EXPECT_FALSE(f.Image4->Visible());
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer2->Enabled());
  RunTo(32760);
  EXPECT_EQ(f.Image1->Left(), -1) << "a whole lap is 308 steps";
}

TEST_F(Walk, neverBothWalkingTimersAndTheShownPictureFacesTheWay) {
  SetVitals(100, 100, 100);
  RunTo(1080);
  while (Now() < 40000) {
    RunFor(10);
    ASSERT_FALSE(f.Timer1->Enabled() && f.Timer2->Enabled()) << Now();
    if (f.Timer1->Enabled() && f.Image1->Left() >= 0) {
      ASSERT_TRUE(f.Image1->Visible()) << Now();
    }
    if (f.Timer2->Enabled() && f.Image1->Left() <= 152) {
      ASSERT_TRUE(f.Image4->Visible()) << Now();
    }
    ASSERT_EQ(f.Image1->Top(), 80);
  }
}

TEST_F(Walk, theFollowersCopyTheDogAtTheirOwnEightyMillisecondTick) {
  RunTo(1100);
  EXPECT_EQ(f.Image1->Left(), 87);
  // The followers tick at 1040 and 1120, so at 1100 they still hold the 88 they copied before the
  // 1080 step.
  EXPECT_EQ(f.Image4->Left(), 88) << "one step behind until the follower runs";
  RunTo(1120);
  for (const TImage* follower : {f.Image4, f.Image15, f.Image16, f.Image21}) {
    EXPECT_EQ(follower->Left(), 87) << follower->Name();
    EXPECT_EQ(follower->Top(), 80) << follower->Name();
  }
}

TEST_F(Walk, theFollowersKeepToAHaltedDog) {
  RunTo(5000);
  // Stopping Timer1 by hand halts the dog, while the followers' own tick keeps copying the
  // unchanged place.
  f.Timer1->SetEnabled(false);
  const int left = f.Image1->Left();
  RunTo(6000);
  EXPECT_EQ(f.Image21->Left(), left);
  EXPECT_EQ(f.Image15->Left(), left);
}

}  // namespace
