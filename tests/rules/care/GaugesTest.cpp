/*
 * Checks the food, sleep and mood gauges: the decay of food and mood, the clamping of every write
 * to 0 to 100, and which areas a change marks for repainting. The repaint tests widen the window
 * so the gauges lie in the client area. They compare TakeDamage, which returns the marked area and
 * clears it, against a gauge's visible bounds.
 */
#include "../GameFixture.h"

namespace {

using Gauges = Game;

TEST_F(Gauges, foodAndMoodFallByTenEveryFifteenSecondsUntilTheRunAwayEndsTheDecay) {
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Sleep(), 100);
  EXPECT_EQ(Mood(), 50);
  struct Moment {
    std::int64_t t;
    int value;
  };
  // Food and mood fall by 10 at each multiple of 15000, reach 10 at 60000 and stay there, since
  // the run-away that begins then stops the decay.
  const Moment moments[] = {{14999, 50}, {15000, 40}, {29999, 40}, {30000, 30}, {44999, 30},
                            {45000, 20}, {59999, 20}, {60000, 10}, {120000, 10}};
  for (const Moment& m : moments) {
    RunTo(m.t);
    SCOPED_TRACE(m.t);
    EXPECT_EQ(Food(), m.value);
    EXPECT_EQ(Mood(), m.value);
  }
  EXPECT_FALSE(f.Timer14->Enabled()) << "the run-away stopped the decay";
}

TEST_F(Gauges, everyWriteIsClampedToZeroAndHundred) {
  struct Case {
    int from;
    int written;
    int held;
  };
  const Case cases[] = {{50, 110, 100}, {100, 110, 100}, {50, -10, 0},
                        {0, -10, 0},    {90, 100, 100},  {10, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.written);
    // Writing the starting value first gives each case a known base, e.g. 50, then 110 written,
    // leaves 100.
    f.Gauge1->SetProgress(c.from);
    f.Gauge1->SetProgress(c.written);
    EXPECT_EQ(Food(), c.held);
    EXPECT_EQ(f.Gauge1->PercentDone(), c.held);
  }
}

// With the window opened wide the gauges lie in the client area, so whatever changes on
// them is marked for repainting. Each case starts from freshly taken damage.
class GaugeRepaint : public Game {
 protected:
  void SetUp() override {
    platform.SetOuterWidth(260);
    // Taking the damage here keeps the widening itself out of every case.
    f.TakeDamage();
  }
  TRect Bounds(const TGauge* g) const { return g->VisibleClientBounds(); }
};

TEST_F(GaugeRepaint, aChangedValueRepaintsExactlyItsGauge) {
  ASSERT_EQ(Bounds(f.Gauge1), (TRect{176, 24, 249, 41})) << "the gauge must be in sight";
  f.Gauge1->SetProgress(60);
  EXPECT_EQ(f.TakeDamage(), Bounds(f.Gauge1));
  // One decay tick lowers food on Gauge1 and mood on Gauge3, so the damage is the union of their
  // bounds.
  f.Timer14Timer(f.Timer14);
  EXPECT_EQ(f.TakeDamage(), Bounds(f.Gauge1).Union(Bounds(f.Gauge3)));
}

TEST_F(GaugeRepaint, aWriteThatLeavesTheShownValueAloneRepaintsNothing) {
  struct Case {
    const char* what;
    int food, mood;
    std::function<void(TForm1&)> act;
  };
  // Each action leaves the shown value unchanged after clamping: 0 - 10 stays 0, healing writes 50
  // over 50, and 100 + 10 clamps back to 100.
  const Case cases[] = {
      {"decay at zero", 0, 0, [](TForm1& g) { g.Timer14Timer(g.Timer14); }},
      {"heal at fifty", 50, 50, [](TForm1& g) { g.Image17Click(g.Image17); }},
      {"ten more at a hundred", 100, 50,
       [](TForm1& g) { g.Gauge1->SetProgress(g.Gauge1->Progress() + 10); }},
      {"writing the value held", 70, 30, [](TForm1& g) { g.Gauge3->SetProgress(30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetVitals(c.food, 100, c.mood);
    f.TakeDamage();
    c.act(f);
    EXPECT_TRUE(f.TakeDamage().Empty());
    EXPECT_EQ(Food(), c.food);
    EXPECT_EQ(Mood(), c.mood);
  }
}

TEST_F(GaugeRepaint, feedingAtAHundredRepaintsTheBoneButNotTheGauge) {
  SetVitals(100, 100, 50);
  f.TakeDamage();
  // Food stays at 100 but the bone moves on, so only the bone's area is marked.
  f.Image6Click(f.Image6);
  const TRect damage = f.TakeDamage();
  EXPECT_FALSE(damage.Empty()) << "the bone changed";
  EXPECT_TRUE(damage.Intersect(Bounds(f.Gauge1)).Empty());
  EXPECT_EQ(Food(), 100);
}

}  // namespace
