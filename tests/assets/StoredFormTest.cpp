// Every embedded picture is a baseline JFIF file of one fixed form: the decoder in the
// program and anyone who exports the pictures rely on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ArtSource.h"
#include "JpegSegments.h"
#include "assets/Picture.h"

namespace {

constexpr std::uint8_t kSof0 = 0xC0, kDqt = 0xDB, kDri = 0xDD, kSos = 0xDA, kApp0 = 0xE0,
                       kApp14 = 0xEE;

// Reads a big-endian 16-bit field; at() throws std::out_of_range on a short payload, so a
// truncated segment fails the test instead of reading past its end.
int Word(const std::vector<std::uint8_t>& p, std::size_t at) {
  return p.at(at) << 8 | p.at(at + 1);
}

class StoredForm : public testing::TestWithParam<int> {
 protected:
  int N() const { return GetParam(); }
  // Each test parses its picture afresh, so no state is shared between tests.
  JpegLayout Layout() const { return ParseJpegLayout(EmbeddedPicture(N())); }
  const Drawing& Art() const { return TheArtwork().Picture(N()); }
};

TEST_P(StoredForm, isOneBaselineFrameOfThePictureSizeWithComponentsOneTwoThree) {
  const JpegLayout layout = Layout();
  // The codes 0xC1 to 0xCF are the other frame kinds; 0xC4, 0xC8 and 0xCC are left out because in
  // JPEG they are DHT, a reserved code and DAC, not frames.
  for (std::uint8_t m = 0xC1; m <= 0xCF; ++m)
    if (m != 0xC4 && m != 0xC8 && m != 0xCC) {
      EXPECT_EQ(layout.Find(m), nullptr) << "SOF " << +m;
    }
  ASSERT_EQ(layout.FindAll(kSof0).size(), 1u);
  const auto& sof = layout.Find(kSof0)->Payload;
  // Precision, height, width and component count take 6 bytes, then each component takes 3: id,
  // sampling factors and table number.
  ASSERT_EQ(sof.size(), 6u + 3 * 3);
  EXPECT_EQ(sof[0], 8) << "sample precision";
  EXPECT_EQ(Word(sof, 1), Art().Height);
  EXPECT_EQ(Word(sof, 3), Art().Width);
  ASSERT_EQ(sof[5], 3);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(sof[6 + 3 * c], c + 1) << "component id";
    // 0x11 is 1 x 1 sampling, so the chroma is stored at full resolution.
    EXPECT_EQ(sof[7 + 3 * c], 0x11) << "sampling of component " << c + 1;
    EXPECT_EQ(sof[8 + 3 * c], c == 0 ? 0 : 1) << "quantisation table of component " << c + 1;
  }
}

