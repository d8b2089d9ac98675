/*
 * Checks the weak dog. With food or mood at 20 or below, a poll ticking every 10 ms shows a lying
 * picture: Image15 when walking left and Image16 when walking right. It also enables the heal
 * button Image17 and disables the sleep button Image10. Healing sets food and mood to 50, and the
 * lying pictures go at the poll's next tick.
 */
#include "../GameFixture.h"

namespace {

// The dog's walk with untouched vitals: the egg falls until 1000, the dog walks left
// until it turns at 8120, then right until 20440.
enum class Walking { Neither, Left, Right };

struct WeakCase {
  const char* name;
  int food;
  int mood;
  Walking walking;
  bool wasWeak;  // the weak pictures shown before the tick (as they are at start-up)
  // Whether Image15 and Image16 are expected to show after the tick.
  bool lyingLeft;
  bool lyingRight;
};

class WeakDog : public Game, public ::testing::WithParamInterface<WeakCase> {
 protected:
  // Brings the game to the walking state asked for, with the weak pictures as asked,
  // then sets the vitals and runs one tick of the poll.
  void Arrange(const WeakCase& c) {
    // At 500 the egg is still falling, at 5000 the dog walks left (it turns at 8120), and at 10000
    // it walks right.
    std::int64_t tick = 500;
    if (c.walking == Walking::Left) tick = 5000;
    if (c.walking == Walking::Right) tick = 10000;
    // With 20 and 20 from the start, the weak pictures are shown 10 ms before the tick; otherwise
    // the default 50 and 50 have hidden them by then.
    if (c.wasWeak) SetVitals(20, 100, 20);
    RunTo(tick - 10);
    ASSERT_EQ(f.Timer1->Enabled(), c.walking == Walking::Left);
    ASSERT_EQ(f.Timer2->Enabled(), c.walking == Walking::Right);
    ASSERT_EQ(f.Image15->Visible() || f.Image16->Visible(), c.wasWeak);
    // Writing the tested vitals 10 ms before the tick lets exactly one poll tick judge them.
    SetVitals(c.food, 100, c.mood);
    RunTo(tick);
  }
};

TEST_P(WeakDog, liesFacingTheWayItWalksAndOnlyThenCanBeHealed) {
  const WeakCase& c = GetParam();
  Arrange(c);
  EXPECT_EQ(f.Image15->Visible(), c.lyingLeft);
  EXPECT_EQ(f.Image16->Visible(), c.lyingRight);
  EXPECT_EQ(f.Image17->Enabled(), c.lyingLeft || c.lyingRight);
  if (c.lyingLeft || c.lyingRight) {
    EXPECT_FALSE(f.Image10->Enabled()) << "the sleep button is refused";
  }
}

// When the dog is not walking, one low gauge hides both pictures, while both low leaves them as
// they were; when it is walking, the picture facing its way shows whichever gauge is low.
INSTANTIATE_TEST_SUITE_P(
    ByVitalsAndWalk, WeakDog,
    ::testing::Values(
        WeakCase{"bothAboveTwentyWalkingLeft", 50, 50, Walking::Left, false, false, false},
        WeakCase{"bothAboveTwentyWalkingRight", 30, 30, Walking::Right, false, false, false},
        WeakCase{"bothAboveTwentyAtStartUp", 50, 50, Walking::Neither, true, false, false},
        WeakCase{"moodLowWalkingLeft", 30, 20, Walking::Left, false, true, false},
        WeakCase{"foodLowWalkingRight", 20, 50, Walking::Right, false, false, true},
        WeakCase{"moodLowWalkingRight", 90, 10, Walking::Right, false, false, true},
        WeakCase{"bothLowWalkingLeft", 20, 20, Walking::Left, false, true, false},
        WeakCase{"bothLowWalkingRight", 20, 20, Walking::Right, false, false, true},
        WeakCase{"oneLowNotWalkingHidesBoth", 30, 20, Walking::Neither, true, false, false},
        WeakCase{"bothLowNotWalkingKeepsThemShown", 20, 20, Walking::Neither, true, true, true},
        WeakCase{"bothLowNotWalkingKeepsThemHidden", 20, 20, Walking::Neither, false, false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

using Healing = Game;

TEST_F(Healing, theHealButtonSetsFoodAndMoodToFiftyAndTheDogGetsUp) {
  RunTo(5000);
  // Mood 10 while walking left shows Image15 at the 5010 tick.
  SetVitals(90, 100, 10);
  RunTo(5010);
  ASSERT_TRUE(f.Image15->Visible());
  ASSERT_TRUE(f.Image17->Enabled());
  ClickAt(5015, f.Image17);
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Mood(), 50);
  EXPECT_TRUE(f.Image15->Visible()) << "until the poll's next tick";
  RunTo(5020);
  EXPECT_FALSE(f.Image15->Visible());
  EXPECT_FALSE(f.Image16->Visible());
  EXPECT_FALSE(f.Image17->Enabled());
}

TEST_F(Healing, theHealButtonRefusesClicksWhileTheDogIsWell) {
  RunTo(5000);
  SetVitals(90, 100, 30);
  ClickAt(5015, f.Image17);
  EXPECT_EQ(Food(), 90);
  EXPECT_EQ(Mood(), 30);
}

TEST_F(Healing, atNightAWeakDogCannotBeSentToSleep) {
  RunTo(59000);
  SetVitals(50, 100, 50);  // no run-away at 60 s
  // Vitals of 50 at 59000 keep food above 10 after the 60000 decay, so no run-away; the weak
  // vitals written at 60005 are judged by night at the 60010 tick.
  RunTo(60005);
  SetVitals(30, 100, 20);
  RunTo(60010);
  ASSERT_TRUE(Night());
  ASSERT_TRUE(f.Image15->Visible() || f.Image16->Visible());
  // Every poll tick over the next second must leave the sleep button disabled.
  for (std::int64_t t = 60010; t < 61000; t += 10) {
    RunTo(t);
    ASSERT_FALSE(f.Image10->Enabled()) << t;
  }
  ClickAt(61005, f.Image10);
  EXPECT_FALSE(f.Timer7->Enabled()) << "no sleep order";
  ClickAt(62005, f.Image17);
  RunTo(62010);
  EXPECT_TRUE(f.Image10->Enabled()) << "healed, the sleep button works again at night";
}

}  // namespace
