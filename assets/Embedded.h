#pragma once

#include <array>
#include <cstdint>
#include <span>

// Made at build time from the drawings in assets/art by gavchik-assetgen.
namespace embedded {

// The JPEG files of Image1 to Image22, in that order.
extern const std::array<std::span<const std::uint8_t>, 22> kPictures;

inline constexpr int kIconSize = 32;
// MAINICON row by row, 0xAARRGGBB.
extern const std::array<std::uint32_t, kIconSize * kIconSize> kMainIcon;

}  // namespace embedded
