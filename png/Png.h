#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "pixels/Frame.h"

// Writes `width` x `height` pixels, row by row, as an 8-bit PNG file. Each pixel is
// 0xAARRGGBB; with `alpha` false the top byte is ignored and the file is plain RGB.
// Throws std::runtime_error with libpng's reason when the file cannot be written.
void WritePng(const std::filesystem::path& path, int width, int height,
              std::span<const std::uint32_t> pixels, bool alpha);

// A frame as an RGB PNG file.
inline void WritePng(const std::filesystem::path& path, const Frame& frame) {
  WritePng(path, frame.Width, frame.Height, frame.Pixels, false);
}
