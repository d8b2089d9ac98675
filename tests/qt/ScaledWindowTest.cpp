// The window on a screen of twice the density (QT_SCALE_FACTOR=2): the game keeps its
// pixel geometry and every game pixel shows as a sharp 2 x 2 square.
#include "QtHarness.h"

namespace {

using namespace qt_harness;

using ScaledWindowTest = ShellTest;

TEST_F(ScaledWindowTest, everyGamePixelShowsAsATwoByTwoSquareOfItsOwnColour) {
  ASSERT_EQ(Scene()->devicePixelRatio(), 2.0);
  EXPECT_EQ(Scene()->size(), QSize(168, 144));  // logical pixels are game pixels
  EXPECT_EQ(Form().Width(), 176);

  const QImage shown = Scene()->grab().toImage();
  Frame frame;
  Form().Render(frame);  // the same moment: no event ran in between
  ASSERT_EQ(shown.size(), QSize(336, 288));
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, frame.At(x / 2, y / 2)) << x << "," << y;
}

// The off-screen screen is 800 x 600 pixels: 400 x 300 game pixels, too small for the
// stored place (422, 207). The window, slid open too, stays on it.
TEST_F(ScaledWindowTest, onAScreenTooSmallForTheStoredPlaceTheWindowStaysOnTheScreen) {
  GameWindow& window = shell->Window();
  const QRect screen = window.screen()->availableGeometry();
  ASSERT_LT(screen.width(), 422 + 252);
  EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.frameGeometry().x();
  Form().SetWidth(260);
  QCoreApplication::processEvents();
  EXPECT_TRUE(screen.contains(window.frameGeometry()));
  // It moved no further than it had to (a game pixel, for the rounding of the screen).
  EXPECT_GE(window.frameGeometry().right(), screen.right() - 2);
}

TEST_F(ScaledWindowTest, thePointerLandsOnTheGamePixelThatShowsUnderIt) {
  // The statistics link starts at game column 64; logical 63.5 is the right half of
  // column 63, which shows the sky. (The rows lie apart: no double-click.)
  Click(Scene(), QPointF(63.5, 8.5));
  EXPECT_TRUE(Form().Label4->Visible());
  Click(Scene(), QPointF(64.0, 20.5));
  EXPECT_FALSE(Form().Label4->Visible());
}

}  // namespace
