#pragma once

#include "assets/tool/Artwork.h"

// The artwork as drawn in assets/art, loaded once for all tests.
const Artwork& TheArtwork();

// 0xRRGGBB of a drawing's pixel.
inline std::uint32_t RgbAt(const Drawing& d, int x, int y) {
  return d.At(x, y) & 0xFFFFFFu;
}
