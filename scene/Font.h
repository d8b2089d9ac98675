#pragma once

#include <functional>
#include <string_view>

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

// Calls plot(x, y) once for every pixel of the text whose line box has its top-left
// corner at (x, y). Characters without a glyph are drawn as an empty box.
void RasterizeText(std::string_view utf8, TextStyle style, int x, int y,
                   const std::function<void(int, int)>& plot);
