#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "pixels/Frame.h"
#include "replay/LzwEncoder.h"

// An animated GIF built as it goes and written whole at the end: each frame is a rectangle
// of a canvas that shows from a hundredth of a second on, and stays until the next one
// replaces it. Pixels are enlarged by a whole factor, squares; the animation plays once.
//
// The canvas grows wider where a frame reaches past it; where no frame has drawn yet it
// shows black. The global palette is chosen from the first frames (about a million
// pixels, held until then); later colours join it while it has room, once the frames
// have used them on a few pixels. A frame with a colour outside it gets a palette of its
// own, and a frame of more than 256 colours is sent as several bands, each with its own;
// a frame also gets its own palette where that makes it smaller. Nothing is ever
// dithered. Pixels of a frame that keep what showed before are transparent, or, where
// the caller says what shows beneath them, drawn again in that colour where the palette
// has it and that compresses better.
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
  struct Held {
    TRect area;
    std::vector<TColor> pixels;  // row by row
    std::int64_t start = 0;
    std::vector<TColor> beneath;  // as pixels, or empty where not known
  };
  class File;

  void Learn(const std::vector<TColor>& pixels);
  void ChoosePalette();
  void Flush();
  void Write(const Held& frame, std::int64_t delay);
  std::vector<TRect> Pieces(const Held& frame) const;
  void WriteImage(const Held& frame, const TRect& piece, std::int64_t delay);
  void Encode(const Held& frame, const TRect& piece, const std::vector<std::uint8_t>& index,
              const std::vector<TColor>* palette, int bits);

  std::unique_ptr<File> file_;
  int scale_;
  int width_;
  int height_;
  std::unordered_map<TColor, std::uint8_t> globalIndex_;
  std::vector<TColor> global_;  // by index
  // How much the frames use a colour that has no place in the global palette yet.
  struct Use {
    std::int64_t pixels = 0;
    std::int64_t framePixels = 0;  // of the frames it is in
    std::int64_t frame = 0;        // the last of them
  };
  std::unordered_map<TColor, Use> used_;
  std::int64_t frames_ = 0;  // added so far
  // The first frame is written last, once the canvas's width is known, and goes first.
  std::optional<Held> first_;
  std::int64_t firstDelay_ = 0;
  std::deque<Held> queue_;  // written once the global palette is chosen
  std::size_t queuedPixels_ = 0;
  bool chosen_ = false;
  std::optional<Held> held_;  // the last frame, whose delay is not known yet
  // A piece's colours and its pixels as indices into them, kept for the next piece.
  std::vector<TColor> own_;
  std::unordered_map<TColor, std::uint8_t> ownIndex_;
  std::vector<std::uint8_t> ownPixels_;
  std::vector<std::uint8_t> line_;
  std::vector<std::int16_t> again_;  // line_'s alternatives
  LzwEncoder lzw_;
};
