/*
 * Reads a GIF back through giflib and composes its frames the way a viewer shows them. ReadGif
 * loads the whole file, then converts each image's palette indices to colours, marking the
 * transparent index as kTransparent. Each image starts at the sum of the delays before it. At
 * paints the images in file order over a fully transparent screen, up to time t, so each frame
 * overwrites only its non-transparent pixels.
 */
#include "GifReader.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>
#include <string>

Frame DecodedGif::At(std::int64_t t) const {
  Frame screen(width, height, kTransparent);
  for (const Image& image : images) {
    // Starts are in hundredths and t is in milliseconds. For example, an image starting at 3 shows
    // from t 30 and not at 29. Since starts are running sums in file order, the first late image
    // ends the loop.
    if (image.start * 10 > t) break;
    const int w = image.area.Right - image.area.Left;
    for (int y = image.area.Top; y < image.area.Bottom; ++y)
      for (int x = image.area.Left; x < image.area.Right; ++x) {
        const TColor c =
            image.pixels[static_cast<std::size_t>(y - image.area.Top) * w + (x - image.area.Left)];
        if (c != kTransparent) screen.At(x, y) = c;
      }
  }
  return screen;
}

std::int64_t DecodedGif::Hundredths() const {
  // The last image's start plus its delay, or 0 when there are no images.
  return images.empty() ? 0 : images.back().start + images.back().delay;
}

DecodedGif ReadGif(const std::filesystem::path& file) {
  int error = 0;
  std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(
      DGifOpenFileName(file.c_str(), &error), [](GifFileType* g) { DGifCloseFile(g, nullptr); });
  if (!gif) throw std::runtime_error("cannot open " + file.string() + ": " + GifErrorString(error));
  if (DGifSlurp(gif.get()) != GIF_OK)
    throw std::runtime_error("cannot read " + file.string() + ": " + GifErrorString(gif->Error));

  DecodedGif result;
  result.width = gif->SWidth;
  result.height = gif->SHeight;
  result.globalColours = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
  std::int64_t start = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& saved = gif->SavedImages[i];
    for (int e = 0; e < saved.ExtensionBlockCount; ++e)
      if (saved.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE) result.loops = true;
    GraphicsControlBlock control{};
    // Preset so that an image without a graphics control block has no transparent index. The
    // return value of DGifSavedExtensionToGCB is not checked.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), i, &control);
    const GifImageDesc& d = saved.ImageDesc;
    // An image's own palette takes precedence over the global one.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map) throw std::runtime_error("a frame without colours");
    // Keeps every image inside the logical screen, so the writes in At stay within the Frame.
    if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > gif->SWidth ||
        d.Top + d.Height > gif->SHeight)
      throw std::runtime_error("a frame past the screen");
    DecodedGif::Image image;
    for (int p = 0; p < d.Width * d.Height; ++p) {
      const int index = saved.RasterBits[p];
      // Indices past the palette are rejected before Colors is read.
      if (index >= map->ColorCount) throw std::runtime_error("a colour past the palette");
      const GifColorType c = map->Colors[index];
      image.pixels.push_back(index == control.TransparentColor ? DecodedGif::kTransparent
                                                               : Rgb(c.Red, c.Green, c.Blue));
    }
    image.area = {d.Left, d.Top, d.Left + d.Width, d.Top + d.Height};
    image.start = start;
    image.delay = control.DelayTime;
    image.ownPalette = d.ColorMap != nullptr;
    result.images.push_back(std::move(image));
    start += control.DelayTime;
  }
  if (result.images.empty()) throw std::runtime_error("no frames");
  return result;
}
