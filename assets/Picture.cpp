// Placeholder until the artwork and the JPEG decoder land: each picture is a flat
// rectangle of its background colour at its exact size.
#include "assets/Picture.h"

#include <array>

namespace {
struct Placeholder {
  std::uint8_t number, width, height, r, g, b;
};
constexpr std::array<Placeholder, 22> kPlaceholders{{
    {1, 17, 17, 0x72, 0xDC, 0x94},  {2, 169, 105, 0xE0, 0xFF, 0xFA}, {3, 17, 17, 0xE0, 0xFF, 0xFA},
    {4, 17, 17, 0x72, 0xDC, 0x94},  {5, 33, 33, 0xA2, 0x82, 0x13},   {6, 33, 25, 0xCC, 0xCC, 0xCC},
    {7, 33, 25, 0xCC, 0xCC, 0xCC},  {8, 33, 25, 0xCC, 0xCC, 0xCC},   {9, 33, 25, 0xCC, 0xCC, 0xCC},
    {10, 33, 25, 0x5B, 0x5A, 0xFD}, {11, 169, 105, 0x5B, 0x5A, 0xFD}, {12, 33, 33, 0xA2, 0x82, 0x13},
    {13, 17, 17, 0xE2, 0xCC, 0x80}, {14, 17, 17, 0xE2, 0xCC, 0x80},  {15, 17, 17, 0xA0, 0x90, 0x60},
    {16, 17, 17, 0xA0, 0x90, 0x60}, {17, 33, 25, 0xC4, 0xC4, 0xC4},  {18, 33, 25, 0xC2, 0xC2, 0xC2},
    {19, 17, 17, 0xCF, 0xCF, 0xCF}, {20, 17, 17, 0x90, 0x90, 0x90},  {21, 17, 17, 0x9B, 0x91, 0x15},
    {22, 17, 17, 0xE2, 0xCC, 0x80},
}};
}  // namespace

std::span<const std::uint8_t> EmbeddedPicture(int n) {
  const auto& p = kPlaceholders.at(static_cast<std::size_t>(n - 1));
  return {&p.number, sizeof(Placeholder)};
}

TPicture::TPicture(std::span<const std::uint8_t> jpeg) : jpeg_(jpeg) {
  width_ = jpeg_[1];
  height_ = jpeg_[2];
}

const Frame& TPicture::Bitmap() const {
  if (!bitmap_) bitmap_ = std::make_shared<Frame>(width_, height_, Rgb(jpeg_[3], jpeg_[4], jpeg_[5]));
  return *bitmap_;
}
