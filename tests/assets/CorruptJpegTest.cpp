// A damaged picture is refused with libjpeg's own words, never with a crash, an exit or
// a half-grey bitmap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "JpegSegments.h"
#include "assets/JpegDecoder.h"
#include "assets/Picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the embedded bytes into a vector that the damage lambdas can alter.
Bytes Picture(int n) {
  const auto jpeg = EmbeddedPicture(n);
  return {jpeg.begin(), jpeg.end()};
}

// Gives the position of the first match. A missing pattern throws logic_error, which escapes the
// test's try because bytes() runs before it, so the test errors instead of damaging some other
// byte.
std::size_t Offset(const Bytes& jpeg, std::initializer_list<std::uint8_t> pattern) {
  const auto at = std::search(jpeg.begin(), jpeg.end(), pattern.begin(), pattern.end());
  if (at == jpeg.end()) throw std::logic_error("pattern not in the file");
  return static_cast<std::size_t>(at - jpeg.begin());
}

// Made means the TPicture constructor already throws; Decoded means only Bitmap() does.
enum class FailsWhen { Made, Decoded };

struct Damage {
  std::string name;
  std::function<Bytes()> bytes;
  FailsWhen fails;
  std::string message;  // as libjpeg words it
};

std::vector<Damage> Damages() {
  return {
      {"notAJpegFile", [] { return Bytes{'h', 'e', 'l', 'l', 'o', 0, 0, 0}; }, FailsWhen::Made,
       "Not a JPEG file: starts with 0x68 0x65"},
      {"empty", [] { return Bytes{}; }, FailsWhen::Made, "Empty input file"},
      {"cutInTheHeader",
       [] {
         Bytes b = Picture(1);
         b.resize(40);
         return b;
       },
       FailsWhen::Made, "Premature end of JPEG file"},
      {"cutInTheScan",
       [] {
         Bytes b = Picture(2);
         b.resize(b.size() / 2);
         return b;
       },
       FailsWhen::Decoded, "Premature end of JPEG file"},
      {"wrongRestartMarker",
       [] {
         Bytes b = Picture(2);
         // FF D1 is the RST1 marker, and rewriting its second byte makes the scan meet RST5 where
         // RST1 belongs.
         b[Offset(b, {0xFF, 0xD1}) + 1] = 0xD5;
         return b;
       },
       FailsWhen::Decoded, "Corrupt JPEG data: found marker 0xd5 instead of RST1"},
      {"twelveBitSamples",
       [] {
         Bytes b = Picture(1);
         // In SOF0 the two length bytes follow the marker, so offset 4 is the sample precision,
         // here set to 12.
         b[Offset(b, {0xFF, 0xC0}) + 4] = 12;
         return b;
       },
       FailsWhen::Made, "Unsupported JPEG data precision 12"},
      {"noWidth",
       [] {
         Bytes b = Picture(1);
         const std::size_t sof = Offset(b, {0xFF, 0xC0});
         // After precision (4) and height (5, 6), bytes 7 and 8 hold the width, so zeroing them
         // gives a width of 0.
         b[sof + 7] = b[sof + 8] = 0;
         return b;
       },
       FailsWhen::Made, "Empty JPEG image"},
  };
}

class DamagedPicture : public testing::TestWithParam<Damage> {};

TEST_P(DamagedPicture, throwsLibjpegsMessage) {
  const Damage& damage = GetParam();
  const Bytes bytes = damage.bytes();
  try {
    const TPicture picture(bytes);
    // This line is reached only when the constructor did not throw, so a Made case fails here.
    ASSERT_EQ(damage.fails, FailsWhen::Decoded) << "made without complaint";
    // A Decoded case must throw here; if Bitmap returns, the FAIL below runs.
    picture.Bitmap();
    FAIL() << "decoded without complaint";
  } catch (const std::runtime_error& e) {
    // Only runtime_error is caught, so any other exception type fails the test through gtest.
    EXPECT_THAT(e.what(), testing::HasSubstr(damage.message));
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPicture, testing::ValuesIn(Damages()),
                         [](const auto& info) { return info.param.name; });

TEST(DamagedPictures, leaveTheDecoderFitForTheNextPicture) {
  Bytes cut = Picture(2);
  cut.resize(cut.size() / 2);
  // A good picture decoded right after a failed decode must still come out whole, so the failure
  // may leave no state behind in DecodeJpeg.
  EXPECT_THROW(DecodeJpeg(cut), std::runtime_error);
  EXPECT_EQ(DecodeJpeg(EmbeddedPicture(2)).Width, 169);
}

TEST(DamagedPictures, keepNoBitmapSoTheNextDrawTriesAgain) {
  Bytes cut = Picture(2);
  cut.resize(cut.size() / 2);
  const TPicture picture(cut);
  EXPECT_THROW(picture.Bitmap(), std::runtime_error);
  // The second call must throw too, because a failed decode may keep no bitmap to hand back.
  EXPECT_THROW(picture.Bitmap(), std::runtime_error);
}

}  // namespace
