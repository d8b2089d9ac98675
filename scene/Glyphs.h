#pragma once

#include <array>
#include <span>
#include <string_view>

// Rows of a glyph below the capital's top line: eight for the capital and two for a
// descender, which is all the 13-pixel line has room for beneath its top leading.
constexpr int kGlyphRows = 10;

// One character of the scene's bitmap font, drawn as rows of '#' (ink) and '.' from the
// capital's top row down. Every row is as long as the advance, the gap after the letter
// included; rows left empty below the last one drawn carry no ink.
struct Glyph {
  char32_t Code;
  std::array<std::string_view, kGlyphRows> Rows;

  int Advance() const { return static_cast<int>(Rows[0].size()); }
};

// A face: its glyphs and the empty box drawn for any character it lacks.
struct GlyphFace {
  std::span<const Glyph> Glyphs;
  const Glyph& Missing;
};

const GlyphFace& RegularFace();
const GlyphFace& BoldFace();

// A face is drawable when every glyph has its eight capital rows, rows of one length
// made only of '#' and '.', nothing drawn below a blank row, and a code of its own.
constexpr bool WellFormed(const Glyph& g) {
  const std::size_t width = g.Rows[0].size();
  if (width == 0) return false;
  bool ended = false;
  for (int r = 0; r < kGlyphRows; ++r) {
    const std::string_view& row = g.Rows[r];
    if (row.empty()) {
      if (r < 8) return false;
      ended = true;
      continue;
    }
    if (ended || row.size() != width) return false;
    for (char c : row)
      if (c != '#' && c != '.') return false;
  }
  return true;
}

constexpr bool WellFormed(std::span<const Glyph> glyphs) {
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (!WellFormed(glyphs[i])) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (glyphs[j].Code == glyphs[i].Code) return false;
  }
  return true;
}
