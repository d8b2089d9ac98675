/*
 * Writes 0x00RRGGBB pixels to a PNG file through libpng's simplified API, unpacking each pixel
 * into bytes first.
 */
#include "png/Png.h"

#include <png.h>

#include <stdexcept>
#include <vector>

void WritePng(const std::filesystem::path& path, int width, int height,
              std::span<const std::uint32_t> pixels, bool alpha) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("the pixels do not make a picture of that size");
  const std::size_t channels = alpha ? 4 : 3;
  std::vector<png_byte> bytes;
  bytes.reserve(pixels.size() * channels);
  // Red, green and blue come from bits 16, 8 and 0 in that order; the top byte is written only as
  // alpha.
  for (const std::uint32_t c : pixels) {
    bytes.push_back(static_cast<png_byte>(c >> 16));
    bytes.push_back(static_cast<png_byte>(c >> 8));
    bytes.push_back(static_cast<png_byte>(c));
    if (alpha) bytes.push_back(static_cast<png_byte>(c >> 24));
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // A row stride of 0 has libpng take each row as width times channels packed bytes, which is how
  // the vector was filled.
  if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) {
    // The message is copied before png_image_free releases the image.
    const std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error(reason);
  }
}
