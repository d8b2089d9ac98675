#pragma once

#include <array>
#include <cstdint>

// The page's pictures as the desktop build decodes them (libjpeg, floating-point inverse
// DCT), made at build time by gavchik-web-pictures. The page carries no JPEG decoder:
// the same pixels, not merely similar ones, are what it has to show.
namespace decoded {

struct Picture {
  int Width;
  int Height;
  const std::uint8_t* Rgb;  // row by row, three bytes a pixel
};

// Image1 to Image22, in the order of embedded::kPictures.
extern const std::array<Picture, 22> kPictures;

}  // namespace decoded
