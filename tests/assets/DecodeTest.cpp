// Each embedded picture decodes to its drawing, up to the small error that near-lossless
// JPEG coding and the floating-point inverse DCT leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ArtSource.h"
#include "assets/Picture.h"

namespace {

// Parameterised on the picture number; Art is the drawing that the embedded JPEG was made from.
class Decoded : public testing::TestWithParam<int> {
 protected:
  int N() const { return GetParam(); }
  const Drawing& Art() const { return TheArtwork().Picture(N()); }
};

TEST_P(Decoded, takesItsSizeFromTheFrameHeader) {
  // Only Width() and Height() are asked here, with no Bitmap call.
  const TPicture picture(EmbeddedPicture(N()));
  EXPECT_EQ(picture.Width(), Art().Width);
  EXPECT_EQ(picture.Height(), Art().Height);
}

TEST_P(Decoded, showsItsDrawingWithinAFewLevels) {
  const TPicture picture(EmbeddedPicture(N()));
  const Frame& bitmap = picture.Bitmap();
  ASSERT_EQ(bitmap.Width, Art().Width);
  ASSERT_EQ(bitmap.Height, Art().Height);
  int worst = 0;
  long total = 0;
  for (int y = 0; y < bitmap.Height; ++y) {
    for (int x = 0; x < bitmap.Width; ++x) {
      // RgbAt drops the drawing's alpha byte, so only the three colour channels are compared.
      const int error = ChannelError(bitmap.At(x, y), RgbAt(Art(), x, y));
      worst = std::max(worst, error);
      total += error;
    }
  }
  EXPECT_LE(worst, kMostDecodeError);
  // Besides the cap on any single pixel, the mean worst-channel error over all pixels must stay at
  // or below 1.2 levels.
  EXPECT_LE(static_cast<double>(total) / (bitmap.Width * bitmap.Height), 1.2);
}

// The range is half-open, so it covers pictures 1 to 22.
INSTANTIATE_TEST_SUITE_P(EveryPicture, Decoded, testing::Range(1, 23),
                         [](const auto& info) { return "Image" + std::to_string(info.param); });

TEST(Decoding, happensOnceAndTheBitmapIsKeptForLaterDraws) {
  const TPicture picture(EmbeddedPicture(5));
  const Frame* first = &picture.Bitmap();
  // The same address on the second call shows the bitmap is kept inside the picture, not built
  // again.
  EXPECT_EQ(&picture.Bitmap(), first);
}

TEST(Decoding, givesTheRunningAwayDogTheSamePixelsAsTheDogComingOut) {
  const TPicture coming_out(EmbeddedPicture(14));
  const TPicture running_away(EmbeddedPicture(22));
  // Pictures 14 and 22 must decode to identical pixel lists.
  EXPECT_EQ(coming_out.Bitmap().Pixels, running_away.Bitmap().Pixels);
}

}  // namespace
