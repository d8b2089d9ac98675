#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "pixels/Frame.h"

// An animated GIF written as it goes: each frame is a rectangle of a canvas that shows from
// a hundredth of a second on, and stays until the next one replaces it. Pixels are
// enlarged by a whole factor, squares; the animation plays once.
//
// Colours come from a global palette given at the start; a frame with a colour outside
// it gets a palette of its own, and a frame of more than 256 colours is sent as several
// bands, each with its own. Nothing is ever dithered. Pixels of a frame that keep what
// showed before are transparent, which costs next to nothing once compressed.
class GifWriter {
 public:
  static constexpr int kMaxScale = 16;

  // Opens `path` for a canvas of width x height pixels before enlarging. At most 256 of
  // `palette` go into the global palette. Throws std::runtime_error
  // "cannot write PATH: REASON".
  GifWriter(const std::filesystem::path& path, int width, int height, int scale,
            const std::vector<TColor>& palette);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Marks a pixel of a frame that keeps what showed before.
  static constexpr TColor kUnchanged = 0xFF000000;

  // `pixels`, row by row, show in `area` of the canvas from hundredth `start` on, later
  // than the previous frame's. The first frame must cover the whole canvas.
  void Add(const TRect& area, std::vector<TColor> pixels, std::int64_t start);
  // The last frame shows until hundredth `end`; the file is completed and closed.
  // Throws as the constructor does.
  void Finish(std::int64_t end);

 private:
  struct Held {
    TRect area;
    std::vector<TColor> pixels;  // row by row
    std::int64_t start = 0;
  };
  class File;

  void Write(const Held& frame, std::int64_t delay);
  std::vector<TRect> Pieces(const Held& frame) const;
  void WriteImage(const Held& frame, const TRect& piece, std::int64_t delay);

  std::unique_ptr<File> file_;
  int scale_;
  std::unordered_map<TColor, std::uint8_t> globalIndex_;
  std::unique_ptr<Held> held_;
};
