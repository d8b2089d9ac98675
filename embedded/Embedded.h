#pragma once

#include <array>
#include <cstdint>
#include <span>

// Made at build time from the drawings in assets/art by gavchik-assetgen.
namespace embedded {

// The picture elements Image1 to Image22, one picture each.
inline constexpr int kPictureCount = 22;
// Their JPEG files, in that order.
extern const std::array<std::span<const std::uint8_t>, kPictureCount> kPictures;

inline constexpr int kIconSize = 32;
// MAINICON row by row, 0xAARRGGBB.
extern const std::array<std::uint32_t, kIconSize * kIconSize> kMainIcon;

}  // namespace embedded
