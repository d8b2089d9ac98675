#include "scene/Font.h"

#include <vector>

#include "scene/Glyphs.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Takes the next code point off the front of `text`; a malformed sequence yields one
// replacement character per byte, which draws as the empty box.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  int more = 0;
  char32_t cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    cp = lead & 0x07;
  } else {
    return kReplacement;
  }
  if (text.size() < static_cast<std::size_t>(more)) return kReplacement;
  for (int i = 0; i < more; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (c & 0x3F);
  }
  text.remove_prefix(more);
  return cp;
}

const GlyphFace& FaceOf(TextStyle style) {
  return style.Bold ? BoldFace() : RegularFace();
}

const Glyph& GlyphFor(const GlyphFace& face, char32_t cp) {
  for (const Glyph& g : face.Glyphs)
    if (g.Code == cp) return g;
  return face.Missing;
}

template <typename F>
void ForEachGlyph(std::string_view utf8, TextStyle style, F&& f) {
  const GlyphFace& face = FaceOf(style);
  while (!utf8.empty()) f(GlyphFor(face, TakeCodePoint(utf8)));
}

}  // namespace

int TextWidth(std::string_view utf8, TextStyle style) {
  int width = 0;
  ForEachGlyph(utf8, style, [&](const Glyph& g) { width += g.Advance(); });
  return width;
}

TextInk InkText(std::string_view utf8, TextStyle style) {
  // Inked into a bitmap first, so that a pixel where the underline crosses a descender is
  // still plotted only once: the gauge inverts what it plots.
  TextInk ink;
  ink.Width = TextWidth(utf8, style);
  ink.Bits.resize(static_cast<std::size_t>(ink.Width) * kLineHeight);
  const auto at = [&](int col, int row) -> unsigned char& {
    return ink.Bits[static_cast<std::size_t>(row) * ink.Width + col];
  };
  int pen = 0;
  ForEachGlyph(utf8, style, [&](const Glyph& g) {
    for (int r = 0; r < kGlyphRows; ++r)
      for (int c = 0; c < static_cast<int>(g.Rows[r].size()); ++c)
        if (g.Rows[r][c] == '#') at(pen + c, kCapTop + r) = 1;
    pen += g.Advance();
  });
  if (style.Underline)
    for (int c = 0; c < ink.Width; ++c) at(c, kUnderlineRow) = 1;
  return ink;
}
