// The GIF compressor on its own: whatever it writes, giflib's decoder must read back as the
// pixels given. With nothing to choose it writes what giflib's own compressor writes; with
// a choice, fewer bytes.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "GifReader.h"
#include "ReplaySupport.h"
#include "replay/LzwEncoder.h"

namespace {

using Gif = std::unique_ptr<GifFileType, void (*)(GifFileType*)>;
using Indices = std::vector<std::uint8_t>;

// codeSize is the bits per index; the test palette has 2^codeSize colours.
struct Picture {
  int width;
  int height;
  int codeSize;
  Indices pixels;
};

void Check(int result, const GifFileType* gif, const char* what) {
  if (result != GIF_OK)
    throw std::runtime_error(std::string(what) + ": " + GifErrorString(gif->Error));
}

// A GIF of one image whose data `put` writes, with a palette of the code size's colours.
std::vector<GifByteType> OneImageGif(const Picture& p,
                                     const std::function<void(GifFileType*)>& put) {
  std::vector<GifByteType> bytes;
  int error = 0;
  // giflib hands each piece of output to the callback, which appends it to bytes through UserData.
  Gif gif(EGifOpen(
              &bytes,
              [](GifFileType* g, const GifByteType* data, int size) {
                auto* out = static_cast<std::vector<GifByteType>*>(g->UserData);
                out->insert(out->end(), data, data + size);
                return size;
              },
              &error),
          [](GifFileType* g) { EGifCloseFile(g, nullptr); });
  if (!gif) throw std::runtime_error(GifErrorString(error));
  std::vector<GifColorType> colours(std::size_t{1} << p.codeSize);
  // Each colour's red equals its index, so Decoded can recover the indices from the colours.
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = {static_cast<GifByteType>(i), 0, 0};
  std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
      GifMakeMapObject(static_cast<int>(colours.size()), colours.data()), GifFreeMapObject);
  Check(EGifPutScreenDesc(gif.get(), p.width, p.height, p.codeSize, 0, map.get()), gif.get(),
        "screen");
  Check(EGifPutImageDesc(gif.get(), 0, 0, p.width, p.height, false, nullptr), gif.get(), "image");
  put(gif.get());
  // Released before closing so that the deleter does not close the handle a second time, whether
  // or not the close succeeds.
  if (EGifCloseFile(gif.release(), &error) != GIF_OK)
    throw std::runtime_error(std::string("close: ") + GifErrorString(error));
  return bytes;
}

// The encoder's blocks in a GIF, the way the animation writes them.
std::vector<GifByteType> InGif(const Picture& p, std::vector<std::uint8_t> blocks) {
  return OneImageGif(p, [&](GifFileType* gif) {
    // The blocks are length-prefixed, so each step moves past the length byte plus that many data
    // bytes. A zero length would end the image's data early.
    for (std::size_t at = 0; at < blocks.size(); at += blocks[at] + std::size_t{1}) {
      EXPECT_GT(blocks[at], 0) << "an empty block ends the image early";
      Check(EGifPutCodeNext(gif, &blocks[at]), gif, "block");
    }
    // A null block makes giflib write the image's terminator.
    Check(EGifPutCodeNext(gif, nullptr), gif, "end");
  });
}

std::vector<GifByteType> Encoded(const Picture& p,
                                 const std::vector<std::int16_t>& alternatives = {}) {
  LzwEncoder lzw;
  lzw.Start(p.codeSize);
  lzw.Add(p.pixels, alternatives);
  return InGif(p, lzw.Finish());
}

// The same picture compressed by giflib.
std::vector<GifByteType> GiflibsOwn(Picture p) {
  // p is taken by value because EGifPutLine takes a non-const pointer to the row.
  return OneImageGif(p, [&](GifFileType* gif) {
    for (int y = 0; y < p.height; ++y)
      Check(EGifPutLine(gif, &p.pixels[static_cast<std::size_t>(y) * p.width], p.width), gif,
            "line");
  });
}

// The indices giflib reads back: each colour's red is its index.
Indices Decoded(const std::vector<GifByteType>& bytes) {
  const TempDir dir;
  const auto file = dir.Path() / "one.gif";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const DecodedGif gif = ReadGif(file);
  Indices indices;
  for (const TColor c : gif.images.at(0).pixels)
    indices.push_back(static_cast<std::uint8_t>(c >> 16));
  return indices;
}

