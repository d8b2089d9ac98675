/*
 * Paints TLabel instances on a fixture panel and checks transparent and opaque painting. It also
 * checks clipping to the label's own rectangle, to its parent and to a repaint area, and, through
 * a whole TForm1 render, that Label4 covers only its letters. Letters derives the expected glyph
 * pixels from the caption and style placed at the label's client top-left.
 */
#include <gtest/gtest.h>

#include "Ink.h"
#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "scene/Label.h"

namespace {

constexpr TColor kBackground = Rgb(200, 240, 255);
constexpr TextStyle kLink{.Bold = true, .Underline = true};

// A panel with one label on it, drawn over a canvas of a colour of its own.
struct LabelOnCanvas : ::testing::Test {
  // The panel is 60 wide on an 80-wide canvas, which leaves columns 60 to 79 to show parent
  // clipping.
  TPanel panel{"Panel", nullptr, 0, 0, 60, 20};
  Frame canvas{80, 20, kBackground};

  void Draw(const TLabel& label, const TRect& clip) { label.Paint(canvas, clip); }
  void Draw(const TLabel& label) { Draw(label, canvas.Bounds()); }
  // The glyph pixels of the label's caption at its place.
  static std::set<Pixel> Letters(const TLabel& label) {
    const TRect b = label.ClientBounds();
    return Ink(label.Caption(), label.Style(), b.Left, b.Top);
  }
};

// The final true makes the label transparent. Its width is exactly the caption's width, so no
// letter is cut.
TEST_F(LabelOnCanvas, aTransparentLabelDrawsOnlyItsLetters) {
  const TLabel label("Label", &panel, 4, 2, TextWidth("ЕДА", kLink), 13, "ЕДА", kLink, true);
  Draw(label);
  const std::set<Pixel> letters = Letters(label);
  for (int y = 0; y < canvas.Height; ++y)
    for (int x = 0; x < canvas.Width; ++x)
      EXPECT_EQ(canvas.At(x, y), letters.count({x, y}) ? clWindowText : kBackground)
          << x << "," << y;
}

// The final false makes the label opaque: pixels inside ClientBounds but off the letters take
// clBtnFace, and the letters take clWindowText.
TEST_F(LabelOnCanvas, anOpaqueLabelFillsItsRectangleWithTheFaceColourFirst) {
  const TLabel label("Label", &panel, 4, 2, 23, 13, "ЕДА", {}, false);
  Draw(label);
  const std::set<Pixel> letters = Letters(label);
  const TRect b = label.ClientBounds();
  for (int y = 0; y < canvas.Height; ++y) {
    for (int x = 0; x < canvas.Width; ++x) {
      const TColor expected = letters.count({x, y}) ? clWindowText
                              : b.Contains(x, y)    ? clBtnFace
                                                    : kBackground;
      EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(LabelOnCanvas, lettersBeyondTheLabelsRectangleAreCutOff) {
  // "НАСТРОЕНИЕ" needs far more than 20 pixels.
  const TLabel label("Label", &panel, 4, 2, 20, 13, "НАСТРОЕНИЕ", {}, true);
  Draw(label);
  int inside = 0;
  for (int y = 0; y < canvas.Height; ++y) {
    for (int x = 0; x < canvas.Width; ++x) {
      // Only painted pixels are checked, and at least one must exist, so a label that draws
      // nothing fails.
      if (canvas.At(x, y) == kBackground) continue;
      EXPECT_TRUE(label.ClientBounds().Contains(x, y)) << x << "," << y;
      ++inside;
    }
  }
  EXPECT_GT(inside, 0);
}

TEST_F(LabelOnCanvas, aLabelReachingPastItsParentIsCutAtTheParentsEdge) {
  // The label spans columns 40 to 113, past the panel's 60 and the canvas's 80. Column 59 still
  // gets the face colour, and columns 60 onward keep the background.
  const TLabel label("Label", &panel, 40, 2, 74, 13, "НАСТРОЕНИЕ", {}, false);
  Draw(label);
  EXPECT_EQ(canvas.At(59, 2), clBtnFace);
  for (int y = 0; y < canvas.Height; ++y)
    for (int x = 60; x < canvas.Width; ++x) EXPECT_EQ(canvas.At(x, y), kBackground) << x;
}

TEST_F(LabelOnCanvas, aRepaintTouchesOnlyTheAreaItIsAskedFor) {
  const TLabel label("Label", &panel, 4, 2, 23, 13, "ЕДА", {}, false);
  const TRect clip{10, 5, 18, 12};
  Draw(label, clip);
  for (int y = 0; y < canvas.Height; ++y)
    for (int x = 0; x < canvas.Width; ++x)
      EXPECT_TRUE(clip.Contains(x, y) || canvas.At(x, y) == kBackground) << x << "," << y;
}

// The open link on the sky: only its letters cover the backdrop.
TEST(LabelInWindow, theOpenLinkShowsTheSkyBetweenItsLetters) {
  // The window is rendered twice, once with Label4 shown and once hidden. The only difference
  // allowed is its glyph pixels inside its bounds, drawn in clWindowText.
  HeadlessPlatform platform;
  TForm1 form(platform);
  Frame withLink;
  form.Render(withLink);
  form.Label4->SetVisible(false);
  Frame withoutLink;
  form.Render(withoutLink);

  const TRect b = form.Label4->ClientBounds();
  const std::set<Pixel> letters = Ink(form.Label4->Caption(), form.Label4->Style(), b.Left, b.Top);
  for (int y = 0; y < withLink.Height; ++y) {
    for (int x = 0; x < withLink.Width; ++x) {
      if (letters.count({x, y}) && b.Contains(x, y))
        EXPECT_EQ(withLink.At(x, y), clWindowText) << x << "," << y;
      else
        EXPECT_EQ(withLink.At(x, y), withoutLink.At(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
