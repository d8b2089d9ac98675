#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "art/Drawing.h"

// Ways of making one picture from another, so that related pictures cannot drift apart.

Drawing MirrorLeftRight(const Drawing& d);
Drawing FlipTopBottom(const Drawing& d);
// Every pixel of a colour named first in a pair takes the second colour of the pair.
Drawing Recolour(const Drawing& d,
                 std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> map);
Drawing Crop(const Drawing& d, int left, int top, int width, int height);
// Shrinks the picture. The old rows (and columns) are shared out in runs, one run to each
// new row, and each new pixel takes one colour of its block of old pixels, so that flat
// colours stay exactly as drawn: a colour of `lines` if the block has one (thin outlines
// stay unbroken), else the colour in the block's middle.
Drawing Reduce(const Drawing& d, int width, int height,
               std::initializer_list<std::uint32_t> lines = {});
void Paste(Drawing& onto, const Drawing& d, int left, int top);
// Pixels of `background` that the picture's border reaches (through background pixels, side
// by side, never corner to corner) become `outside`; the enclosed ones become `inside`.
Drawing FillEnclosed(const Drawing& d, std::uint32_t background, std::uint32_t outside,
                     std::uint32_t inside);
// Pixels of `line` that share a side with a pixel of `neighbour` become `to`.
Drawing RecolourBorder(const Drawing& d, std::uint32_t line, std::uint32_t neighbour,
                       std::uint32_t to);
