/*
 * Checks that a click on a visible dog picture in hunt mode costs 10 food and 20 mood, and that
 * the same click outside hunt mode changes nothing. Each PenaltyCase passes through Prepare, which
 * sets the vitals before or after the play click as its times require, runs the clock to the click
 * moment and requires the picture to be visible. Penalty then shoots one picture again and again,
 * down to the floor of zero and the loss it brings.
 */
#include "HuntFixture.h"

namespace {

struct Vitals {
  int food, sleep, mood;
};

// A click on a dog picture, in hunt mode or not. The dog walks left from 1080 and
// right from 8120; at food or mood 20 it lies down facing its way; sleep at 0 shows
// the grave, which hides the play button, so the hunt begins before the loss.
struct PenaltyCase {
  const char* name;
  // Member pointer into TForm1, read against the fixture's form as f.*picture, so one case table
  // covers all five pictures.
  TImage* TForm1::*picture;
  std::int64_t setUpAt;
  Vitals vitals;
  std::int64_t playAt;
  std::int64_t clickAt;
  int foodAfter, moodAfter;
};

class DogPenalty : public Hunt, public ::testing::WithParamInterface<PenaltyCase> {
 protected:
  void Prepare(bool hunt) {
    const PenaltyCase& c = GetParam();
    const auto setUp = [&] {
      RunTo(c.setUpAt);
      SetVitals(c.vitals.food, c.vitals.sleep, c.vitals.mood);
    };
    // The vitals are set before the play click when setUpAt <= playAt and after it otherwise; the
    // grave case plays at 1200 and only then sets sleep 0 at 1500.
    if (c.setUpAt <= c.playAt) setUp();
    if (hunt) PlayAt(c.playAt);
    if (c.setUpAt > c.playAt) setUp();
    RunTo(c.clickAt);
    // ASSERT in a helper returns only from Prepare, so each test checks HasFatalFailure itself
    // before clicking.
    ASSERT_TRUE((f.*c.picture)->Visible());
  }
};

TEST_P(DogPenalty, aShotAtTheDogInHuntModeCostsTenFoodAndTwentyMood) {
  const PenaltyCase& c = GetParam();
  Prepare(true);
  if (HasFatalFailure()) return;
  // ClickReaching returns the control that took the press, so this also proves no other picture
  // lay over the dog.
  EXPECT_EQ(ClickReaching(c.clickAt, f.*c.picture), f.*c.picture);
  EXPECT_EQ(Food(), c.foodAfter);
  EXPECT_EQ(Mood(), c.moodAfter);
}

TEST_P(DogPenalty, aClickOnTheDogOutsideHuntModeDoesNothing) {
  const PenaltyCase& c = GetParam();
  Prepare(false);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ClickReaching(c.clickAt, f.*c.picture), f.*c.picture);
  EXPECT_EQ(Food(), c.vitals.food);
  EXPECT_EQ(Mood(), c.vitals.mood);
}

INSTANTIATE_TEST_SUITE_P(
    OnEveryDogPicture, DogPenalty,
    ::testing::Values(
        PenaltyCase{"walkingLeft", &TForm1::Image1, 0, {50, 100, 50}, 2000, 2100, 40, 30},
        PenaltyCase{"walkingRight", &TForm1::Image4, 0, {50, 100, 50}, 9000, 9100, 40, 30},
        PenaltyCase{"lyingFacingLeft", &TForm1::Image15, 0, {50, 100, 20}, 2000, 2100, 40, 0},
        PenaltyCase{"lyingFacingRight", &TForm1::Image16, 0, {50, 100, 20}, 9000, 9100, 40, 0},
        PenaltyCase{"grave", &TForm1::Image21, 1500, {50, 0, 50}, 1200, 2100, 40, 30}),
    [](const ::testing::TestParamInfo<PenaltyCase>& info) { return std::string(info.param.name); });

using Penalty = Hunt;

// Mood starts at 70 so that two shots (70 to 50 to 30) stay above zero before the floor is tested.
TEST_F(Penalty, eachShotAtTheDogCostsAgainDownToTheFloorOfZero) {
  SetVitals(50, 100, 70);
  PlayAt(2000);
  EXPECT_EQ(ClickReaching(2100, f.Image1), f.Image1);
  EXPECT_EQ(Food(), 40);
  EXPECT_EQ(Mood(), 50);
  EXPECT_EQ(ClickReaching(2700, f.Image1), f.Image1);
  EXPECT_EQ(Food(), 30);
  EXPECT_EQ(Mood(), 30);
  // The clock is run to 3305 first so the new vitals apply at the moment of the third shot.
  RunTo(3305);
  SetVitals(10, 100, 10);
  EXPECT_EQ(ClickReaching(3305, f.Image1), f.Image1);
  EXPECT_EQ(Food(), 0);
  EXPECT_EQ(Mood(), 0) << "10 less 20 stops at the floor";
  RunTo(3310);
  ASSERT_TRUE(f.Image21->Visible()) << "the loss shows the grave";
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Вы проиграли!"});
  // After the loss the grave takes the click, and food and mood stay at zero.
  EXPECT_EQ(ClickReaching(4000, f.Image21), f.Image21);
  EXPECT_EQ(Food(), 0);
  EXPECT_EQ(Mood(), 0);
}

}  // namespace
