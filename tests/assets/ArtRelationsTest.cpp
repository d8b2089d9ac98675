// Pictures that show the same thing are the same drawing, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ArtSource.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kDaySky = 0xE0FFFA,
                        kNightSky = 0x5B5AFD, kGrass = 0x72DC94;

const Drawing& Image(int n) {
  return TheArtwork().Picture(n);
}

void ExpectMirrored(const Drawing& left, const Drawing& right) {
  ASSERT_EQ(left.Width, right.Width);
  ASSERT_EQ(left.Height, right.Height);
  for (int y = 0; y < left.Height; ++y)
    for (int x = 0; x < left.Width; ++x)
      ASSERT_EQ(left.At(x, y), right.At(left.Width - 1 - x, y)) << x << "," << y;
}

TEST(ArtRelations, dogWalkingRightIsTheDogWalkingLeftMirrored) {
  ExpectMirrored(Image(1), Image(4));
}

TEST(ArtRelations, weakDogFacingRightIsTheWeakDogFacingLeftMirrored) {
  ExpectMirrored(Image(15), Image(16));
}

TEST(ArtRelations, dogComingOutIsTheDogWalkingInFlippedTopToBottom) {
  const Drawing& in = Image(13);
  const Drawing& out = Image(14);
  ASSERT_EQ(in.Height, out.Height);
  for (int y = 0; y < in.Height; ++y)
    for (int x = 0; x < in.Width; ++x)
      ASSERT_EQ(out.At(x, y), in.At(x, in.Height - 1 - y)) << x << "," << y;
}

TEST(ArtRelations, dogRunningAwayIsTheDogComingOut) {
  EXPECT_EQ(Image(22), Image(14));
}

TEST(ArtRelations, nightBackdropChangesOnlyTheSkyAndTheHorizon) {
  const Drawing& day = Image(2);
  const Drawing& night = Image(11);
  ASSERT_EQ(day.Argb.size(), night.Argb.size());
  for (int y = 0; y < day.Height; ++y) {
    const std::uint32_t expected = y < 64 ? kNightSky : y == 64 ? 0x797ECF : RgbAt(day, 0, y);
    for (int x = 0; x < day.Width; ++x) ASSERT_EQ(RgbAt(night, x, y), expected) << x << "," << y;
  }
}

TEST(ArtRelations, nightKennelIsTheDayHouseWithABlueBlackOutlineAgainstTheNightSky) {
  const Drawing& day = Image(5);
  const Drawing& night = Image(12);
  auto sky_beside = [&](int x, int y) {
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
      if (day.Contains(x + dx, y + dy) && RgbAt(day, x + dx, y + dy) == kDaySky) return true;
    return false;
  };
  int blue_black = 0;
  for (int y = 0; y < day.Height; ++y) {
    for (int x = 0; x < day.Width; ++x) {
      const std::uint32_t d = RgbAt(day, x, y), n = RgbAt(night, x, y);
      if (d == kDaySky) {
        ASSERT_EQ(n, kNightSky) << x << "," << y;
      } else if (d == kBlack && sky_beside(x, y)) {
        ASSERT_EQ(n, 0x0A0B20u) << x << "," << y;
        ++blue_black;
      } else {
        ASSERT_EQ(n, d) << x << "," << y;
      }
    }
  }
  EXPECT_GT(blue_black, 40) << "the roof and the walls are outlined against the sky";
}

