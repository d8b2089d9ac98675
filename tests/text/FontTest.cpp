/*
 * Checks the bitmap font through the Ink.h helpers, which collect the pixels RasterizeText plots,
 * against TextWidth and the row constants kLineHeight, kCapTop, kCapHeight and kUnderlineRow. The
 * ink of "z", which has no glyph, serves as the empty box that several tests compare against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Ink.h"
#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"

namespace {

constexpr TextStyle kRegular{};
constexpr TextStyle kBold{.Bold = true};
constexpr TextStyle kLink{.Bold = true, .Underline = true};

// Every character of the captions, the links and the percentages.
const std::vector<std::string> kGameCharacters = {"А", "Б", "Д", "Е", "И", "К", "Н", "О", "Р",
                                                  "С", "Т", "У", "Ь", "<", ">", "0", "1", "2",
                                                  "3", "4", "5", "6", "7", "8", "9", "%"};

// All four edges are inclusive: a lone pixel at (3, 5) gives Left = Right = 3 and Top = Bottom =
// 5.
struct InkBox {
  int Left, Top, Right, Bottom;  // inclusive
};

InkBox BoxOf(const std::set<Pixel>& ink) {
  // Starts inverted so that the first pixel sets every edge; empty ink leaves Left greater than
  // Right.
  InkBox b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (const auto& [x, y] : ink) {
    b.Left = std::min(b.Left, x);
    b.Top = std::min(b.Top, y);
    b.Right = std::max(b.Right, x);
    b.Bottom = std::max(b.Bottom, y);
  }
  return b;
}

// A caption may fall short of its label's width by up to three pixels, but it may not exceed it.
TEST(Font, everyCaptionFitsItsLabelWithinAFewPixels) {
  HeadlessPlatform platform;
  TForm1 form(platform);
  for (const TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
    SCOPED_TRACE(label->Name() + " " + label->Caption());
    const int width = TextWidth(label->Caption(), label->Style());
    EXPECT_LE(width, label->Width());
    EXPECT_GE(width, label->Width() - 3);
    EXPECT_EQ(label->Height(), kLineHeight);
  }
}

// The cases cover negative origins, Д's feet crossing the underline, and glyph-less and broken
// text. Each pixel must be plotted once and lie within TextWidth by kLineHeight from (x, y).
TEST(Font, everyPixelOfATextIsPlottedOnceInsideItsLineBox) {
  struct Case {
    std::string text;
    TextStyle style;
    int x, y;
  };
  const std::vector<Case> cases = {
      {"ЕДА", kRegular, 0, 0},
      {"НАСТРОЕНИЕ", kRegular, 176, 96},
      {"СТАТИСТИКА>>>", kLink, 64, 8},
      {"<<<УБРАТЬ", kLink, -5, -3},
      // The feet of Д cross the underline.
      {"ДЕД", {.Bold = false, .Underline = true}, 0, 0},
      {"ДЕД", kLink, 0, 0},
      {"0%", kRegular, 26, 2},
      {"100%", kRegular, 23, 2},
      {"Zй?", kLink, 3, 4},
      {"\xD0\xD0", kRegular, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto counts = PlotCounts(c.text, c.style, c.x, c.y);
    ASSERT_FALSE(counts.empty());
    const int width = TextWidth(c.text, c.style);
    for (const auto& [p, n] : counts) {
      EXPECT_EQ(n, 1) << "at " << p.first << "," << p.second;
      EXPECT_GE(p.first, c.x);
      EXPECT_LT(p.first, c.x + width);
      EXPECT_GE(p.second, c.y);
      EXPECT_LT(p.second, c.y + kLineHeight);
    }
  }
}

// The arrows need only stay inside the cap band; every other character starts on kCapTop and,
// except Д, ends on the band's last row.
TEST(Font, capitalsAndDigitsStandEightPixelsTallOnOneBaseline) {
  for (const TextStyle style : {kRegular, kBold}) {
    for (const std::string& c : kGameCharacters) {
      SCOPED_TRACE(c + (style.Bold ? " bold" : " regular"));
      const InkBox box = BoxOf(Ink(c, style));
      if (c == "<" || c == ">") {
        EXPECT_GE(box.Top, kCapTop);
        EXPECT_LE(box.Bottom, kCapTop + kCapHeight - 1);
        continue;
      }
      EXPECT_EQ(box.Top, kCapTop);
      // Only Д reaches below the line, with its feet.
      EXPECT_EQ(box.Bottom, c == "Д" ? kLineHeight - 1 : kCapTop + kCapHeight - 1);
    }
  }
}

// With an advance of 7 the ink may reach column 5 at most, leaving column 6 blank before the next
// letter.
TEST(Font, lettersAreSeparatedByABlankColumn) {
  for (const TextStyle style : {kRegular, kBold}) {
    for (const std::string& c : kGameCharacters) {
      SCOPED_TRACE(c + (style.Bold ? " bold" : " regular"));
      const InkBox box = BoxOf(Ink(c, style));
      EXPECT_LT(box.Right, TextWidth(c, style) - 1);
    }
  }
}

// Underlining keeps the advance and adds exactly one full row, kUnderlineRow from column 0 to
// width - 1, just below the plain ink's last row.
TEST(Font, underlineRunsOneRowBelowTheBaselineUnderTheWholeText) {
  for (const bool bold : {false, true}) {
    for (const std::string text : {"СТАТИСТИКА>>>", "<<<УБРАТЬ", "НАСТРОЕНИЕ"}) {
      SCOPED_TRACE(text + (bold ? " bold" : " regular"));
      const TextStyle plain{.Bold = bold};
      const TextStyle underlined{.Bold = bold, .Underline = true};
      const int width = TextWidth(text, plain);
      EXPECT_EQ(TextWidth(text, underlined), width);

      std::set<Pixel> expected = Ink(text, plain);
      EXPECT_EQ(BoxOf(expected).Bottom, kUnderlineRow - 1);
      for (int x = 0; x < width; ++x) expected.insert({x, kUnderlineRow});
      EXPECT_EQ(Ink(text, underlined), expected);
    }
  }
}

// A character whose ink equals the box of glyph-less "z" would itself lack a glyph.
TEST(Font, everyCharacterOfTheGameHasAGlyphInBothFaces) {
  for (const TextStyle style : {kRegular, kBold}) {
    const std::set<Pixel> box = Ink("z", style);
    for (const std::string& c : kGameCharacters) {
      SCOPED_TRACE(c + (style.Bold ? " bold" : " regular"));
      EXPECT_NE(Ink(c, style), box);
    }
  }
}

// The box is hollow and spans the cap band's rows, and its advance reaches past its right edge.
TEST(Font, aCharacterWithoutAGlyphIsDrawnAsAnEmptyBox) {
  for (const TextStyle style : {kRegular, kBold}) {
    // A Latin small letter, a Cyrillic small letter and a broken UTF-8 sequence.
    for (const std::string text : {"z", "й", "\xD0"}) {
      SCOPED_TRACE(text + (style.Bold ? " bold" : " regular"));
      const std::set<Pixel> ink = Ink(text, style);
      const InkBox b = BoxOf(ink);
      EXPECT_EQ(b.Top, kCapTop);
      EXPECT_EQ(b.Bottom, kCapTop + kCapHeight - 1);
      EXPECT_GT(TextWidth(text, style), b.Right);
      for (int y = b.Top; y <= b.Bottom; ++y) {
        for (int x = b.Left; x <= b.Right; ++x) {
          const bool edge = x == b.Left || x == b.Right || y == b.Top || y == b.Bottom;
          EXPECT_EQ(ink.count({x, y}) == 1, edge) << "at " << x << "," << y;
        }
      }
    }
  }
}

// The broken byte becomes one box and "5" is still read: the widths add, and the 5 is drawn
// shifted right by the box's advance.
TEST(Font, aBrokenSequenceDoesNotSwallowTheNextCharacter) {
  const std::string broken = std::string("\xD0") + "5";
  const int box = TextWidth("z", kRegular);
  EXPECT_EQ(TextWidth(broken, kRegular), box + TextWidth("5", kRegular));
  std::set<Pixel> expected = Ink("z", kRegular);
  for (const Pixel& p : Ink("5", kRegular, box)) expected.insert(p);
  EXPECT_EQ(Ink(broken, kRegular), expected);
}

}  // namespace
