// The drawings fit the scene: sizes, backgrounds, colours and where each figure lies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ArtSource.h"

namespace {

// Colours are 24-bit RGB, compared with RgbAt results and with Colours(), which masks off the
// alpha byte.
constexpr std::uint32_t kBlack = 0x000000, kDaySky = 0xE0FFFA, kGrass = 0x72DC94, kWood = 0xA28213,
                        kOpening = 0x746842, kCoat = 0xE2CC80;

const Drawing& Image(int n) {
  return TheArtwork().Picture(n);
}

struct Box {
  int left, top, right, bottom;  // inclusive
  friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "columns " << b.left << ".." << b.right << ", rows " << b.top << ".." << b.bottom;
}

// The smallest box holding every pixel that is not the background.
Box Figure(const Drawing& d, std::uint32_t background) {
  // Starts inverted, with left and top at the size and right and bottom at -1, so the first figure
  // pixel sets all four. A picture of background alone returns the box unchanged, for example {17,
  // 17, -1, -1} for a 17 by 17 picture.
  Box box{d.Width, d.Height, -1, -1};
  for (int y = 0; y < d.Height; ++y) {
    for (int x = 0; x < d.Width; ++x) {
      if (RgbAt(d, x, y) == background) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

std::set<std::uint32_t> Colours(const Drawing& d) {
  std::set<std::uint32_t> colours;
  // Alpha is masked so that colours compare as RGB; the background colour is in the set too.
  for (auto argb : d.Argb) colours.insert(argb & 0xFFFFFF);
  return colours;
}

struct Sprite {
  int n;
  int width, height;
  std::uint32_t background;
  std::vector<std::uint32_t> figure_colours;  // each is drawn somewhere, exactly
};

class Sprites : public testing::TestWithParam<Sprite> {};

TEST_P(Sprites, haveTheirSizeBackgroundAndExactColours) {
  const Sprite& s = GetParam();
  const Drawing& d = Image(s.n);
  ASSERT_EQ(d.Width, s.width);
  ASSERT_EQ(d.Height, s.height);
  // The top-left pixel is taken as the background.
  EXPECT_EQ(RgbAt(d, 0, 0), s.background);
  const auto colours = Colours(d);
  // Each listed colour must appear, though others may too; std::hex prints a missing one in
  // hexadecimal.
  for (auto c : s.figure_colours) EXPECT_TRUE(colours.count(c)) << std::hex << c;
  // ASSERT stops at the first pixel that is not opaque, instead of reporting one failure per
  // pixel.
  for (auto argb : d.Argb) ASSERT_EQ(argb >> 24, 0xFFu) << "every picture is opaque";
}

// Tests are named by picture number, for example
// EveryPicture/Sprites.haveTheirSizeBackgroundAndExactColours/Image5.
INSTANTIATE_TEST_SUITE_P(
    EveryPicture, Sprites,
    testing::Values(Sprite{1, 17, 17, kGrass, {kCoat, kBlack}},
                    Sprite{2, 169, 105, kDaySky, {0x97A3A1, 0x86BC98, kGrass}},
                    Sprite{3, 17, 17, kDaySky, {0xB8B9B3, 0x797B78, 0x404040}},
                    Sprite{4, 17, 17, kGrass, {kCoat, kBlack}},
                    Sprite{5, 33, 33, kDaySky, {kWood, kOpening, kBlack}},
                    Sprite{6, 33, 25, 0xCCCCCC, {0xECECEC, 0x404040, kBlack}},
                    Sprite{7, 33, 25, 0xCCCCCC, {0xECECEC, 0x404040, kBlack}},
                    Sprite{8, 33, 25, 0xCCCCCC, {0xECECEC, 0x404040, kBlack}},
                    Sprite{9, 33, 25, 0xCCCCCC, {0x404040, kBlack}},
                    Sprite{10, 33, 25, 0xFFFFFF, {0x5B5AFD, kWood, kOpening}},
                    Sprite{11, 169, 105, 0x5B5AFD, {0x797ECF, 0x86BC98, kGrass}},
                    Sprite{12, 33, 33, 0x5B5AFD, {kWood, kOpening, kBlack, 0x0A0B20}},
                    Sprite{13, 17, 17, kGrass, {kCoat, kBlack}},
                    Sprite{14, 17, 17, kGrass, {kCoat, kBlack}},
                    Sprite{15, 17, 17, kGrass, {kCoat, kBlack}},
                    Sprite{16, 17, 17, kGrass, {kCoat, kBlack}},
                    Sprite{17, 33, 25, 0xC4C4C4, {0xFFFFFF, 0xD5F8F4, 0x4D5756, kBlack}},
                    Sprite{18, 33, 25, 0xC2C2C2, {kBlack, 0xFFFFFF}},
                    Sprite{19, 17, 17, kDaySky, {0xCFCFCF, kBlack, 0xFFFFFF}},
                    Sprite{20, 17, 17, kGrass, {0xCFCFCF, kBlack, 0xFFFFFF}},
                    Sprite{21, 17, 17, kGrass, {0x9B9115, kBlack}},
                    Sprite{22, 17, 17, kGrass, {kCoat, kBlack}}),
    [](const auto& info) { return "Image" + std::to_string(info.param.n); });

TEST(ArtPlacement, backdropRowsAreSkyHorizonEdgeAndGrass) {
  const Drawing& d = Image(2);
  for (int y = 0; y < d.Height; ++y) {
    // Rows 0 to 63 are sky, rows 64 and 65 are one-pixel horizon and edge lines, and rows 66 to
    // 104 of the 105 are grass.
    const std::uint32_t expected = y < 64    ? kDaySky
                                   : y == 64 ? 0x97A3A1
                                   : y == 65 ? 0x86BC98
                                             : kGrass;
    // ASSERT ends the test at the first wrong pixel.
    for (int x = 0; x < d.Width; ++x) ASSERT_EQ(RgbAt(d, x, y), expected) << x << "," << y;
  }
}

TEST(ArtPlacement, kennelStandsOnItsFloorLineWhichLiesOnTheHorizon) {
  const Drawing& k = Image(5);
  int floor = 0;
  // Row 32 is the last of the kennel's 33 rows, and at least 24 of its 33 pixels must be black.
  for (int x = 0; x < k.Width; ++x) floor += RgbAt(k, x, 32) == kBlack;
  EXPECT_GE(floor, 24) << "a floor line under the walls";
  // Columns 5 to 28, the wall columns checked below, are black throughout: 24 pixels, which meets
  // that bound.
  for (int x = 5; x <= 28; ++x) EXPECT_EQ(RgbAt(k, x, 32), kBlack) << x;
  // At top 31 the floor line is scene row 63: the last row of sky, on the horizon line.
  EXPECT_EQ(RgbAt(Image(2), 0, 31 + 32), kDaySky);
  EXPECT_EQ(RgbAt(Image(2), 0, 31 + 33), 0x97A3A1u);
}

TEST(ArtPlacement, kennelRoofHasItsRidgeOnTopAndItsEavesAtBothEdgesInRowEight) {
  const Drawing& k = Image(5);
  // The figure touches row 0, and there only columns 16 to 19 differ from sky.
  EXPECT_EQ(Figure(k, kDaySky).top, 0);
  for (int x = 0; x < k.Width; ++x)
    EXPECT_EQ(RgbAt(k, x, 0) != kDaySky, x >= 16 && x <= 19) << "ridge, column " << x;
  // Both outer columns are sky in rows 0 to 7 and not sky in row 8, where the eaves begin.
  for (int x : {0, 32}) {
    for (int y = 0; y < 8; ++y) EXPECT_EQ(RgbAt(k, x, y), kDaySky) << x << "," << y;
    EXPECT_NE(RgbAt(k, x, 8), kDaySky) << "eaves at column " << x;
  }
  // The figure fills the whole 33 by 33 picture.
  EXPECT_EQ(Figure(k, kDaySky), (Box{0, 0, 32, 32}));
}

TEST(ArtPlacement, kennelWallsWindowAndDoorLieWhereTheDogExpectsThem) {
  const Drawing& k = Image(5);
  // Columns 5 and 28 are wall in rows 12 to 31, with sky just outside them in columns 4 and 29.
  for (int y = 12; y <= 31; ++y) {
    EXPECT_EQ(RgbAt(k, 5, y), kBlack) << "left wall, row " << y;
    EXPECT_EQ(RgbAt(k, 28, y), kBlack) << "right wall, row " << y;
    EXPECT_EQ(RgbAt(k, 4, y), kDaySky) << "outside the left wall, row " << y;
    EXPECT_EQ(RgbAt(k, 29, y), kDaySky) << "outside the right wall, row " << y;
  }
  // The window square, columns 13 to 18 and rows 4 to 9, holds black and the opening colour, both
  // of them and nothing else.
  std::set<std::uint32_t> window;
  for (int y = 4; y <= 9; ++y)
    for (int x = 13; x <= 18; ++x) window.insert(RgbAt(k, x, y));
  EXPECT_EQ(window, (std::set<std::uint32_t>{kBlack, kOpening}));
  // The door opening spans columns 12 to 20 below its arch, from row 20 to row 31.
  for (int y = 22; y <= 30; ++y)
    for (int x = 11; x <= 21; ++x)
      EXPECT_EQ(RgbAt(k, x, y), x == 11 || x == 21 ? kBlack : kOpening) << x << "," << y;
  // At the middle column, row 20 lies inside the arch and row 19 is the arch's black edge.
  EXPECT_EQ(RgbAt(k, 16, 20), kOpening) << "the top of the arch";
  EXPECT_EQ(RgbAt(k, 16, 19), kBlack);
  int sill = 0;
  // Row 31 across the opening's nine columns holds some black, but not all nine.
  for (int x = 12; x <= 20; ++x) sill += RgbAt(k, x, 31) == kBlack;
  EXPECT_GT(sill, 0);
  EXPECT_LT(sill, 9) << "a short sill";
}

TEST(ArtPlacement, dogWalkingInFitsThroughTheKennelDoor) {
  const Box dog = Figure(Image(13), kGrass);
  // With the dog at left 64 and the kennel at 56, dog column 5 maps to kennel column 13 and column
  // 11 to column 19, both inside the door's columns 12 to 20 in row 25.
  EXPECT_EQ(dog, (Box{5, 0, 11, 15}));
  // Kennel at left 56, the dog walking in at left 64: its columns must lie in the opening.
  for (int x = dog.left; x <= dog.right; ++x)
    EXPECT_EQ(RgbAt(Image(5), 64 + x - 56, 25), kOpening) << "scene column " << 64 + x;
}

TEST(ArtPlacement, walkingDogStandsOnTheBottomRowOfItsPicture) {
  // The walking dog spans rows 6 to 16, the last of its 17 rows.
  EXPECT_EQ(Figure(Image(1), kGrass).top, 6);
  EXPECT_EQ(Figure(Image(1), kGrass).bottom, 16);
  // Feet on row 16 at top 80 are scene row 96: grass.
  EXPECT_EQ(RgbAt(Image(2), 0, 80 + 16), kGrass);
  const Drawing& dog = Image(1);
  int feet = 0;
  // A leg is counted where a coat pixel in row 15 has a non-coat pixel to its right, that is at
  // each leg's right edge; x stops at Width - 2 so x + 1 stays in the picture.
  for (int x = 0; x + 1 < dog.Width; ++x)
    feet += RgbAt(dog, x, 15) == kCoat && RgbAt(dog, x + 1, 15) != kCoat;
  EXPECT_EQ(feet, 4) << "four legs reach down to the feet";
}

TEST(ArtPlacement, dogFacingLeftHasItsHeadLeftAndTailRight) {
  const Drawing& dog = Image(1);
  EXPECT_EQ(Figure(dog, kGrass).left, 0) << "the muzzle reaches the left edge";
  int head = 0, tail = 0;
  // In rows 6 to 9, the head counts coat pixels in columns 0 to 7, and the tail counts any
  // non-grass pixel in columns 12 to 16.
  for (int y = 6; y <= 9; ++y) {
    for (int x = 0; x < 8; ++x) head += RgbAt(dog, x, y) == kCoat;
    for (int x = 12; x < 17; ++x) tail += RgbAt(dog, x, y) != kGrass;
  }
  EXPECT_GT(head, 5);
  EXPECT_GT(tail, 2) << "a raised tail";
}

TEST(ArtPlacement, figuresFillTheirPlaces) {
  // The egg's box in its 17 by 17 picture runs from columns 2 to 14 and rows 0 to 15.
  EXPECT_EQ(Figure(Image(3), kDaySky), (Box{2, 0, 14, 15})) << "the egg";
  EXPECT_EQ(Figure(Image(15), kGrass).top, 11) << "the weak dog lies low";
  EXPECT_EQ(Figure(Image(15), kGrass).bottom, 16);
  EXPECT_EQ(Figure(Image(15), kGrass).left, 0) << "head at the left edge";
  EXPECT_EQ(Figure(Image(21), kGrass).top, 0) << "the cross reaches the top edge";
  EXPECT_EQ(Figure(Image(21), kGrass).bottom, 14) << "the mound ends in row 14";
  // The cross's top reaches row 0 at column 4.
  EXPECT_EQ(RgbAt(Image(21), 4, 0), kBlack);
}

TEST(ArtPlacement, flyingBirdsBeakReachesTheLeftEdgeAndBothWingsTheTop) {
  const Drawing& bird = Image(19);
  EXPECT_EQ(Figure(bird, kDaySky).left, 0);
  int wings = 0;
  // A wing is counted where a run of non-sky pixels begins in row 0, at column 0 or just after a
  // sky pixel: two runs make two wings.
  for (int x = 0; x < 17; ++x)
    wings += RgbAt(bird, x, 0) != kDaySky && (x == 0 || RgbAt(bird, x - 1, 0) == kDaySky);
  EXPECT_EQ(wings, 2) << "two wings rise to the top edge";
}

TEST(ArtPlacement, syringeNeedleReachesTheLowerLeftCorner) {
  // Image17 is 33 by 25, so 0,24 is its lower left corner and 1,23 the pixel diagonally up and
  // right from it.
  EXPECT_EQ(RgbAt(Image(17), 0, 24), kBlack);
  EXPECT_EQ(RgbAt(Image(17), 1, 23), kBlack);
}

TEST(ArtPlacement, wholeBoneSpansTheButtonAndTheBittenBoneLeavesItsRightThirdEmpty) {
  // The whole bone touches columns 0 and 32 of the 33-wide button, while the bitten pictures end
  // by column 22 and by column 8.
  EXPECT_EQ(Figure(Image(6), 0xCCCCCC).left, 0);
  EXPECT_EQ(Figure(Image(6), 0xCCCCCC).right, 32);
  EXPECT_LE(Figure(Image(7), 0xCCCCCC).right, 22);
  EXPECT_LE(Figure(Image(8), 0xCCCCCC).right, 8) << "only the knob";
}

TEST(ArtPlacement, crumbsAreAboutThirtyDarkSpecksInTheMiddleRows) {
  const Drawing& d = Image(9);
  int crumbs = 0;
  for (int y = 0; y < d.Height; ++y) {
    for (int x = 0; x < d.Width; ++x) {
      const auto c = RgbAt(d, x, y);
      // Crumbs are the black and 0x404040 pixels. Every one must lie in rows 8 to 16, and there
      // must be 25 to 35 of them.
      if (c != kBlack && c != 0x404040) continue;
      ++crumbs;
      EXPECT_GE(y, 8);
      EXPECT_LE(y, 16);
    }
  }
  EXPECT_GE(crumbs, 25);
  EXPECT_LE(crumbs, 35);
}

}  // namespace
