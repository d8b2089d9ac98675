#include <vector>

#include "HuntFixture.h"

namespace {

struct Step {
  std::int64_t t;
  Pos at;
};

struct Leg {
  std::int64_t t;  // when the step timers changed
  bool down;       // Timer24 runs
  bool up;         // Timer25 runs
  Pos at;          // where the bird stood then
  bool operator==(const Leg&) const = default;
};

void PrintTo(const Leg& l, std::ostream* os) {
  *os << "{t " << l.t << (l.down ? " down" : "") << (l.up ? " up" : "") << " at (" << l.at.left
      << "," << l.at.top << ")}";
}

// Follows a flight a millisecond at a time: every move of the shown bird, and every
// change of which step timer runs.
class Flight : public Hunt {
 protected:
  void Track(std::int64_t until) {
    Pos last = Bird();
    bool down = f.Timer24->Enabled();
    bool up = f.Timer25->Enabled();
    while (Now() < until) {
      RunFor(1);
      if (f.Image19->Visible() && Bird() != last) steps.push_back({Now(), Bird()});
      last = Bird();
      if (f.Timer24->Enabled() != down || f.Timer25->Enabled() != up) {
        down = f.Timer24->Enabled();
        up = f.Timer25->Enabled();
        legs.push_back({Now(), down, up, Bird()});
      }
    }
  }

  std::vector<Step> steps;
  std::vector<Leg> legs;
};

// The zig-zag of a day flight, step by step from home.
std::vector<Pos> DayFlightPath() {
  std::vector<Pos> path;
  Pos p{144, 0};
  auto leg = [&](int steps, int dTop) {
    for (int i = 0; i < steps; ++i) {
      --p.left;
      p.top += dTop;
      path.push_back(p);
    }
  };
  leg(48, +1);  // to 96,48
  leg(48, -1);  // to 48,0
  leg(48, +1);  // to 0,48
  leg(1, -1);   // to -1,47
  return path;
}

TEST_F(Flight, theBirdIsShownAtHomeAtTheFirstPollAfterThePlayClick) {
  PlayAt(2000);
  EXPECT_TRUE(f.Timer23->Enabled());
  EXPECT_FALSE(f.Image18->Enabled()) << "the play click disables the button until the next poll";
  RunTo(2009);
  EXPECT_FALSE(f.Image19->Visible());
  RunTo(2010);
  EXPECT_TRUE(f.Image19->Visible());
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  EXPECT_TRUE(f.Timer24->Enabled());
  EXPECT_FALSE(f.Timer25->Enabled());
}

TEST_F(Flight, aDayFlightZigZagsInOneHundredFortyFiveStepsOfEightyMilliseconds) {
  PlayAt(2000);
  Track(13700);
  const std::vector<Pos> path = DayFlightPath();
  ASSERT_EQ(steps.size(), path.size());
  for (std::size_t i = 0; i < path.size(); ++i) EXPECT_EQ(steps[i].at, path[i]) << "step " << i + 1;
  // 80 ms apart within a leg; each turn is seen at the poll after the turning step and
  // the new step timer starts a full period there.
  EXPECT_EQ(steps[0].t, 2090);
  EXPECT_EQ(steps[47].t, 5850);
  EXPECT_EQ(steps[48].t, 5940);
  EXPECT_EQ(steps[95].t, 9700);
  EXPECT_EQ(steps[96].t, 9790);
  EXPECT_EQ(steps[143].t, 13550);
  EXPECT_EQ(steps[144].t, 13640);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const bool turn = i == 48 || i == 96 || i == 144;
    EXPECT_EQ(steps[i].t - steps[i - 1].t, turn ? 90 : 80) << "step " << i + 1;
  }
}

TEST_F(Flight, theBirdTurnsExactlyAtTopsZeroAndFortyEightByDay) {
  PlayAt(2000);
  Track(13700);
  const std::vector<Leg> expected{
      {2010, true, false, {144, 0}},    // down from home
      {5860, false, true, {96, 48}},    // up at 48
      {9710, true, false, {48, 0}},     // down at 0
      {13560, false, true, {0, 48}},    // up at 48
      {13650, false, false, {144, 0}},  // the flight ends; the bird is home
  };
  EXPECT_EQ(legs, expected);
}

