// The page's stand-in for the JPEG decoder: its pictures were decoded when it was built
// (Decoded.h), so a picture is looked up, not decoded.
#include <algorithm>
#include <stdexcept>

#include "assets/JpegDecoder.h"
#include "embedded/Embedded.h"
#include "web/pictures/Decoded.h"

namespace {

const decoded::Picture& Find(std::span<const std::uint8_t> jpeg) {
  for (std::size_t i = 0; i < embedded::kPictures.size(); ++i)
    if (std::equal(embedded::kPictures[i].begin(), embedded::kPictures[i].end(), jpeg.begin(),
                   jpeg.end()))
      return decoded::kPictures[i];
  throw std::runtime_error("the page decodes no JPEG file but its own pictures");
}

}  // namespace

JpegSize ReadJpegSize(std::span<const std::uint8_t> jpeg) {
  const decoded::Picture& p = Find(jpeg);
  return {p.Width, p.Height};
}

Frame DecodeJpeg(std::span<const std::uint8_t> jpeg) {
  const decoded::Picture& p = Find(jpeg);
  Frame frame(p.Width, p.Height);
  const std::uint8_t* rgb = p.Rgb;
  for (TColor& c : frame.Pixels) {
    c = Rgb(rgb[0], rgb[1], rgb[2]);
    rgb += 3;
  }
  return frame;
}
