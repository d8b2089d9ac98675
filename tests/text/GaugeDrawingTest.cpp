/*
 * Paints a TGauge on a frame prefilled with kUntouched and checks its black frame, the green bar
 * and the centred percentage, whose glyph pixels are inverted rather than painted. GaugeOnCanvas
 * places a 73 by 17 gauge at (3, 2) on an 80 by 23 canvas, so every side keeps a margin that
 * catches stray writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Ink.h"
#include "scene/Gauge.h"

namespace {

constexpr TColor kUntouched = Rgb(1, 2, 3);
// An inverted bar pixel is the bar colour with all 24 colour bits flipped, which is what a glyph
// over the bar shows.
constexpr TColor kDarkGreen = clMoneyGreen ^ 0xFFFFFF;
constexpr int kLeft = 3;
constexpr int kTop = 2;
constexpr int kWidth = 73;
constexpr int kHeight = 17;

// A gauge of the window's size standing alone, drawn on a canvas a little larger.
struct GaugeOnCanvas {
  explicit GaugeOnCanvas(int progress)
      : gauge("Gauge", nullptr, kLeft, kTop, kWidth, kHeight, clMoneyGreen, progress) {}
  // Each call paints onto a fresh canvas, so a clipped paint and a whole paint of the same gauge
  // can be compared.
  Frame Draw(const TRect& clip) const {
    Frame f(kLeft + kWidth + 4, kTop + kHeight + 4, kUntouched);
    gauge.Paint(f, clip);
    return f;
  }
  // The clip is far larger than the canvas, so nothing is cut.
  Frame Draw() const { return Draw({0, 0, 1000, 1000}); }
  TGauge gauge;
};

bool InGauge(int x, int y) {
  return x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight;
}
bool OnFrame(int x, int y) {
  return InGauge(x, y) &&
         (x == kLeft || x == kLeft + kWidth - 1 || y == kTop || y == kTop + kHeight - 1);
}

struct Shown {
  int progress;
  int barWidth;  // of the 71-pixel inner width, rounded down
  std::string text;
};

// Names a parameter by its progress alone in test output.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.progress;
}

class GaugeDrawing : public ::testing::TestWithParam<Shown> {};

TEST_P(GaugeDrawing, aOnePixelBlackFrameSurroundsTheGaugeAndNothingOutsideIsTouched) {
  const Frame f = GaugeOnCanvas(GetParam().progress).Draw();
  for (int y = 0; y < f.Height; ++y) {
    for (int x = 0; x < f.Width; ++x) {
      if (OnFrame(x, y)) {
        EXPECT_EQ(f.At(x, y), clBlack) << x << "," << y;
      } else if (!InGauge(x, y)) {
        EXPECT_EQ(f.At(x, y), kUntouched) << x << "," << y;
      }
    }
  }
}

TEST_P(GaugeDrawing, theBarFillsTheShownShareOfTheInnerWidthFromTheLeft) {
  const Frame f = GaugeOnCanvas(GetParam().progress).Draw();
  for (int y = kTop + 1; y < kTop + kHeight - 1; ++y) {
    for (int x = kLeft + 1; x < kLeft + kWidth - 1; ++x) {
      // Under the text a pixel is inverted; turned back it shows what lies beneath.
      TColor under = f.At(x, y);
      if (under == clBlack || under == kDarkGreen) under ^= 0xFFFFFF;
      // Column index within the inner area: at 10 the bar is 71 × 10 / 100 = 7.1, rounded down to
      // 7, so inner columns 0 to 6 are green.
      const bool inBar = x - (kLeft + 1) < GetParam().barWidth;
      EXPECT_EQ(under, inBar ? clMoneyGreen : clWhite) << x << "," << y;
    }
  }
}

TEST_P(GaugeDrawing, thePercentageIsCentredAndInvertsExactlyThePixelsUnderItsGlyphs) {
  const Frame f = GaugeOnCanvas(GetParam().progress).Draw();
  const std::string& text = GetParam().text;
  // Integer halving centres the text in the whole 73-pixel width, frame included, and gives any
  // odd pixel of remainder to the right.
  const int textLeft = kLeft + (kWidth - TextWidth(text, {})) / 2;
  const int textTop = kTop + (kHeight - kLineHeight) / 2;
  const std::set<Pixel> glyphs = Ink(text, {}, textLeft, textTop);
  ASSERT_FALSE(glyphs.empty());

  std::set<Pixel> inverted;
  for (int y = kTop + 1; y < kTop + kHeight - 1; ++y)
    for (int x = kLeft + 1; x < kLeft + kWidth - 1; ++x)
      if (f.At(x, y) == clBlack || f.At(x, y) == kDarkGreen) inverted.insert({x, y});
  // Every glyph pixel must be inverted and no other inner pixel may be, whichever of white or
  // green lies beneath.
  EXPECT_EQ(inverted, glyphs);
}

INSTANTIATE_TEST_SUITE_P(AtTheValuesTheGameShows, GaugeDrawing,
                         ::testing::Values(Shown{0, 0, "0%"}, Shown{10, 7, "10%"},
                                           Shown{50, 35, "50%"}, Shown{100, 71, "100%"}),
                         [](const auto& info) {
                           // Test names read At0, At10, At50 and At100.
                           return "At" + std::to_string(info.param.progress);
                         });

// At 50 the bar ends on inner column 34, near the gauge's middle where the centred text lies, so
// the glyphs cross both backgrounds.
TEST(GaugeText, atFiftyTheTextReadsDarkOverTheBarAndBlackOverTheWhite) {
  const Frame f = GaugeOnCanvas(50).Draw();
  int dark = 0, black = 0;
  for (int y = kTop + 1; y < kTop + kHeight - 1; ++y) {
    for (int x = kLeft + 1; x < kLeft + kWidth - 1; ++x) {
      dark += f.At(x, y) == kDarkGreen;
      black += f.At(x, y) == clBlack;
    }
  }
  EXPECT_GT(dark, 0);
  EXPECT_GT(black, 0);
}

TEST(GaugeText, aPartialRepaintPutsTheSamePixelsAsAWholeOne) {
  const GaugeOnCanvas g(50);
  const Frame whole = g.Draw();
  const TRect clip{kLeft + 30, kTop + 4, kLeft + 45, kTop + 12};
  const Frame part = g.Draw(clip);
  for (int y = 0; y < whole.Height; ++y)
    for (int x = 0; x < whole.Width; ++x)
      EXPECT_EQ(part.At(x, y), clip.Contains(x, y) ? whole.At(x, y) : kUntouched) << x << "," << y;
}

// The 40-pixel-wide parent ends at column 39. (10, 5) is the gauge's top-left frame corner and
// (39, 6) lies inside the full bar. Columns 40 and up stay untouched, though the gauge reaches
// column 82.
TEST(GaugeText, aGaugeReachingPastItsParentIsCutAtTheParentsEdge) {
  TPanel parent("Panel", nullptr, 0, 0, 40, 30);
  const TGauge gauge("Gauge", &parent, 10, 5, kWidth, kHeight, clMoneyGreen, 100);
  Frame f(100, 30, kUntouched);
  gauge.Paint(f, f.Bounds());
  EXPECT_EQ(f.At(10, 5), clBlack);
  EXPECT_EQ(f.At(39, 6), clMoneyGreen);
  for (int y = 0; y < f.Height; ++y)
    for (int x = 40; x < f.Width; ++x) EXPECT_EQ(f.At(x, y), kUntouched) << x << "," << y;
}

}  // namespace
