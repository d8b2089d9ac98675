#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The scene's own bitmap font (the glyphs the captions, links and percentages need),
// so a frame is the same pixels on every machine. A line is 13 pixels high.
struct TextStyle {
  bool Bold = false;
  bool Underline = false;
};

constexpr int kLineHeight = 13;
// Rows of the line box, from its top: the capitals stand on rows 3 to 10, the underline
// runs on row 11, and a descender reaches row 12.
constexpr int kCapTop = 3;
constexpr int kCapHeight = 8;
constexpr int kUnderlineRow = kCapTop + kCapHeight;

// Width in pixels of a UTF-8 text.
int TextWidth(std::string_view utf8, TextStyle style);

// A text inked into the bitmap of its line box: Width x kLineHeight bytes, row by row, 1
// where the text has ink. Characters without a glyph are drawn as an empty box.
struct TextInk {
  int Width = 0;
  std::vector<unsigned char> Bits;
};
TextInk InkText(std::string_view utf8, TextStyle style);

// Calls plot(x, y) once for every pixel of the text whose line box has its top-left
// corner at (x, y). A template, so that the plot, called for every pixel of every
// caption in every frame, is compiled into the loop. Through a std::function, which may
// throw, each pixel would also go out to JavaScript and back in the page, where C++
// exceptions pass through JavaScript.
template <typename Plot>
void RasterizeText(std::string_view utf8, TextStyle style, int x, int y, Plot&& plot) {
  const TextInk ink = InkText(utf8, style);
  for (int row = 0; row < kLineHeight; ++row)
    for (int col = 0; col < ink.Width; ++col)
      if (ink.Bits[static_cast<std::size_t>(row) * ink.Width + col]) plot(x + col, y + row);
}
