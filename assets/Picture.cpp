/*
 * EmbeddedPicture maps a 1-based n onto the embedded array. A TPicture reads only the header when
 * it is made and decodes the pixels on the first call to Bitmap, keeping them in bitmap_.
 */
#include "assets/Picture.h"

#include <stdexcept>
#include <string>

#include "assets/JpegDecoder.h"
#include "embedded/Embedded.h"

std::span<const std::uint8_t> EmbeddedPicture(int n) {
  if (n < 1 || n > static_cast<int>(embedded::kPictures.size()))
    throw std::out_of_range("no picture Image" + std::to_string(n));
  return embedded::kPictures[static_cast<std::size_t>(n - 1)];
}

TPicture::TPicture(std::span<const std::uint8_t> jpeg) : jpeg_(jpeg) {
  const JpegSize size = ReadJpegSize(jpeg_);
  width_ = size.Width;
  height_ = size.Height;
}

const Frame& TPicture::Bitmap() const {
  // If DecodeJpeg throws, bitmap_ stays empty, so the next call tries to decode again.
  if (!bitmap_) bitmap_ = std::make_shared<Frame>(DecodeJpeg(jpeg_));
  return *bitmap_;
}
