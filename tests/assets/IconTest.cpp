#include <gtest/gtest.h>

#include <set>

#include "ArtSource.h"
#include "assets/Icon.h"

namespace {

TEST(MainIcon, isTheDrawnThirtyTwoSquareIcon) {
  const IconImage icon = MainIcon();
  ASSERT_EQ(icon.Width, 32);
  ASSERT_EQ(icon.Height, 32);
  EXPECT_EQ(icon.Argb, TheArtwork().Icon.Argb);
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

TEST(MainIcon, scalesByRepeatingEachPixel) {
  const IconImage icon = MainIcon();
  const IconImage big = MainIconScaled(3);
  ASSERT_EQ(big.Width, 96);
  ASSERT_EQ(big.Height, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      ASSERT_EQ(big.Argb[static_cast<std::size_t>(y) * 96 + x],
                icon.Argb[static_cast<std::size_t>(y / 3) * 32 + x / 3])
          << x << "," << y;
}

TEST(MainIcon, refusesAScaleBelowOne) {
  EXPECT_THROW(MainIconScaled(0), std::invalid_argument);
}

}  // namespace
