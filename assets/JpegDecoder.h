#pragma once

#include <cstdint>
#include <span>

#include "pixels/Frame.h"

struct JpegSize {
  int Width = 0;
  int Height = 0;
};

// The picture's size from its frame header. Throws std::runtime_error with libjpeg's
// message when the file is not a JPEG file it can read.
JpegSize ReadJpegSize(std::span<const std::uint8_t> jpeg);

// The whole picture: full size, RGB, floating-point inverse DCT, row by row. Throws
// std::runtime_error with libjpeg's message on a corrupt or truncated file.
Frame DecodeJpeg(std::span<const std::uint8_t> jpeg);
