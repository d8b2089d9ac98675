/*
 * Renders every row of golden_frames.txt and compares its tolerant hash with the one stored in the
 * table. A separate unit test checks that the hash absorbs small level changes but not visible
 * ones.
 */
#include <gtest/gtest.h>

#include "GoldenFrames.h"

namespace {

const std::filesystem::path kTable = GAVCHIK_GOLDEN_TABLE;
const std::filesystem::path kScenarios = GAVCHIK_SCENARIOS_DIR;

class GoldenFrames : public ::testing::TestWithParam<GoldenFrame> {};

TEST_P(GoldenFrames, frameMatchesItsStoredHash) {
  const GoldenFrame& row = GetParam();
  const Frame frame = ScenarioFrame(kScenarios / (row.scenario + ".txt"), row.t);
  EXPECT_EQ(TolerantFrameHash(frame), row.hash)
      << "golden_frames.txt line " << row.line
      << "; after a deliberate change of the pictures or the drawing, rebuild the target "
         "update-golden-frames";
}

INSTANTIATE_TEST_SUITE_P(Table, GoldenFrames, ::testing::ValuesIn(ReadGoldenFrames(kTable)),
                         [](const auto& info) {
                           // Each test is named after its scenario and time, for example
                           // "walk_at_3000".
                           return info.param.scenario + "_at_" + std::to_string(info.param.t);
                         });

TEST(GoldenFrameHash, ignoresALevelWithinAStepOfEightButNotAVisibleChange) {
  Frame a(4, 2, Rgb(200, 100, 50));
  Frame b = a;
  b.At(1, 1) = Rgb(201, 101, 51);
  Frame c = a;
  c.At(1, 1) = Rgb(192, 100, 50);
  // 201, 101 and 51 mask to 200, 96 and 48, just as 200, 100 and 50 do, so the hashes match. 192
  // against 200 differs after masking.
  EXPECT_EQ(TolerantFrameHash(a), TolerantFrameHash(b));
  EXPECT_NE(TolerantFrameHash(a), TolerantFrameHash(c));
  EXPECT_NE(TolerantFrameHash(Frame(4, 2)), TolerantFrameHash(Frame(2, 4)));
}

}  // namespace
