#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// GIF's LZW compression of one image's pixels (indices into its palette), as the data
// sub-blocks that follow the image's minimum code size: each a length byte and up to 255
// bytes, the last code the end code. Any GIF decoder reads it as it reads giflib's.
//
// Given each pixel's index only, it writes what giflib's own compressor writes. A pixel
// may also offer a second index that shows the same (a transparent pixel over a colour
// the palette also has): a code takes it where the dictionary goes on that way and not
// the other, and a code that starts there takes whichever of the two covers more pixels.
// On the frames of a game, where most of a frame's rectangle keeps what shows, that
// makes the codes a few per cent fewer.
//
// Pixels are added as they come; the encoder holds back only what a code may still cover.
class LzwEncoder {
 public:
  static constexpr std::int16_t kNoAlternative = -1;

  LzwEncoder();

  // Begins an image whose indices are all below 2 to the power `minCodeSize`, 2 to 8.
  // One encoder serves image after image: its dictionary's memory is kept.
  void Start(int minCodeSize);

  // `alternatives` is empty, or for each pixel another index it may take, or kNoAlternative.
  void Add(std::span<const std::uint8_t> pixels, std::span<const std::int16_t> alternatives = {});
  // Compresses what is left: the image's sub-blocks.
  std::vector<std::uint8_t> Finish();

 private:
  static constexpr int kMaxCodes = 4096;
  struct Match {
    int code;
    int length;
  };

  void Compress(bool all);
  void Step();
  Match Longest(std::size_t at, int first) const;
  int Child(int code, int symbol) const;
  void AddEntry(int prefix, int symbol);
  void RemoveLastEntry();
  void Clear();
  void Put(int code);

  int minCodeSize_ = 0;
  int clear_ = 0;
  int next_ = 0;      // the code the next entry gets
  int bits_ = 0;      // of each code now
  int pending_ = -1;  // the last code written, whose entry waits for the next one's start
  // The dictionary: a hash of (prefix code, symbol) to code, whose slots count as empty
  // unless they carry the current generation.
  struct Slot {
    std::uint32_t generation = 0;
    std::uint32_t key = 0;
    std::uint16_t code = 0;
  };
  std::vector<Slot> slots_;
  std::uint32_t generation_ = 0;
  struct Undo {
    int bits;
    Slot* slot;  // the one the entry took, if any
  } undo_{};

  // The pixels not compressed yet, from `pixels_[done_]` on.
  std::vector<std::uint8_t> pixels_;
  std::vector<std::int16_t> alternatives_;  // empty while no pixel has one
  std::size_t done_ = 0;

  std::vector<std::uint8_t> bytes_;
  std::uint64_t bitBuffer_ = 0;
  int bitCount_ = 0;
};
