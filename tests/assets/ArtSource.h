#pragma once

#include <cstdint>
#include <initializer_list>

#include "art/Artwork.h"
#include "pixels/Frame.h"

// The artwork as drawn in assets/art, loaded once for all tests.
const Artwork& TheArtwork();

// 0xRRGGBB of a drawing's pixel.
inline std::uint32_t RgbAt(const Drawing& d, int x, int y) {
  return d.At(x, y) & 0xFFFFFFu;
}

// Steps of 1 to 3 leave errors of a few levels next to hard edges; the floating-point
// inverse DCT may add one more on another processor.
inline constexpr int kMostDecodeError = 6;

// The largest difference in any one channel between two 0xRRGGBB colours.
int ChannelError(TColor decoded, std::uint32_t drawn);

// What a Seen picture holds where the decoded pixel lies near no colour of the palette.
inline constexpr TColor kNoPaletteColour = 0xFF000000u;

// The embedded picture ImageN decoded as the game shows it, each pixel replaced by the
// palette colour it shows. A pixel further than kMostDecodeError from every palette colour
// fails the calling test and reads kNoPaletteColour, so it matches nothing.
Frame Seen(int n, std::initializer_list<TColor> palette);