TEST_F(Flight, theFlightEndsOnePollAfterTheBirdLeavesTheSceneAndHandsBackThePlayButton) {
  PlayAt(2000);
  RunTo(13649);
  EXPECT_EQ(Bird(), (Pos{-1, 47}));
  EXPECT_TRUE(f.Image19->Visible());
  EXPECT_TRUE(f.Timer23->Enabled());
  EXPECT_TRUE(CrossHairSetIs(TCursor::crCross));
  RunTo(13650);  // 11640 ms after the bird was shown at 2010
  EXPECT_FALSE(f.Timer23->Enabled());
  EXPECT_FALSE(f.Timer24->Enabled());
  EXPECT_FALSE(f.Timer25->Enabled());
  EXPECT_FALSE(f.Image19->Visible());
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  EXPECT_TRUE(CrossHairSetIs(TCursor::crDefault));
  EXPECT_TRUE(f.Image18->Enabled());
  EXPECT_EQ(ClickReaching(14000, f.Image18), f.Image18) << "a new hunt can begin";
  EXPECT_TRUE(f.Timer23->Enabled());
  RunTo(14010);
  EXPECT_TRUE(f.Image19->Visible());
  EXPECT_TRUE(CrossHairSetIs(TCursor::crCross));
}

TEST_F(Flight, theCrossHairIsOnExactlyTheSevenPicturesOfTheSetWhileTheHuntLasts) {
  std::vector<TControl*> scene;
  for (int i = 1; i <= 22; ++i) scene.push_back(f.FindControl("Image" + std::to_string(i)));
  for (int i = 1; i <= 5; ++i) scene.push_back(f.FindControl("Label" + std::to_string(i)));
  scene.push_back(f.Panel1);
  scene.push_back(f.Panel2);
  std::vector<TCursor> before;
  for (const TControl* c : scene) before.push_back(c->Cursor());
  const auto inSet = [&](const TControl* c) {
    for (const TImage* p : CrossHairSet())
      if (p == c) return true;
    return false;
  };
  const auto expectHuntMode = [&](bool on, const char* when) {
    for (std::size_t i = 0; i < scene.size(); ++i) {
      const TCursor want = on && inSet(scene[i]) ? TCursor::crCross : before[i];
      EXPECT_EQ(scene[i]->Cursor(), want) << scene[i]->Name() << " " << when;
    }
  };
  EXPECT_EQ(f.Label4->Cursor(), TCursor::crHandPoint);
  PlayAt(2000);
  expectHuntMode(true, "at the play click");
  RunTo(8000);
  expectHuntMode(true, "in flight");
  RunTo(13650);
  expectHuntMode(false, "after the flight");
}

TEST_F(Flight, byDayThePointerIsACrossHairOverTheSkyTheKennelTheDogAndTheBird) {
  EXPECT_EQ(PointerAt(10, 40), TCursor::crDefault) << "sky before the hunt";
  PlayAt(2000);
  RunTo(2500);
  ASSERT_EQ(Bird(), (Pos{138, 6}));
  ASSERT_EQ(f.Image1->Left(), 70);
  struct Point {
    const char* what;
    int x, y;
    TCursor cursor;
  };
  const Point points[] = {
      {"sky", 10, 40, TCursor::crCross},
      {"grass", 10, 100, TCursor::crCross},
      {"kennel", 70, 45, TCursor::crCross},
      {"dog", 78, 88, TCursor::crCross},
      {"bird", 146, 14, TCursor::crCross},
      {"statistics link", 90, 14, TCursor::crHandPoint},
      {"play button", 144, 124, TCursor::crDefault},
      {"feed button", 24, 124, TCursor::crDefault},
  };
  for (const Point& p : points) EXPECT_EQ(PointerAt(p.x, p.y), p.cursor) << p.what;
}