TEST_P(StoredForm, hasOneScanOfAllThreeComponents) {
  const JpegLayout layout = Layout();
  ASSERT_EQ(layout.FindAll(kSos).size(), 1u);
  const auto& sos = layout.Find(kSos)->Payload;
  // A component count, then an id and table-selector byte for each of the three components, then
  // three bytes of spectral selection and approximation.
  ASSERT_EQ(sos.size(), 1u + 2 * 3 + 3);
  EXPECT_EQ(sos[0], 3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(sos[1 + 2 * c], c + 1);
  EXPECT_EQ(sos[7], 0) << "spectral start";
  EXPECT_EQ(sos[8], 63) << "spectral end";
  EXPECT_EQ(sos[9], 0) << "successive approximation";
  EXPECT_TRUE(layout.EndsWithEoi);
}

TEST_P(StoredForm, isJfifOneOhTwoAtSeventyTwoDotsPerInch) {
  const JpegLayout layout = Layout();
  const auto* app0 = layout.Find(kApp0);
  ASSERT_NE(app0, nullptr);
  const auto& p = app0->Payload;
  // Fourteen bytes are the five-byte identifier, two version bytes, the units byte, two 16-bit
  // densities and two thumbnail-size bytes with no thumbnail.
  ASSERT_GE(p.size(), 14u);
  EXPECT_EQ(std::string(p.begin(), p.begin() + 5), std::string("JFIF\0", 5));
  EXPECT_EQ(p[5], 1);
  EXPECT_EQ(p[6], 2);
  EXPECT_EQ(p[7], 1) << "density in dots per inch";
  EXPECT_EQ(Word(p, 8), 72);
  EXPECT_EQ(Word(p, 10), 72);
}

TEST_P(StoredForm, hasAnAdobeSegmentSayingYCbCr) {
  const JpegLayout layout = Layout();
  const auto* app14 = layout.Find(kApp14);
  ASSERT_NE(app14, nullptr);
  const auto& p = app14->Payload;
  // The APP14 payload is 12 bytes, and its last byte is the colour transform, where 1 means YCbCr.
  ASSERT_EQ(p.size(), 12u);
  EXPECT_EQ(std::string(p.begin(), p.begin() + 5), "Adobe");
  EXPECT_EQ(p[11], 1) << "colour transform";
}

TEST_P(StoredForm, restartsAfterEveryRowOfBlocks) {
  const JpegLayout layout = Layout();
  const auto* dri = layout.Find(kDri);
  ASSERT_NE(dri, nullptr);
  // The interval counts MCUs, and with 8 x 8 blocks and no subsampling one row of blocks holds
  // ceil(width / 8) of them: 100 pixels gives (100 + 7) / 8 = 13.
  EXPECT_EQ(Word(dri->Payload, 0), (Art().Width + 7) / 8);
  const int block_rows = (Art().Height + 7) / 8;
  // Markers come between rows, so there is one fewer than the rows: 50 pixels high gives 7 rows
  // and 6 markers, cycling RST0 to RST7.
  ASSERT_EQ(static_cast<int>(layout.RestartMarkers.size()), block_rows - 1);
  for (std::size_t i = 0; i < layout.RestartMarkers.size(); ++i)
    EXPECT_EQ(layout.RestartMarkers[i], 0xD0 + i % 8);
}

// The two near-lossless tables, Y (0) and Cb/Cr (1), as stored in picture n.
std::vector<std::vector<std::uint8_t>> QuantTables(int n) {
  std::vector<std::vector<std::uint8_t>> tables(2);
  const JpegLayout layout = ParseJpegLayout(EmbeddedPicture(n));
  for (const auto* dqt : layout.FindAll(kDqt)) {
    const auto& p = dqt->Payload;
    // One DQT segment may hold several tables of 65 bytes each: a precision and id byte, then 64
    // 8-bit entries.
    for (std::size_t i = 0; i < p.size(); i += 65) {
      EXPECT_EQ(p[i] >> 4, 0) << "8-bit entries";
      const int id = p[i] & 0x0F;
      EXPECT_LT(id, 2);
      // An id of 2 or more is reported and dropped, so its slot stays empty and the size check in
      // the test fails.
      if (id < 2)
        tables[static_cast<std::size_t>(id)].assign(p.begin() + i + 1, p.begin() + i + 65);
    }
  }
  return tables;
}

TEST_P(StoredForm, quantisesWithTwoTablesOfStepsOneToThree) {
  const auto tables = QuantTables(N());
  for (const auto& t : tables) {
    ASSERT_EQ(t.size(), 64u);
    EXPECT_EQ(*std::min_element(t.begin(), t.end()), 1);
    EXPECT_EQ(*std::max_element(t.begin(), t.end()), 3);
    EXPECT_EQ(t[0], 1) << "the average colour of a block is kept exactly";
  }
}

TEST_P(StoredForm, sharesItsQuantisationTablesWithThePictureOfTheFirstElement) {
  // Picture 1 is compared with itself, so that case always passes.
  EXPECT_EQ(QuantTables(N()), QuantTables(1));
}

// Range is half-open, so pictures 1 to 22 are checked, named Image1 to Image22.
INSTANTIATE_TEST_SUITE_P(EveryPicture, StoredForm, testing::Range(1, 23),
                         [](const auto& info) { return "Image" + std::to_string(info.param); });

TEST(StoredForms, areTwentyTwoPicturesAndNoMore) {
  EXPECT_FALSE(EmbeddedPicture(22).empty());
  // Numbering runs from 1 to 22, so the neighbours on both sides must throw.
  EXPECT_THROW(EmbeddedPicture(0), std::out_of_range);
  EXPECT_THROW(EmbeddedPicture(23), std::out_of_range);
}

}  // namespace
