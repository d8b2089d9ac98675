// The icon as the desktop gets it: its size, its 16 colours and its mask, and the larger
// sizes made from it.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "assets/Icon.h"

namespace {

std::uint32_t PixelAt(const IconImage& icon, int x, int y) {
  return icon.Argb[static_cast<std::size_t>(y) * icon.Width + x];
}

bool Transparent(std::uint32_t argb) {
  return argb >> 24 == 0;
}

TEST(MainIcon, isThirtyTwoPixelsSquare) {
  const IconImage icon = MainIcon();
  EXPECT_EQ(icon.Width, 32);
  EXPECT_EQ(icon.Height, 32);
  EXPECT_EQ(icon.Argb.size(), 32u * 32u);
}

TEST(MainIcon, hasSixteenColoursAtMostAndAMaskOfWholePixels) {
  const IconImage icon = MainIcon();
  std::set<std::uint32_t> colours;
  int transparent = 0;
  for (auto argb : icon.Argb) {
    const auto alpha = argb >> 24;
    ASSERT_TRUE(alpha == 0 || alpha == 255);
    if (alpha == 0)
      ++transparent;
    else
      colours.insert(argb);
  }
  EXPECT_LE(colours.size(), 16u);
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, 32 * 32 / 2) << "the head fills most of the icon";
}

// A figure rather than a tile: the task bar shows through around it.
TEST(MainIcon, showsTheTaskBarThroughItsCorners) {
  const IconImage icon = MainIcon();
  ASSERT_EQ(icon.Width, 32);
  for (int y : {0, 31})
    for (int x : {0, 31}) EXPECT_TRUE(Transparent(PixelAt(icon, x, y))) << x << "," << y;
  EXPECT_FALSE(Transparent(PixelAt(icon, 16, 16))) << "the middle is drawn";
}

// The head is drawn from the front, so an icon turned on its side or shifted across shows
// as a lopsided mask.
TEST(MainIcon, showsTheHeadFromTheFrontWithAMaskAlikeOnBothSides) {
  const IconImage icon = MainIcon();
  ASSERT_EQ(icon.Width, 32);
  for (int y = 0; y < icon.Height; ++y)
    for (int x = 0; x < icon.Width / 2; ++x)
      ASSERT_EQ(Transparent(PixelAt(icon, x, y)), Transparent(PixelAt(icon, icon.Width - 1 - x, y)))
          << x << "," << y;
}

class ScaledIcon : public testing::TestWithParam<int> {};

// Each pixel of the icon becomes a square block of one colour, in the same place, so the
// larger icon stays as crisp as the small one and keeps its mask.
TEST_P(ScaledIcon, showsEachPixelAsAWholeBlock) {
  const int factor = GetParam();
  const IconImage icon = MainIcon();
  const IconImage big = MainIconScaled(factor);
  ASSERT_EQ(big.Width, icon.Width * factor);
  ASSERT_EQ(big.Height, icon.Height * factor);
  ASSERT_EQ(big.Argb.size(), static_cast<std::size_t>(big.Width) * big.Height);
  for (int by = 0; by < icon.Height; ++by) {
    for (int bx = 0; bx < icon.Width; ++bx) {
      const std::uint32_t block = PixelAt(big, bx * factor, by * factor);
      ASSERT_EQ(block, PixelAt(icon, bx, by)) << "block " << bx << "," << by;
      for (int y = by * factor; y < (by + 1) * factor; ++y)
        for (int x = bx * factor; x < (bx + 1) * factor; ++x)
          ASSERT_EQ(PixelAt(big, x, y), block) << "block " << bx << "," << by;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MainIcon, ScaledIcon, testing::Values(2, 3, 4));

TEST(MainIcon, refusesAScaleBelowOne) {
  EXPECT_THROW(MainIconScaled(0), std::invalid_argument);
}

}  // namespace
