/*
 * Loads the drawn artwork once and maps each decoded pixel of an embedded picture onto a caller's
 * palette. Seen decodes ImageN through TPicture and scores every palette colour by ChannelError,
 * the largest single-channel gap. It writes the best-scoring colour into the pixel. If even that
 * colour is more than kMostDecodeError away, it fails the test and writes kNoPaletteColour
 * instead.
 */
#include "ArtSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "assets/Picture.h"

const Artwork& TheArtwork() {
  // A function-local static draws the art on the first call only, and every later call returns
  // that same object.
  static const Artwork art = DrawArtwork(GAVCHIK_ART_DIR);
  return art;
}

int ChannelError(TColor decoded, std::uint32_t drawn) {
  int worst = 0;
  // Shifts 0, 8 and 16 pick blue, green and red, so bits above 24 play no part; for example,
  // 0x102030 against 0x102636 gives 6.
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>(decoded >> shift & 0xFF) -
                                     static_cast<int>(drawn >> shift & 0xFF)));
  return worst;
}

Frame Seen(int n, std::initializer_list<TColor> palette) {
  Frame seen = TPicture(EmbeddedPicture(n)).Bitmap();
  for (int y = 0; y < seen.Height; ++y) {
    for (int x = 0; x < seen.Width; ++x) {
      TColor& pixel = seen.At(x, y);
      // On a tie, min_element keeps the earlier palette colour, so the order of the list decides.
      const TColor nearest = *std::min_element(palette.begin(), palette.end(), [&](auto a, auto b) {
        return ChannelError(pixel, a) < ChannelError(pixel, b);
      });
      if (ChannelError(pixel, nearest) <= kMostDecodeError) {
        pixel = nearest;
      } else {
        ADD_FAILURE() << "Image" << n << " at " << x << "," << y << " shows " << std::hex << pixel
                      << ", no colour of its palette";
        // Its top byte is set, so it equals no 0xRRGGBB palette colour.
        pixel = kNoPaletteColour;
      }
    }
  }
  return seen;
}
