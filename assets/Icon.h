#pragma once

#include <cstdint>
#include <vector>

// The program's icon MAINICON: 32 x 32 in 16 colours with a transparency mask.
struct IconImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Argb;  // 0xAARRGGBB, alpha 0 or 255 (the mask)
};

IconImage MainIcon();
// The icon enlarged by a whole factor, nearest-neighbour, for the desktop's larger sizes.
IconImage MainIconScaled(int factor);
