// Pictures that show the same thing in another way keep to each other as the player sees
// them. The embedded pictures are decoded and each pixel named by the flat colour it shows,
// so a slip anywhere from the drawings through the encoder to the decoder shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ArtSource.h"

namespace {

constexpr TColor kBlack = 0x000000, kWhite = 0xFFFFFF, kDaySky = 0xE0FFFA, kNightSky = 0x5B5AFD,
                 kGrass = 0x72DC94, kCoat = 0xE2CC80, kWood = 0xA28213, kOpening = 0x746842,
                 kNightOutline = 0x0A0B20, kPlayButton = 0xC2C2C2, kBirdBody = 0xCFCFCF,
                 kFeedButton = 0xCCCCCC, kBone = 0xE0E0E0, kBoneHighlight = 0xECECEC,
                 kBoneShadow = 0x404040;

struct Reflection {
  const char* name;
  int original, reflected;
  bool left_to_right;  // else top to bottom
};

void PrintTo(const Reflection& r, std::ostream* out) {
  *out << "Image" << r.reflected << " from Image" << r.original;
}

class Reflected : public testing::TestWithParam<Reflection> {};

TEST_P(Reflected, showsItsOriginalTurnedOver) {
  const Reflection& r = GetParam();
  const Frame original = Seen(r.original, {kGrass, kCoat, kBlack});
  const Frame reflected = Seen(r.reflected, {kGrass, kCoat, kBlack});
  ASSERT_EQ(reflected.Width, original.Width);
  ASSERT_EQ(reflected.Height, original.Height);
  // A figure that looked the same both ways round would let a pair that was never
  // turned over pass.
  EXPECT_NE(reflected.Pixels, original.Pixels);
  for (int y = 0; y < original.Height; ++y) {
    for (int x = 0; x < original.Width; ++x) {
      const int from_x = r.left_to_right ? original.Width - 1 - x : x;
      const int from_y = r.left_to_right ? y : original.Height - 1 - y;
      ASSERT_EQ(reflected.At(x, y), original.At(from_x, from_y)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    ArtRelations, Reflected,
    testing::Values(Reflection{"dogWalkingRightIsTheDogWalkingLeftMirrored", 1, 4, true},
                    Reflection{"weakDogFacingRightIsTheWeakDogFacingLeftMirrored", 15, 16, true},
                    Reflection{"dogComingOutIsTheDogWalkingInFlippedTopToBottom", 13, 14, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArtRelations, nightBackdropChangesOnlyTheSkyAndTheHorizon) {
  constexpr TColor kDayHorizon = 0x97A3A1, kNightHorizon = 0x797ECF;
  const std::initializer_list<TColor> colours = {kDaySky,       kNightSky, kDayHorizon,
                                                 kNightHorizon, 0x86BC98,  kGrass};
  const Frame day = Seen(2, colours);
  const Frame night = Seen(11, colours);
  ASSERT_EQ(night.Pixels.size(), day.Pixels.size());
  for (int y = 0; y < day.Height; ++y) {
    for (int x = 0; x < day.Width; ++x) {
      const TColor d = day.At(x, y);
      const TColor expected = d == kDaySky ? kNightSky : d == kDayHorizon ? kNightHorizon : d;
      ASSERT_EQ(night.At(x, y), expected) << x << "," << y;
    }
  }
}

// Every colour either kennel may show, so that the day sky showing through the night
// kennel, or black where blue-black belongs, is told apart.
const std::initializer_list<TColor> kKennelColours = {kDaySky,  kNightSky, kWood,
                                                      kOpening, kBlack,    kNightOutline};

TEST(ArtRelations, nightKennelIsTheDayHouseWithABlueBlackOutlineAgainstTheNightSky) {
  const Frame day = Seen(5, kKennelColours);
  const Frame night = Seen(12, kKennelColours);
  ASSERT_EQ(night.Width, day.Width);
  ASSERT_EQ(night.Height, day.Height);
  auto sky_at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < day.Width && y < day.Height && day.At(x, y) == kDaySky;
  };
  for (int y = 0; y < day.Height; ++y) {
    for (int x = 0; x < day.Width; ++x) {
      const TColor d = day.At(x, y), n = night.At(x, y);
      if (d == kDaySky) {
        ASSERT_EQ(n, kNightSky) << x << "," << y;
      } else if (d != kBlack) {
        ASSERT_EQ(n, d) << x << "," << y;
      } else {
        const bool sky_beside =
            sky_at(x - 1, y) || sky_at(x + 1, y) || sky_at(x, y - 1) || sky_at(x, y + 1);
        bool sky_around = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) sky_around = sky_around || sky_at(x + dx, y + dy);
        // Touching the sky only at a corner, the outline may be either.
        if (sky_beside) {
          EXPECT_EQ(n, kNightOutline) << "outline against the sky at " << x << "," << y;
        } else if (!sky_around) {
          EXPECT_EQ(n, kBlack) << "outline inside the house at " << x << "," << y;
        } else {
          EXPECT_TRUE(n == kBlack || n == kNightOutline) << x << "," << y;
        }
      }
    }
  }
}

// The sleep button as the player sees it. Any colour besides the night kennel's and the
// white of the bands fails the test that asks.
Frame SleepButton() {
  return Seen(10, {kWhite, kNightSky, kWood, kOpening, kBlack, kNightOutline});
}

Frame NightKennel() {
  return Seen(12, {kNightSky, kWood, kOpening, kBlack, kNightOutline});
}

constexpr int kKennelTop = 3, kKennelBottom = 21;  // the button rows that show the kennel

bool IsOutline(TColor c) {
  return c == kBlack || c == kNightOutline;
}

TEST(ArtRelations, sleepButtonShowsTheNightKennelBetweenWhiteBands) {
  const Frame button = SleepButton();
  ASSERT_EQ(button.Width, 33);
  ASSERT_EQ(button.Height, 25);
  for (int y = 0; y < button.Height; ++y) {
    const bool band = y < kKennelTop || y > kKennelBottom;
    for (int x = 0; x < button.Width; ++x)
      ASSERT_EQ(button.At(x, y) == kWhite, band) << x << "," << y;
  }
  std::set<TColor> shown;
  for (int y = kKennelTop; y <= kKennelBottom; ++y)
    for (int x = 0; x < button.Width; ++x) shown.insert(button.At(x, y));
  for (TColor c : {kNightSky, kWood, kOpening}) EXPECT_TRUE(shown.count(c)) << std::hex << c;
  EXPECT_TRUE(shown.count(kBlack) || shown.count(kNightOutline)) << "the outlines";
}

TEST(ArtRelations, sleepButtonKennelHasItsRidgeInTheTopRowAndItsFloorLineInTheBottomRow) {
  const Frame button = SleepButton();
  const Frame kennel = NightKennel();
  for (int x = 0; x < button.Width; ++x) {
    EXPECT_EQ(button.At(x, kKennelTop) != kNightSky, x >= 16 && x <= 19) << "ridge, column " << x;
    const TColor floor = button.At(x, kKennelBottom);
    if (IsOutline(kennel.At(x, kennel.Height - 1))) {
      EXPECT_TRUE(IsOutline(floor)) << "floor line, column " << x;
    } else {
      EXPECT_EQ(floor, kNightSky) << "beside the floor line, column " << x;
    }
  }
}

// Each run of outline down column x between rows top and bottom, as its first and last
// row numbered from 0 at top.
std::vector<std::pair<int, int>> OutlineRuns(const Frame& f, int x, int top, int bottom) {
  std::vector<std::pair<int, int>> runs;
  for (int y = top; y <= bottom; ++y) {
    if (!IsOutline(f.At(x, y))) continue;
    if (!runs.empty() && runs.back().second == y - top - 1)
      runs.back().second = y - top;
    else
      runs.emplace_back(y - top, y - top);
  }
  return runs;
}

// Squeezing the kennel's 33 rows into 19 leaves thin outlines one row or less tall, and a
// careless reduction drops them: walls would open and the roof break up. Kennel rows
// [first, last] cover the slice [19 first / 33, 19 (last + 1) / 33) of the reduced height,
// and may show in any button row that slice reaches into.
TEST(ArtRelations, sleepButtonKeepsEveryOutlineOfTheKennelInItsOrder) {
  const Frame button = SleepButton();
  const Frame kennel = NightKennel();
  const int rows = kKennelBottom - kKennelTop + 1;
  ASSERT_EQ(rows, 19);
  auto reaches = [&](std::pair<int, int> kennel_rows, int row) {
    return row * kennel.Height < (kennel_rows.second + 1) * rows &&
           (row + 1) * kennel.Height > kennel_rows.first * rows;
  };
  for (int x = 0; x < button.Width; ++x) {
    const auto drawn = OutlineRuns(kennel, x, 0, kennel.Height - 1);
    const auto shown = OutlineRuns(button, x, kKennelTop, kKennelBottom);
    // Each outline of the kennel's column shows, no higher up than the one above it.
    int lowest = 0;
    for (const auto& run : drawn) {
      bool found = false;
      for (const auto& [first, last] : shown) {
        for (int row = std::max(first, lowest); row <= last && !found; ++row) {
          if (reaches(run, row)) {
            found = true;
            lowest = row;
          }
        }
        if (found) break;
      }
      ASSERT_TRUE(found) << "kennel rows " << run.first << ".." << run.second << ", column " << x;
    }
    // And nothing shows as outline that was not drawn as one.
    for (const auto& [first, last] : shown) {
      for (int row = first; row <= last; ++row) {
        bool drawn_here = false;
        for (const auto& run : drawn) drawn_here = drawn_here || reaches(run, row);
        EXPECT_TRUE(drawn_here) << "button row " << kKennelTop + row << ", column " << x;
      }
    }
  }
}

TEST(ArtRelations, flyingBirdIsTheUpperLeftOfThePlayButtonsBirdFilledLightGrey) {
  const Frame bird = Seen(18, {kPlayButton, kBlack, kWhite});
  const Frame flying = Seen(19, {kDaySky, kBirdBody, kBlack, kWhite});
  ASSERT_EQ(flying.Width, 17);
  ASSERT_EQ(flying.Height, 17);
  std::set<TColor> fills;
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 17; ++x) {
      const TColor line = bird.At(x, y), f = flying.At(x, y);
      if (line == kBlack || line == kWhite) {
        ASSERT_EQ(f, line) << x << "," << y;
      } else {
        ASSERT_TRUE(f == kDaySky || f == kBirdBody) << x << "," << y;
        fills.insert(f);
      }
    }
  }
  EXPECT_EQ(fills.size(), 2u) << "both sky around the bird and grey inside it";
  EXPECT_EQ(flying.At(0, 0), kDaySky);
  EXPECT_EQ(flying.At(6, 12), kBirdBody) << "inside the head";
}

TEST(ArtRelations, shotBirdIsTheFlyingBirdOnTheGrass) {
  const Frame flying = Seen(19, {kDaySky, kBirdBody, kBlack, kWhite});
  const Frame shot = Seen(20, {kGrass, kBirdBody, kBlack, kWhite});
  ASSERT_EQ(shot.Width, flying.Width);
  ASSERT_EQ(shot.Height, flying.Height);
  for (int y = 0; y < flying.Height; ++y) {
    for (int x = 0; x < flying.Width; ++x) {
      const TColor f = flying.At(x, y);
      ASSERT_EQ(shot.At(x, y), f == kDaySky ? kGrass : f) << x << "," << y;
    }
  }
}

// The bitten bone and the bone end keep the whole bone up to where it broke and nothing
// after; the broken end may be outlined. Where it broke is read from the broken bone.
TEST(ArtRelations, brokenBonesAreTheWholeBoneUpToTheBreak) {
  const std::initializer_list<TColor> colours = {kFeedButton, kBone, kBoneHighlight, kBoneShadow,
                                                 kBlack};
  const Frame whole = Seen(6, colours);
  struct Broken {
    int n;
    int earliest, latest;  // where the last column kept of the bone may lie
  };
  // The bitten bone breaks at about two thirds of the width; the bone end keeps the left
  // knob, columns 0 to 6 of the whole bone.
  for (const Broken b : {Broken{7, 18, 24}, Broken{8, 6, 8}}) {
    SCOPED_TRACE("Image" + std::to_string(b.n));
    const Frame broken = Seen(b.n, colours);
    ASSERT_EQ(broken.Width, whole.Width);
    ASSERT_EQ(broken.Height, whole.Height);
    int last = -1;
    for (int y = 0; y < broken.Height; ++y)
      for (int x = 0; x < broken.Width; ++x)
        if (broken.At(x, y) != kFeedButton) last = std::max(last, x);
    ASSERT_GE(last, b.earliest);
    ASSERT_LE(last, b.latest);
    for (int y = 0; y < whole.Height; ++y) {
      for (int x = 0; x < last; ++x) ASSERT_EQ(broken.At(x, y), whole.At(x, y)) << x << "," << y;
      const TColor end = broken.At(last, y);
      ASSERT_TRUE(end == whole.At(last, y) || end == kBlack) << "the broken end, row " << y;
    }
  }
}

}  // namespace
