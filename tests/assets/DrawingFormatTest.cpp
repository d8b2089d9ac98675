// The text form of the drawings in assets/art: mistakes are reported with their line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "art/Derive.h"
#include "art/Drawing.h"

namespace {

TEST(DrawingFormat, readsPaletteAndRowsWithCommentsAndBands) {
  // A row holding a single key is a band that fills the whole width. Comment lines are skipped
  // even between rows, and 'none' maps to 0 while every other key becomes opaque with alpha 0xFF.
  const Drawing d = ParseDrawing(
      "# a comment\n"
      "size 3 3\n"
      "colour . 72DC94 grass\n"
      "colour K 000000\n"
      "colour - none\n"
      "rows\n"
      ".K-\n"
      "# rows may have comments between them\n"
      "K\n"
      "-.K\n",
      "test");
  // Row-major order: row 0 is grass, black, none; row 1 is the band of black in all three columns;
  // row 2 is none, grass, black.
  EXPECT_EQ(d.Argb, (std::vector<std::uint32_t>{0xFF72DC94, 0xFF000000, 0, 0xFF000000, 0xFF000000,
                                                0xFF000000, 0, 0xFF72DC94, 0xFF000000}));
}

struct BadDrawing {
  std::string name, text, message;
};

class BadDrawings : public testing::TestWithParam<BadDrawing> {};

TEST_P(BadDrawings, areRefusedNamingTheLine) {
  try {
    // Each expected message is matched as a substring, so the file name and line prefix are
    // checked along with the wording.
    ParseDrawing(GetParam().text, "art.txt");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().message));
  }
}

// Lines count from 1 in the given file name. The tooFewRows and noSize cases are matched without a
// file and line prefix.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadDrawings,
    testing::Values(
        BadDrawing{"rowTooShort", "size 3 2\ncolour . 000000\nrows\n...\n..\n",
                   "art.txt:5: row is 2 wide, expected 3"},
        BadDrawing{"keyWithoutColour", "size 2 1\ncolour . 000000\nrows\n.x\n",
                   "art.txt:4: key 'x' has no colour"},
        BadDrawing{"keyTwice", "size 1 1\ncolour . 000000\ncolour . FFFFFF\n",
                   "art.txt:3: key '.' given twice"},
        BadDrawing{"badColour", "size 1 1\ncolour . 12345\n", "art.txt:2: colour is RRGGBB"},
        BadDrawing{"tooFewRows", "size 1 2\ncolour . 000000\nrows\n.\n", "has 1 rows, expected 2"},
        BadDrawing{"tooManyRows", "size 1 1\ncolour . 000000\nrows\n.\n.\n",
                   "art.txt:5: more rows than the height"},
        BadDrawing{"noSize", "colour . 000000\n", "no size line"},
        BadDrawing{"rowsBeforeSize", "rows\n", "art.txt:1: rows before size"},
        BadDrawing{"unknownLine", "size 1 1\npalette\n", "art.txt:2: cannot read \"palette\""}),
    [](const auto& info) { return info.param.name; });

// The flying bird's inside is what its lines enclose; lines that touch only at corners
// still close a shape.
TEST(FillEnclosed, stopsAtLinesThatMeetCornerToCorner) {
  // A diamond of black lines that meet only diagonally; colour 000001 marks the cells to be
  // filled.
  const Drawing d = ParseDrawing(
      "size 5 5\ncolour . 000001\ncolour K 000000\nrows\n"
      "..K..\n"
      ".K.K.\n"
      "K...K\n"
      ".K.K.\n"
      "..K..\n",
      "diamond");
  // The arguments are the colour to replace, the colour for cells outside and the colour for
  // enclosed cells, as the checks below bear out.
  const Drawing filled = FillEnclosed(d, 0xFF000001, 0xFFAAAAAA, 0xFFBBBBBB);
  EXPECT_EQ(filled.At(2, 2), 0xFFBBBBBBu);
  EXPECT_EQ(filled.At(2, 1), 0xFFBBBBBBu);
  // The corners are reached from the border, so they take the outside colour. A fill that slipped
  // through the diagonal gaps would give the centre that colour too.
  EXPECT_EQ(filled.At(0, 0), 0xFFAAAAAAu);
  EXPECT_EQ(filled.At(4, 4), 0xFFAAAAAAu);
}

}  // namespace
