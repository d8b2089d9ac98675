// The run as an animated GIF, read back with giflib: at any moment it must show what a
// `frame` line writes at that moment, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "GifReader.h"
#include "ReplaySupport.h"
#include "animation/Animation.h"
#include "animation/GifWriter.h"

namespace {

// The GIF's picture against a frame line's PNG: the client area alike, the rest of a
// wider GIF black.
void ExpectSamePicture(const Frame& gif, const Frame& png, std::int64_t t, int scale = 1) {
  ASSERT_EQ(gif.Height, png.Height * scale) << "at " << t;
  ASSERT_GE(gif.Width, png.Width * scale) << "at " << t;
  int wrong = 0;
  for (int y = 0; y < gif.Height; ++y)
    for (int x = 0; x < gif.Width; ++x) {
      const TColor want = x / scale < png.Width ? png.At(x / scale, y / scale) : clBlack;
      if (gif.At(x, y) != want && ++wrong <= 3)
        ADD_FAILURE() << "at " << t << " ms the GIF shows 0x" << std::hex << gif.At(x, y) << " at "
                      << std::dec << x << "," << y << " where the frame has 0x" << std::hex << want;
    }
  EXPECT_EQ(wrong, 0) << "pixels that differ at " << t << " ms";
}

struct Animated {
  DecodedGif gif;
  std::vector<std::pair<std::int64_t, Frame>> frames;  // what the frame lines wrote
  std::string out;
};

// Runs the script with frame lines added at `times`, as an animation at `scale`.
Animated Animate(const std::string& script, const std::vector<std::int64_t>& times,
                 const TempDir& dir, int scale = 1) {
  std::vector<ScriptEvent> events = ParseScript(script);
  // Each frame line goes after the events of its millisecond.
  for (const std::int64_t t : times) {
    ScriptEvent frame;
    frame.t = t;
    frame.kind = ScriptEvent::Kind::Frame;
    frame.file = (dir.Path() / ("at" + std::to_string(t) + ".png")).string();
    auto at =
        std::find_if(events.begin(), events.end(), [&](const ScriptEvent& e) { return e.t > t; });
    events.insert(at, frame);
  }
  std::ostringstream out, err;
  const auto gif = dir.Path() / "run.gif";
  const int code = RunScriptAnimated(events, out, err, FileHooks(), gif, scale);
  EXPECT_EQ(code, 0) << err.str();
  Animated result;
  result.out = out.str();
  result.gif = ReadGif(gif);
  for (const std::int64_t t : times)
    result.frames.emplace_back(t, ReadPng(dir.Path() / ("at" + std::to_string(t) + ".png")));
  return result;
}

// Half a minute of everything that moves: the egg and the walk, feeds, a hunt with a shot,
// the statistics sliding open and shut, a frame dragged wider and narrower, a loss's box
// with the game going on behind it.
const std::string kBusy =
    "3000 click 24 124\n"
    "3100 click 24 124\n"
    "6009 click 144 124\n"
    "9000 click 116 45\n"
    "12009 click 150 12\n"
    "14000 resize 300\n"
    "15000 click 170 12\n"
    "16500 resize 150\n"
    "17000 resize 176\n"
    "20000 click 104 124\n"
    "29999 dump\n";

TEST(Animation, showsAtEveryMomentWhatTheFrameLineWrites) {
  TempDir dir;
  // The last millisecond of a hundredth: the GIF's frame holds what that millisecond ends
  // with. Times while the egg falls, the dog walks, the bird flies and falls, the window
  // slides and is dragged. The statistics, opened at 12009, slide a pixel at 12019,
  // 12029...: a frame line there comes before the step, and so must the GIF.
  const std::vector<std::int64_t> times = {0,     9,     509,   1009,  2049,  3009,  3109,  6089,
                                           6169,  6249,  6509,  8509,  9009,  9509,  12009, 12019,
                                           12029, 12119, 12409, 12909, 14009, 14509, 15009, 15509,
                                           16509, 17009, 20009, 25009, 29999};
  const Animated run = Animate(kBusy, times, dir);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(run.gif.width, 292);  // the widest client area: 300 less the frame
  EXPECT_EQ(run.gif.height, 144);
  for (const auto& [t, png] : run.frames) ExpectSamePicture(run.gif.At(t), png, t);
}

TEST(Animation, eachFrameHoldsUntilTheNextChangeAndTheWholeTimeIsExact) {
  TempDir dir;
  const Animated run = Animate(kBusy, {}, dir);
  const DecodedGif& gif = run.gif;
  EXPECT_FALSE(gif.loops);
  EXPECT_EQ(gif.Hundredths(), 2999);  // the run ends at 29 999 ms
  EXPECT_EQ(gif.images.front().area, (TRect{0, 0, 292, 144}));
  // Every frame shows for a while: browsers hold a frame of no delay a tenth of a second.
  for (std::size_t i = 0; i + 1 < gif.images.size(); ++i)
    EXPECT_GE(gif.images[i].delay, 1) << "frame " << i << " never shows";
  // Only what changed: the walking dog, the falling egg, a button.
  std::int64_t area = 0;
  for (std::size_t i = 1; i < gif.images.size(); ++i) {
    const TRect& r = gif.images[i].area;
    area += static_cast<std::int64_t>(r.Right - r.Left) * (r.Bottom - r.Top);
  }
  EXPECT_LT(area / static_cast<std::int64_t>(gif.images.size() - 1), 292 * 144 / 10);
}

TEST(Animation, aWholeScaleMakesSquaresOfEveryPixel) {
  TempDir dir;
  const Animated run = Animate("2000 click 24 124\n4000 dump\n", {1009, 3999}, dir, 3);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(run.gif.width, 168 * 3);
  EXPECT_EQ(run.gif.height, 144 * 3);
  for (const auto& [t, png] : run.frames) ExpectSamePicture(run.gif.At(t), png, t, 3);
}

TEST(Animation, printsTheSameLinesAsTheRunWithoutIt) {
  TempDir dir;
  const Animated run = Animate(kBusy, {}, dir);
  EXPECT_EQ(run.out, Replay(kBusy).out);
}

TEST(Animation, aRunOfMessageBoxesShowsTheGameGoingOnBehindThem) {
  // The run-away opens its box at 62 170; the dog keeps running out behind it.
  TempDir dir;
  const Animated run = Animate("70000 dump\n", {62169, 62509, 63009, 69999}, dir);
  ASSERT_FALSE(HasFailure());
  for (const auto& [t, png] : run.frames) ExpectSamePicture(run.gif.At(t), png, t);
  EXPECT_NE(run.frames[1].second.Pixels, run.frames[2].second.Pixels);
}

// The writer on its own, with pictures the game never draws.
TEST(GifWriterAlone, aFrameOfMoreThan256ColoursComesBackExactInBandsOfOwnPalettes) {
  TempDir dir;
  const auto file = dir.Path() / "many.gif";
  Frame picture(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) picture.At(x, y) = Rgb(x * 6, y * 8, (x * y) % 256);
  {
    GifWriter gif(file, 40, 30, 1);
    gif.Add(picture.Bounds(), picture.Pixels, 0);
    gif.Finish(100);
  }
  const DecodedGif read = ReadGif(file);
  EXPECT_EQ(read.At(0).Pixels, picture.Pixels);
  EXPECT_GT(read.images.size(), 1u);
  for (const auto& image : read.images) EXPECT_TRUE(image.ownPalette);
  EXPECT_EQ(read.Hundredths(), 100);
}

TEST(GifWriterAlone, aPictureThatHoldsLongerThanOneFrameCanSayKeepsItsTime) {
  TempDir dir;
  const auto file = dir.Path() / "long.gif";
  const Frame picture(4, 4, clWhite);
  const std::int64_t day = 24 * 60 * 60 * 100;  // hundredths
  {
    GifWriter gif(file, 4, 4, 2);
    gif.Add(picture.Bounds(), picture.Pixels, 0);
    gif.Finish(day);
  }
  const DecodedGif read = ReadGif(file);
  EXPECT_EQ(read.Hundredths(), day);
  EXPECT_EQ(read.At(day * 10 - 1).Pixels, Frame(8, 8, clWhite).Pixels);
}

TEST(GifWriterAlone, aCanvasThatGrowsWiderIsBlackThereUntilAFrameDrawsThere) {
  TempDir dir;
  const auto file = dir.Path() / "wider.gif";
  const TColor red = Rgb(255, 0, 0);
  {
    GifWriter gif(file, 4, 2, 1);
    gif.Add({0, 0, 4, 2}, std::vector<TColor>(8, clWhite), 0);
    gif.Add({5, 0, 7, 2}, std::vector<TColor>(4, red), 5);
    gif.Add({0, 0, 1, 1}, {red}, 5);  // the same hundredth: shown together
    gif.Finish(10);
  }
  const DecodedGif read = ReadGif(file);
  EXPECT_EQ(read.width, 7);
  EXPECT_EQ(read.Hundredths(), 10);
  const TColor w = clWhite, b = clBlack, r = red;
  EXPECT_EQ(read.At(49).Pixels, (std::vector<TColor>{w, w, w, w, b, b, b, w, w, w, w, b, b, b}));
  EXPECT_EQ(read.At(50).Pixels, (std::vector<TColor>{r, w, w, w, b, r, r, w, w, w, w, b, r, r}));
}

// Rows alike, then a frame that leaves half its pixels as they are: drawn again in the
// colour that shows beneath them, its rows compress as one. That colour is the one its
// caller says: the left half redrawn by the frame before, the right edge black where the
// canvas grew.
TEST(GifWriterAlone, aPixelLeftAsItIsIsDrawnAgainOnlyInTheColourThatShows) {
  TempDir dir;
  const auto file = dir.Path() / "again.gif";
  const int w = 48, h = 40, wider = 56;
  const auto colour = [](int i) { return Rgb(i * 20, 100, 250 - i * 10); };
  Frame first(w, h), left(w / 2, h), shows(wider, h, clBlack);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      first.At(x, y) = colour(x * 5 % 12);
      if (x < w / 2) left.At(x, y) = colour((x * 7 + 3) % 12);
      shows.At(x, y) = x < w / 2 ? left.At(x, y) : first.At(x, y);
    }
  // The third frame: its first rows as they show, the rest half left as they are.
  std::mt19937 random(5);
  std::vector<TColor> third = shows.Pixels;
  int leftAsItIs = 0;
  for (std::size_t i = 4 * wider; i < third.size(); ++i)
    if (random() % 2) {
      third[i] = GifWriter::kUnchanged;
      ++leftAsItIs;
    }
  {
    GifWriter gif(file, w, h, 1);
    gif.Add(first.Bounds(), first.Pixels, 0);
    gif.Add(left.Bounds(), left.Pixels, 10);
    gif.Add({0, 0, wider, h}, third, 20, shows.Pixels);
    gif.Finish(30);
  }
  const DecodedGif read = ReadGif(file);
  Frame before(wider, h, clBlack);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) before.At(x, y) = first.At(x, y);
  EXPECT_EQ(read.At(0).Pixels, before.Pixels);
  EXPECT_EQ(read.At(299).Pixels, shows.Pixels);
  const auto& last = read.images.back().pixels;
  EXPECT_LT(std::count(last.begin(), last.end(), DecodedGif::kTransparent), leftAsItIs);
}

TEST(GifWriterAlone, aFileThatCannotBeWrittenSaysWhy) {
  try {
    GifWriter gif("/no/such/folder/a.gif", 4, 4, 1);
    FAIL() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "cannot write /no/such/folder/a.gif: No such file or directory");
  }
  // A small GIF fails when the file is closed; a large one while giflib writes it, where
  // giflib itself does not check every write.
  std::mt19937 random(7);
  for (const int side : {4, 300}) {
    std::vector<TColor> noise(static_cast<std::size_t>(side) * side, clWhite);
    if (side > 4)
      for (TColor& c : noise) c = Rgb(static_cast<int>(random() % 200), 0, 0);
    GifWriter full("/dev/full", side, side, 1);
    full.Add({0, 0, side, side}, std::move(noise), 0);
    try {
      full.Finish(10);
      ADD_FAILURE() << "finished a " << side << " pixels square";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "cannot write /dev/full: No space left on device") << side;
    }
  }
}

}  // namespace