// The first night falls at 60000; a bird still in the air keeps its direction.
class FlightIntoTheNight : public Flight {
 protected:
  void SetUp() override { SetVitals(100, 100, 100); }
};

TEST_F(FlightIntoTheNight, aBirdClimbingAtNightfallFliesOnThroughTopZeroUntilItLeavesTheScene) {
  PlayAt(54000);  // shown at 54010; turns up at 57860; night at 60000 on the way up
  Track(65700);
  const std::vector<Leg> expected{
      {54010, true, false, {144, 0}},
      {57860, false, true, {96, 48}},
      {65630, false, false, {144, 0}},
  };
  EXPECT_EQ(legs, expected);
  ASSERT_EQ(steps.size(), 145u);
  EXPECT_EQ(steps[95].at, (Pos{48, 0}));
  EXPECT_EQ(steps[95].t, 61700);
  EXPECT_EQ(steps[96].at, (Pos{47, -1})) << "no turn at top 0 by night";
  EXPECT_EQ(steps.back().at, (Pos{-1, -49}));
  EXPECT_EQ(steps.back().t, 65620);
  EXPECT_TRUE(Night());
  EXPECT_FALSE(f.Image19->Visible());
  EXPECT_TRUE(CrossHairSetIs(TCursor::crDefault));
}

// Heading down at nightfall the bird sinks past 48 into the dog's reach: the dog walking
// right fetches it in flight, and the flight goes on from home without the cross-hair.
TEST_F(FlightIntoTheNight, aSinkingBirdIsFetchedInFlightAndFliesOnFromHomeOutsideHuntMode) {
  PlayAt(57000);  // shown at 57010, one step down every 80 ms
  RunTo(60850);
  EXPECT_EQ(Bird(), (Pos{96, 48}));
  RunTo(60860);
  EXPECT_TRUE(f.Timer24->Enabled()) << "no turn at top 48 by night";
  EXPECT_FALSE(f.Timer25->Enabled());
  RunTo(62369);
  EXPECT_EQ(Bird(), (Pos{78, 66}));
  EXPECT_EQ(f.Image4->Left(), 60);
  EXPECT_EQ(Food(), 60);
  RunTo(62370);  // a step to 77,67 puts the bird right beside the right-facing dog
  EXPECT_EQ(f.Image4->Left(), 60);
  EXPECT_EQ(Food(), 70);
  EXPECT_EQ(Mood(), 90);
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  EXPECT_FALSE(f.Image19->Visible());
  EXPECT_TRUE(CrossHairSetIs(TCursor::crDefault));
  EXPECT_TRUE(f.Timer23->Enabled());
  EXPECT_TRUE(f.Timer24->Enabled());
  EXPECT_TRUE(f.Timer27->Enabled()) << "the arming poll, later in the same millisecond";
  RunTo(62380);
  EXPECT_TRUE(f.Image19->Visible()) << "shown again at home";

  // Outside hunt mode the bird and the dog take clicks that do nothing.
  RunTo(63000);
  ASSERT_EQ(Bird(), (Pos{137, 7}));
  EXPECT_EQ(PointerOver(f.Image19), TCursor::crDefault);
  EXPECT_EQ(ClickReaching(63000, f.Image19), f.Image19);
  EXPECT_FALSE(f.Timer26->Enabled());
  EXPECT_TRUE(f.Timer24->Enabled());
  EXPECT_EQ(ClickReaching(63600, f.Image4), f.Image4);
  EXPECT_EQ(Food(), 70);
  EXPECT_EQ(Mood(), 90);

  RunTo(73979);
  EXPECT_EQ(Bird(), (Pos{-1, 145}));
  EXPECT_TRUE(f.Timer23->Enabled());
  RunTo(73980);
  EXPECT_FALSE(f.Timer23->Enabled());
  EXPECT_FALSE(f.Timer24->Enabled());
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  EXPECT_EQ(Food(), 70) << "not fetched a second time";
}

}  // namespace
