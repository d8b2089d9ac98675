#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pixels/Frame.h"

// An animated GIF through giflib, its frames held as they come and the file written whole
// at the end, when the canvas's width, which the header holds, is known: each frame is a
// rectangle of the canvas that shows from a hundredth of a second on, and stays until the
// next one replaces it. Pixels are enlarged by a whole factor, squares; the animation
// plays once.
//
// The canvas grows wider where a frame reaches past it; where no frame has drawn yet it
// shows black. The first frame's colours are the global palette; every later frame
// carries a palette of only its own colours, which also makes its codes as short as they
// can start. A frame of more than 256 colours is sent as several bands, each with its
// own. Nothing is ever dithered. Pixels of a frame that keep what showed before are
// transparent, or, where the caller says what shows beneath them, drawn again in that
// colour where the frame's palette has it, whichever giflib compresses smaller.
class GifWriter {
 public:
  static constexpr int kMaxScale = 16;

  // Opens `path` for a canvas at least width x height pixels before enlarging. Throws
  // std::runtime_error "cannot write PATH: REASON".
  GifWriter(const std::filesystem::path& path, int width, int height, int scale);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Marks a pixel of a frame that keeps what showed before.
  static constexpr TColor kUnchanged = 0xFF000000;

  // `pixels`, row by row, show in `area` of the canvas from hundredth `start` on, no
  // earlier than the previous frame's; frames of the same hundredth show together. The
  // first frame starts at the top left corner and is as high as the canvas. `beneath`,
  // where given, is what the canvas shows in `area` before this frame, row by row.
  void Add(const TRect& area, std::vector<TColor> pixels, std::int64_t start,
           std::vector<TColor> beneath = {});
  // The last frame shows until hundredth `end`; the file is written and closed. Throws as
  // the constructor does.
  void Finish(std::int64_t end);

 private:
  // A frame's rectangle, or one band of it, as indices into its palette.
  struct Image {
    TRect area;
    std::vector<TColor> palette;  // by index
    int transparent = -1;         // the index of a pixel that keeps what shows, if any
    bool global = false;          // its palette is the global one, written in the header
    // Run-length coded, row by row: (count - 1, index) pairs. Most of a frame's rectangle
    // keeps what shows, in long runs of the transparent index.
    std::vector<std::uint8_t> runs;
  };
  struct Held {
    std::int64_t start = 0;
    std::vector<Image> images;  // bands of one frame, shown together
  };
  struct Raw {
    TRect area;
    std::vector<TColor> pixels;  // row by row
    std::int64_t start = 0;
  };
  class Encoder;
  struct FileCloser {
    void operator()(std::FILE* file) const;
  };

  [[noreturn]] void Fail(const std::string& reason) const;
  std::vector<Image> Prepare(const TRect& area, const std::vector<TColor>& pixels,
                             const std::vector<TColor>& beneath);
  std::vector<TRect> Bands(const TRect& area, const std::vector<TColor>& pixels) const;
  Image Index(const TRect& area, const TRect& band, const std::vector<TColor>& pixels,
              const std::vector<TColor>* beneath);
  std::size_t Size(const Image& image);
  void Write(Encoder& to, const std::vector<Image>& images, std::int64_t delay);
  void Put(Encoder& to, const Image& image);

  std::filesystem::path path_;
  int scale_;
  int width_;
  int height_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  // The first frame is made ready at the end, once the canvas's width is known.
  std::optional<Raw> first_;
  std::vector<Held> held_;            // every later frame
  std::unique_ptr<Encoder> counter_;  // giflib's, only counting bytes: to choose
  // Memory kept from image to image.
  std::unordered_map<TColor, std::uint8_t> index_;
  std::vector<std::uint8_t> line_;
};