TEST(ArtRelations, sleepButtonIsTheNightKennelSquashedBetweenWhiteBands) {
  const Drawing& button = Image(10);
  const Drawing& kennel = Image(12);
  ASSERT_EQ(button.Width, 33);
  ASSERT_EQ(button.Height, 25);
  for (int y : {0, 1, 2, 22, 23, 24})
    for (int x = 0; x < button.Width; ++x) ASSERT_EQ(RgbAt(button, x, y), kWhite) << x << "," << y;
  // Rows 3 to 21 squash the kennel's 33 rows into 19: each pixel is one of the pixels of
  // its column in the kennel rows that its row stands for.
  for (int y = 3; y <= 21; ++y) {
    const int first = (y - 3) * 33 / 19, end = std::max(first + 1, (y - 2) * 33 / 19);
    for (int x = 0; x < 33; ++x) {
      bool found = false;
      for (int r = first; r < end; ++r) found = found || button.At(x, y) == kennel.At(x, r);
      ASSERT_TRUE(found) << x << "," << y;
    }
  }
  for (int x = 0; x < 33; ++x) {
    EXPECT_EQ(RgbAt(button, x, 3) != kNightSky, x >= 16 && x <= 19) << "the ridge, column " << x;
    const std::uint32_t floor = RgbAt(button, x, 21);
    EXPECT_EQ(floor == kBlack || floor == 0x0A0B20, RgbAt(kennel, x, 32) != kNightSky)
        << "the floor line, column " << x;
  }
}

// The reduced kennel keeps its outline whole: outline pixels of a column never vanish when
// rows are merged.
TEST(ArtRelations, sleepButtonKeepsEveryOutlineOfTheKennel) {
  const Drawing& button = Image(10);
  const Drawing& kennel = Image(12);
  auto outline = [](std::uint32_t c) { return c == kBlack || c == 0x0A0B20; };
  for (int y = 3; y <= 21; ++y) {
    const int first = (y - 3) * 33 / 19, end = std::max(first + 1, (y - 2) * 33 / 19);
    for (int x = 0; x < 33; ++x) {
      bool any = false;
      for (int r = first; r < end; ++r) any = any || outline(RgbAt(kennel, x, r));
      EXPECT_EQ(outline(RgbAt(button, x, y)), any) << x << "," << y;
    }
  }
}

TEST(ArtRelations, flyingBirdIsTheUpperLeftOfThePlayButtonsBirdFilledLightGrey) {
  const Drawing& bird = Image(18);
  const Drawing& flying = Image(19);
  ASSERT_EQ(flying.Width, 17);
  ASSERT_EQ(flying.Height, 17);
  std::set<std::uint32_t> fills;
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 17; ++x) {
      const std::uint32_t line = RgbAt(bird, x, y), f = RgbAt(flying, x, y);
      if (line == kBlack || line == kWhite) {
        ASSERT_EQ(f, line) << x << "," << y;
      } else {
        ASSERT_EQ(line, 0xC2C2C2u) << x << "," << y;
        ASSERT_TRUE(f == kDaySky || f == 0xCFCFCF) << x << "," << y;
        fills.insert(f);
      }
    }
  }
  EXPECT_EQ(fills.size(), 2u) << "both sky around the bird and grey inside it";
  EXPECT_EQ(RgbAt(flying, 0, 0), kDaySky);
  EXPECT_EQ(RgbAt(flying, 6, 12), 0xCFCFCFu) << "inside the head";
}

TEST(ArtRelations, shotBirdIsTheFlyingBirdOnTheGrass) {
  const Drawing& flying = Image(19);
  const Drawing& shot = Image(20);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x)
      ASSERT_EQ(RgbAt(shot, x, y), RgbAt(flying, x, y) == kDaySky ? kGrass : RgbAt(flying, x, y));
}

// The bitten bone and the bone end keep the whole bone up to the break and nothing after.
TEST(ArtRelations, brokenBonesAreTheWholeBoneUpToTheBreak) {
  const Drawing& whole = Image(6);
  for (auto [n, last] : {std::pair{7, 21}, {8, 7}}) {
    const Drawing& broken = Image(n);
    for (int y = 0; y < whole.Height; ++y) {
      for (int x = 0; x < last; ++x) ASSERT_EQ(broken.At(x, y), whole.At(x, y)) << n;
      for (int x = last + 1; x < whole.Width; ++x) ASSERT_EQ(RgbAt(broken, x, y), 0xCCCCCCu) << n;
      const std::uint32_t end = RgbAt(broken, last, y);
      ASSERT_TRUE(end == RgbAt(whole, last, y) || end == kBlack) << n << " row " << y;
    }
  }
}

}  // namespace