Picture Make(int width, int height, int codeSize, const std::function<int(int, int)>& index) {
  Picture p{width, height, codeSize, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels.push_back(static_cast<std::uint8_t>(index(x, y)));
  return p;
}

std::function<int(int, int)> Noise(int colours, unsigned seed) {
  // Shared so that every copy of the returned function draws from one seeded generator, giving the
  // same picture on every run.
  auto random = std::make_shared<std::mt19937>(seed);
  return [random, colours](int, int) { return static_cast<int>((*random)() % colours); };
}

struct Case {
  const char* name;
  Picture picture;
};

TEST(LzwEncoder, withoutAlternativesWritesGiflibsOwnCodesWhichComeBackExact) {
  const Case cases[] = {
      {"one pixel", Make(1, 1, 2, [](int, int) { return 1; })},
      {"a long run of one index, each code one longer than the last",
       Make(200, 100, 2, [](int, int) { return 3; })},
      {"noise over 256 indices, the dictionary full and cleared many times",
       Make(300, 300, 8, Noise(256, 7))},
      {"noise over four indices, the smallest codes", Make(120, 80, 2, Noise(4, 8))},
      {"short stripes of sixteen indices",
       Make(160, 90, 4, [](int x, int y) { return (x / 3 + y / 5) % 16; })},
      {"runs of every length in a row",
       Make(100, 40, 3, [](int x, int y) { return (x * x + y) / 37 % 8; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The encoder's output must both decode to the same indices and match giflib's bytes exactly.
    const std::vector<GifByteType> ours = Encoded(c.picture);
    EXPECT_EQ(Decoded(ours), c.picture.pixels);
    EXPECT_EQ(ours, GiflibsOwn(c.picture));
  }
}

TEST(LzwEncoder, rowsAddedOneAtATimeMakeTheCodesOfTheWholeAtOnce) {
  // Far longer than what the encoder holds back to look ahead.
  const Picture p = Make(250, 200, 5, [](int x, int y) { return (x / 7 * 3 + y / 2) % 32; });
  LzwEncoder whole;
  whole.Start(p.codeSize);
  whole.Add(p.pixels);
  LzwEncoder rows;
  rows.Start(p.codeSize);
  for (int y = 0; y < p.height; ++y)
    rows.Add(std::span(p.pixels).subspan(static_cast<std::size_t>(y) * p.width, p.width));
  EXPECT_EQ(rows.Finish(), whole.Finish());
}

// A frame over a picture of rows alike: its first rows drawn anew, the rest with half their
// pixels left as they are (index 16, the transparent one). Drawn again in the colour that
// shows, those rows are like the first ones.
TEST(LzwEncoder, takesAPixelsAlternativeWhereThatCompressesBetter) {
  // Index (x * 5) % 16 makes every row alike, with stripes over indices 0 to 15.
  const Picture under = Make(64, 64, 5, [](int x, int) { return (x * 5) % 16; });
  std::mt19937 random(3);
  Picture frame = under;
  std::vector<std::int16_t> alternatives(frame.pixels.size(), LzwEncoder::kNoAlternative);
  // The first 8 rows (512 pixels) stay as drawn. After that, about half the pixels become 16 and
  // take the picture's index beneath them as their alternative.
  for (std::size_t i = 8 * 64; i < frame.pixels.size(); ++i)
    if (random() % 2) {
      frame.pixels[i] = 16;
      alternatives[i] = under.pixels[i];
    }

  const std::vector<GifByteType> with = Encoded(frame, alternatives);
  const Indices shown = Decoded(with);
  ASSERT_EQ(shown.size(), frame.pixels.size());
  int redrawn = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != frame.pixels[i]) {
      ASSERT_EQ(shown[i], alternatives[i]) << "pixel " << i << " shows neither of its two";
      ++redrawn;
    }
  }
  EXPECT_GT(redrawn, 0);
  // With alternatives, the output must be less than half the size of the encoding without them.
  EXPECT_LT(with.size() * 2, Encoded(frame).size());
}

TEST(LzwEncoder, refusesIndicesItsCodesCannotSay) {
  LzwEncoder lzw;
  // Code sizes 1 and 9 are refused.
  EXPECT_THROW(lzw.Start(1), std::invalid_argument);
  EXPECT_THROW(lzw.Start(9), std::invalid_argument);
  lzw.Start(2);
  const Indices four = {0, 1, 2, 3};
  // With code size 2, only indices 0 to 3 fit, so 4 is refused. So are an alternative of 4, one of
  // -2, and an alternatives list shorter than the pixels.
  EXPECT_THROW(lzw.Add(Indices{4}), std::invalid_argument);
  EXPECT_THROW(lzw.Add(four, std::vector<std::int16_t>{-1, -1, 4, -1}), std::invalid_argument);
  EXPECT_THROW(lzw.Add(four, std::vector<std::int16_t>{-1, -1, -2, -1}), std::invalid_argument);
  EXPECT_THROW(lzw.Add(four, std::vector<std::int16_t>{-1}), std::invalid_argument);
  lzw.Add(four);
  // The refused calls leave nothing behind: the four indices encoded afterwards, as a 4 by 1
  // picture, decode exactly.
  EXPECT_EQ(Decoded(InGif({4, 1, 2, four}, lzw.Finish())), four);
}

}  // namespace
