/*
 * Unpacks each TColor into three bytes (red from bits 16 to 23, green from bits 8 to 15, blue from
 * the lowest byte) and hands the buffer to libpng's simplified writer, which rethrows its message
 * on failure.
 */
#include "replay/Png.h"

#include <png.h>

#include <stdexcept>
#include <vector>

void WritePng(const Frame& frame, const std::string& path) {
  std::vector<png_byte> rgb;
  rgb.reserve(frame.Pixels.size() * 3);
  for (const TColor c : frame.Pixels) {
    rgb.push_back(static_cast<png_byte>(c >> 16));
    rgb.push_back(static_cast<png_byte>(c >> 8));
    rgb.push_back(static_cast<png_byte>(c));
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.Width);
  image.height = static_cast<png_uint_32>(frame.Height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng the rows lie packed, width times three bytes each.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    const std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error(reason);
  }
}
