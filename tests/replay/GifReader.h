#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "pixels/Frame.h"

// An animated GIF read back with giflib; At() composes the frames as a viewer shows them.
struct DecodedGif {
  struct Image {
    TRect area;              // where the frame's rectangle lies
    std::int64_t start = 0;  // hundredths of a second from the beginning
    std::int64_t delay = 0;  // hundredths
    bool ownPalette = false;
    std::vector<TColor> pixels;  // row by row; kTransparent where it lets the last show
  };
  static constexpr TColor kTransparent = 0xFF000000;  // also: no frame has drawn here yet
  int width = 0;
  int height = 0;
  int globalColours = 0;
  bool loops = false;  // carries the application extension that repeats it
  std::vector<Image> images;

  // The picture shown at millisecond t from the beginning.
  Frame At(std::int64_t t) const;
  std::int64_t Hundredths() const;  // the whole animation's length
};

// Throws std::runtime_error when giflib cannot read the file.
DecodedGif ReadGif(const std::filesystem::path& file);
