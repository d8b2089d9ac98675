// Where the window goes: its stored place while the whole window, at its widest, fits on
// the screen; otherwise the nearest place that keeps it on the screen it was meant for.
#include <gtest/gtest.h>

#include "desktop/Placement.h"

namespace {

// The window at its widest: client 252 wide, plus a frame, in logical pixels.
constexpr QSize kNoFrame(252, 163);
constexpr QSize kFramed(262, 192);
constexpr QPoint kStored(422, 207);

struct FitCase {
  const char* name;
  QSize outer;
  QRect available;
  QPoint expected;
};

class FitWithinTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitWithinTest, keepsTheStoredPlaceOrMovesTheLeastDistanceToFit) {
  const FitCase& c = GetParam();
  const QPoint at = FitWithin(kStored, c.outer, c.available);
  EXPECT_EQ(at, c.expected);
  if (c.outer.width() <= c.available.width() && c.outer.height() <= c.available.height()) {
    EXPECT_TRUE(c.available.contains(QRect(at, c.outer)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitWithinTest,
    ::testing::Values(
        // Logical screens: the device size divided by the scale.
        FitCase{"scale1On1024x768", kNoFrame, {0, 0, 1024, 768}, kStored},
        FitCase{"scale1FramedOn1024x768", kFramed, {0, 0, 1024, 768}, kStored},
        FitCase{"scale2On1280x1024RunsPastTheRight", kNoFrame, {0, 0, 640, 512}, {388, 207}},
        FitCase{"scale3On1920x1080RunsBelow", kNoFrame, {0, 0, 640, 360}, {388, 197}},
        FitCase{"scale3On1280x1024", kFramed, {0, 0, 426, 341}, {164, 149}},
        FitCase{"aPanelAtTheTop", kFramed, {0, 32, 640, 328}, {378, 168}},
        FitCase{"aPanelOnTheLeftOfASecondScreen", kFramed, {1920 + 48, 0, 1872, 1080}, {1968, 207}},
        FitCase{"largerThanTheScreenKeepsItsTopLeftOnIt", {900, 700}, {0, 24, 800, 576}, {0, 24}},
        FitCase{"exactlyTheRoomLeft", kNoFrame, {0, 0, 674, 370}, kStored},
        FitCase{"onePixelShort", kNoFrame, {0, 0, 673, 369}, {421, 206}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
  const char* name;
  QList<QRect> screens;
  int expected;
};

class ScreenAtTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenAtTest, isTheScreenHoldingTheStoredPlaceOrElseTheNearest) {
  EXPECT_EQ(ScreenAt(kStored, GetParam().screens), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScreenAtTest,
    ::testing::Values(
        ScreenCase{"none", {}, -1}, ScreenCase{"one", {{0, 0, 1024, 768}}, 0},
        ScreenCase{"theSecondHoldsIt", {{-1920, 0, 1920, 1080}, {0, 0, 1280, 1024}}, 1},
        ScreenCase{"tooSmallToHoldIt", {{0, 0, 400, 300}}, 0},
        ScreenCase{"theNearerOfTwoThatDoNot", {{0, 0, 400, 200}, {0, 300, 400, 300}}, 0},
        ScreenCase{"stackedBelow", {{0, 0, 400, 150}, {0, 220, 400, 300}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
