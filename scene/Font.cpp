// Placeholder until the bitmap font lands: fixed advance, no glyphs.
#include "scene/Font.h"

int TextWidth(std::string_view utf8, TextStyle) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n * 7;
}

void RasterizeText(std::string_view, TextStyle, int, int, const std::function<void(int, int)>&) {}
