/*
 * Tests the day and night cycle through the Game fixture. At chosen times it checks which images
 * show, which timers run, and which buttons take clicks.
 */
#include "GameFixture.h"

namespace {

using DayNight = Game;

// Each check is paired with its opposite, so a state that is both day and night, or neither,
// fails.
void ExpectDay(const TForm1& f, bool day) {
  EXPECT_EQ(f.Image2->Visible(), day);
  EXPECT_EQ(f.Image5->Visible(), day);
  EXPECT_EQ(f.Image11->Visible(), !day);
  EXPECT_EQ(f.Image12->Visible(), !day);
  EXPECT_EQ(f.Timer9->Enabled(), day);
  EXPECT_EQ(f.Timer10->Enabled(), !day);
}

TEST_F(DayNight, sixtySecondsOfDayThenTwentyOfNightForever) {
  struct Moment {
    std::int64_t t;
    bool day;
  };
  // The cycle is 80000 ms: day for the first 60000, then night. For example, 140000 = 80000 +
  // 60000 starts night, and 400000 = 5 × 80000 is day.
  const Moment moments[] = {{0, true},      {59999, true},   {60000, false},  {79999, false},
                            {80000, true},  {139999, true},  {140000, false}, {160000, true},
                            {219999, true}, {220000, false}, {400000, true}};
  for (const Moment& m : moments) {
    RunTo(m.t);
    SCOPED_TRACE(m.t);
    ExpectDay(f, m.day);
  }
}

TEST_F(DayNight, theSleepButtonIsUsableOnlyAtNight) {
  SetVitals(100, 100, 100);
  RunTo(10);
  EXPECT_FALSE(f.Image10->Enabled());
  RunTo(60000);
  EXPECT_TRUE(f.Image10->Enabled());
  RunTo(80000);
  EXPECT_FALSE(f.Image10->Enabled());
}

TEST_F(DayNight, aClickAtNightDisablesTheSleepButtonOnlyUntilTheNextPoll) {
  SetVitals(100, 100, 100);
  // The click disables Image10 at once, and by 61010 it is enabled again.
  ClickAt(61005, f.Image10);
  EXPECT_FALSE(f.Image10->Enabled());
  RunTo(61010);
  EXPECT_TRUE(f.Image10->Enabled());
}

TEST_F(DayNight, feedAndPlayButtonsAreRefusedAtNightAndTakenByDay) {
  // Food starts at 90 so that an accepted feed would show in the count.
  SetVitals(90, 100, 100);
  RunTo(60010);
  for (const TImage* b : {f.Image6, f.Image18}) EXPECT_FALSE(b->Enabled()) << b->Name();
  ClickAt(61000, f.Image6);
  EXPECT_EQ(Food(), 50) << "only the decay at 60 s";
  RunTo(80010);
  for (const TImage* b : {f.Image6, f.Image18}) EXPECT_TRUE(b->Enabled()) << b->Name();
}

}  // namespace
