#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "pixels/Frame.h"

// A JPEG file carried inside the program. Its size is read from the frame header when
// the picture is made; the pixels are decoded by libjpeg on first use and kept.
class TPicture {
 public:
  explicit TPicture(std::span<const std::uint8_t> jpeg);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The decoded pixels; throws std::runtime_error with libjpeg's message on a bad file.
  const Frame& Bitmap() const;

 private:
  std::span<const std::uint8_t> jpeg_;
  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<Frame> mutable bitmap_;
};

// The JPEG of picture element ImageN (n from 1 to embedded::kPictureCount), embedded at
// build time.
std::span<const std::uint8_t> EmbeddedPicture(int n);
