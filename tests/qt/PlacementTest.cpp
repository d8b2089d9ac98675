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

// The stored place is in screen pixels; at a scale the window is laid out in logical
// pixels of `scale` screen pixels each.
struct ScaledCase {
  const char* name;
  qreal scale;
  QSize outer;      // logical
  QRect screen;     // logical, as Qt reports it
  QPoint expected;  // logical
};

class FitScaledWithinTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(FitScaledWithinTest, keepsTheStoredScreenPixelsWhereTheWindowFitsThere) {
  const ScaledCase& c = GetParam();
  EXPECT_EQ(FitScaledWithin(kStored, c.outer, c.screen, c.screen, c.scale), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, FitScaledWithinTest,
    ::testing::Values(
        ScaledCase{"scale1IsTheStoredPlace", 1, kNoFrame, {0, 0, 1024, 768}, kStored},
        // 422 / 2 = 211; 207 / 2 = 103.5, which rounds to 104: screen pixels 422, 208.
        ScaledCase{"scale2On1920x1080", 2, kNoFrame, {0, 0, 960, 540}, {211, 104}},
        ScaledCase{"scale2On1280x1024", 2, kNoFrame, {0, 0, 640, 512}, {211, 104}},
        // 422 / 3 = 140.7, 207 / 3 = 69: screen pixels 423, 207.
        ScaledCase{"scale3On1920x1080", 3, kNoFrame, {0, 0, 640, 360}, {141, 69}},
        ScaledCase{"scale3On1280x1024Framed", 3, kFramed, {0, 0, 426, 341}, {141, 69}},
        ScaledCase{"scale4On2560x1440", 4, kNoFrame, {0, 0, 640, 360}, {106, 52}},
        ScaledCase{"scale2On800x600RunsPastTheRight", 2, kNoFrame, {0, 0, 400, 300}, {148, 104}},
        ScaledCase{"scale4On1280x800RunsPastBoth", 4, kNoFrame, {0, 0, 320, 200}, {68, 37}},
        // Qt keeps a screen's corner where it is: a second screen starts at logical 1920.
        ScaledCase{"scale2OnlyOnASecondScreen", 2, kNoFrame, {1920, 0, 960, 540}, {1920, 104}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InScreenPixelsTest, aScreenSpansItsScaledSizeFromItsOwnCorner) {
  EXPECT_EQ(InScreenPixels({1920, 0, 640, 360}, 3), QRect(1920, 0, 1920, 1080));
  EXPECT_EQ(InScreenPixels({0, 0, 427, 341}, 3), QRect(0, 0, 1281, 1023));
}

// A hint 60 wide and 20 high; the pointer's tip in logical pixels.
constexpr QSize kHint(60, 20);
constexpr QPoint kBelowPointer(0, 20);

struct HintCase {
  const char* name;
  QPoint pointer;
  QRect available;
  QPoint expected;
};

class HintPlaceTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintPlaceTest, showsTheWholeHintOnTheScreenHoldingThePointer) {
  const HintCase& c = GetParam();
  const QPoint at = HintPlace(c.pointer, kHint, c.available, kBelowPointer);
  EXPECT_EQ(at, c.expected);
  EXPECT_TRUE(c.available.contains(QRect(at, kHint))) << at.x() << "," << at.y();
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, HintPlaceTest,
    ::testing::Values(
        HintCase{"belowWhereThereIsRoom", {300, 100}, {0, 0, 640, 360}, {300, 120}},
        HintCase{"exactlyTheRoomBelow", {300, 320}, {0, 0, 640, 360}, {300, 340}},
        // At scale 3 near the bottom of 1920 x 1080 (logical 640 x 360).
        HintCase{"aboveWhereItWouldRunBelowTheScreen", {300, 340}, {0, 0, 640, 360}, {300, 316}},
        HintCase{"aboveAPanelAtTheBottom", {300, 310}, {0, 0, 640, 328}, {300, 286}},
        HintCase{"clampedAtTheRightEdge", {620, 100}, {0, 0, 640, 360}, {580, 120}},
        HintCase{
            "clampedAtTheLeftEdgeOfASecondScreen", {1900, 100}, {1920, 0, 640, 360}, {1920, 120}},
        HintCase{"aboveAndClampedInTheCorner", {635, 355}, {0, 0, 640, 360}, {580, 331}},
        HintCase{"onAScreenTooLowForEitherItsTopStaysOnIt", {10, 15}, {0, 0, 640, 30}, {10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
