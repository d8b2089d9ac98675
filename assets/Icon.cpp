/*
 * Produces the embedded 32 x 32 icon as an IconImage, enlarged by a whole factor by repeating each
 * pixel.
 */
#include "assets/Icon.h"

#include <stdexcept>

#include "embedded/Embedded.h"

IconImage MainIcon() {
  return MainIconScaled(1);
}

IconImage MainIconScaled(int factor) {
  if (factor < 1) throw std::invalid_argument("icon scale must be at least 1");
  constexpr int size = embedded::kIconSize;
  IconImage icon;
  icon.Width = icon.Height = size * factor;
  icon.Argb.resize(static_cast<std::size_t>(icon.Width) * icon.Height);
  // Integer division maps each output pixel to its source: with factor 2, output (5,3) reads icon
  // pixel (2,1).
  for (int y = 0; y < icon.Height; ++y)
    for (int x = 0; x < icon.Width; ++x)
      icon.Argb[static_cast<std::size_t>(y) * icon.Width + x] =
          embedded::kMainIcon[static_cast<std::size_t>(y / factor) * size + x / factor];
  return icon;
}
