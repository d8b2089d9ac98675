#include <cstdlib>

#include "../GameFixture.h"

namespace {

class SlideOut : public Game {
 protected:
  int Width() const { return f.Width(); }
  void Open(std::int64_t t) { ClickAt(t, f.Label4); }
  void Close(std::int64_t t) { ClickAt(t, f.Label5); }
  // The user drags the window's frame.
  void Drag(int width) { platform.SetOuterWidth(width); }

  // From a click at t0 the window moves one pixel at every 10 ms tick from `from` to
  // `to`, and the slide's timer stops on the tick that lands on `to`.
  void ExpectSlide(std::int64_t t0, int from, int to, const TTimer* timer) {
    const int dir = to > from ? 1 : -1;
    const int steps = std::abs(to - from);
    for (int k = 1; k <= steps; ++k) {
      RunTo(t0 + 10 * k - 1);
      ASSERT_EQ(Width(), from + dir * (k - 1)) << "before step " << k;
      ASSERT_TRUE(timer->Enabled()) << "before step " << k;
      RunTo(t0 + 10 * k);
      ASSERT_EQ(Width(), from + dir * k) << "step " << k;
    }
    EXPECT_FALSE(timer->Enabled()) << timer->Name() << " after " << steps << " steps";
    RunTo(t0 + 10 * steps + 1000);
    EXPECT_EQ(Width(), to);
  }
};

TEST_F(SlideOut, theOpenLinkWidensTheWindowToTwoSixtyInEightyFourStepsAndTheCloseLinkBack) {
  EXPECT_EQ(Width(), 176);
  EXPECT_EQ(f.ClientWidth(), 168);
  Open(1000);
  EXPECT_FALSE(f.Label4->Visible());
  EXPECT_TRUE(f.Label5->Visible());
  ExpectSlide(1000, 176, 260, f.Timer17);
  EXPECT_EQ(f.ClientWidth(), 252);
  Close(3000);
  EXPECT_TRUE(f.Label4->Visible());
  EXPECT_FALSE(f.Label5->Visible());
  ExpectSlide(3000, 260, 176, f.Timer18);
  EXPECT_EQ(f.ClientWidth(), 168);
}

TEST_F(SlideOut, aClickOnTheOtherLinkHalfwayReversesTheSlideFromTheWidthReached) {
  Open(1000);
  RunTo(1420);
  EXPECT_EQ(Width(), 218);
  Close(1425);
  EXPECT_FALSE(f.Timer17->Enabled());
  ExpectSlide(1425, 218, 176, f.Timer18);

  Open(3000);
  ExpectSlide(3000, 176, 260, f.Timer17);
  Close(5000);
  RunTo(5420);
  EXPECT_EQ(Width(), 218);
  Open(5425);
  EXPECT_FALSE(f.Timer18->Enabled());
  ExpectSlide(5425, 218, 260, f.Timer17);
}

// A slide that starts at or past its target never meets it: the platform holds the
// window at its limit and the timer asks for one more pixel at every tick until the
// other link is clicked, whose slide then ends as usual.
struct PastTarget {
  const char* name;
  bool opening;
  int startWidth;
  int limit;
};

class SlidePastTarget : public SlideOut, public ::testing::WithParamInterface<PastTarget> {};

TEST_P(SlidePastTarget, runsToThePlatformsLimitAndGoesOnUntilTheOtherLinkIsClicked) {
  const PastTarget& c = GetParam();
  const TTimer* running = c.opening ? f.Timer17 : f.Timer18;
  const TTimer* back = c.opening ? f.Timer18 : f.Timer17;
  if (!c.opening) {
    Open(0);
    RunTo(1000);
  }
  Drag(c.startWidth);
  if (c.opening) {
    Open(1000);
  } else {
    Close(1000);
  }
  const std::int64_t atLimit = 1000 + 10 * std::abs(c.limit - c.startWidth);
  RunTo(atLimit - 10);
  EXPECT_NE(Width(), c.limit);
  RunTo(atLimit);
  EXPECT_EQ(Width(), c.limit);
  RunTo(atLimit + 60000);
  EXPECT_EQ(Width(), c.limit);
  EXPECT_TRUE(running->Enabled()) << "still asking";
  const std::int64_t t = Now() + 5;
  if (c.opening) {
    Close(t);
  } else {
    Open(t);
  }
  EXPECT_FALSE(running->Enabled());
  ExpectSlide(t, c.limit, c.opening ? 176 : 260, back);
}

INSTANTIATE_TEST_SUITE_P(AtTheWindowsLimits, SlidePastTarget,
                         ::testing::Values(PastTarget{"openingFromTwoSixty", true, 260, 1936},
                                           PastTarget{"openingFromThreeHundred", true, 300, 1936},
                                           PastTarget{"closingFromOneSeventySix", false, 176, 136},
                                           PastTarget{"closingFromOneFifty", false, 150, 136}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideOut, aFrameDraggedDuringASlideIsTheWidthTheSlideGoesOnFrom) {
  Open(1000);
  RunTo(1200);
  Drag(200);
  ExpectSlide(1200, 200, 260, f.Timer17);
}

TEST_F(SlideOut, theSlideGoesOnBehindAMessageBoxWhichTakesNoClicks) {
  Open(1000);
  SetVitals(50, 0, 50);  // lost at 1000, after the click
  int widthWhenClosed = 0;
  readBox = [&](const std::string&) { HoldBox(); };
  RunTo(1000);
  RunTo(1500);
  Close(1505);  // dropped: the box is modal
  RunTo(2000);
  widthWhenClosed = Width();
  f.Dismiss();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].openedAt, 1000);
  EXPECT_EQ(widthWhenClosed, 260);
  EXPECT_FALSE(f.Timer17->Enabled());
  EXPECT_TRUE(f.Label5->Visible());
  Close(3000);
  ExpectSlide(3000, 260, 176, f.Timer18);
}

}  // namespace
