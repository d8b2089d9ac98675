#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <set>

#include "desktop/FramePainter.h"

namespace {

// A frame in which every pixel differs from its neighbours, so that any blending or
// any shifted block shows.
Frame Checkered(int w, int h) {
  Frame f(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.At(x, y) = Rgb((x * 37) % 256, (y * 53) % 256, ((x + y) % 2) * 255);
  return f;
}

// Paints `frame` with `framePainter` onto `device`, clipped to `clip` (logical) when it
// is not empty.
void PaintOnto(QImage& device, FramePainter& framePainter, const Frame& frame, QRect clip = {}) {
  QPainter painter(&device);
  const QRect area =
      clip.isEmpty() ? QRect(QPoint(0, 0), device.deviceIndependentSize().toSize()) : clip;
  painter.setClipRect(area);
  framePainter.Paint(painter, frame, area);
}

QImage Device(qreal dpr, QSize logical, QImage::Format format = QImage::Format_RGB32,
              QColor background = Qt::magenta) {
  QImage device(QSize(std::ceil(logical.width() * dpr), std::ceil(logical.height() * dpr)), format);
  device.fill(background);
  device.setDevicePixelRatio(dpr);
  return device;
}

// Paints `frame` on a device of ratio `dpr` whose logical size is `logical`, clipped to
// `clip` (logical) when it is not empty, over a magenta background that shows what was
// left unpainted.
QImage Paint(const Frame& frame, qreal dpr, QSize logical, QRect clip = {}) {
  QImage device = Device(dpr, logical);
  FramePainter framePainter;
  PaintOnto(device, framePainter, frame, clip);
  return device;
}

TColor At(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

class WholeRatioTest : public ::testing::TestWithParam<int> {};

TEST_P(WholeRatioTest, everyGamePixelIsAPerfectSquareOfDevicePixels) {
  const int n = GetParam();
  const Frame frame = Checkered(168, 144);
  const QImage device = Paint(frame, n, {168, 144});
  ASSERT_EQ(device.size(), QSize(168 * n, 144 * n));
  for (int y = 0; y < device.height(); ++y)
    for (int x = 0; x < device.width(); ++x)
      ASSERT_EQ(At(device, x, y), frame.At(x / n, y / n)) << "device pixel " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Ratios, WholeRatioTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "times" + std::to_string(info.param); });

class FractionalRatioTest : public ::testing::TestWithParam<qreal> {};

TEST_P(FractionalRatioTest, blocksDifferByAtMostOneDevicePixelAndNothingIsBlended) {
  const qreal dpr = GetParam();
  const Frame frame = Checkered(168, 144);
  const QImage device = Paint(frame, dpr, {168, 144});
  // Walk the top row and the left column: each game pixel must show as one run of
  // its exact colour, in order, floor(dpr) or ceil(dpr) device pixels long.
  auto runs = [&](bool across) {
    std::vector<int> lengths;
    const int size = across ? device.width() : device.height();
    TColor current = At(device, 0, 0);
    int length = 0, game = 0;
    for (int i = 0; i < size; ++i) {
      const TColor c = across ? At(device, i, 0) : At(device, 0, i);
      if (c != current) {
        lengths.push_back(length);
        current = c;
        length = 0;
        ++game;
      }
      ++length;
      const TColor expected = across ? frame.At(game, 0) : frame.At(0, game);
      EXPECT_EQ(c, expected) << (across ? "column " : "row ") << i;
    }
    lengths.push_back(length);
    return lengths;
  };
  for (bool across : {true, false}) {
    const std::vector<int> lengths = runs(across);
    EXPECT_EQ(lengths.size(), across ? 168u : 144u);
    for (int length : lengths) {
      EXPECT_GE(length, std::floor(dpr));
      EXPECT_LE(length, std::ceil(dpr));
    }
  }
  std::set<TColor> palette(frame.Pixels.begin(), frame.Pixels.end());
  for (int y = 0; y < device.height(); ++y)
    for (int x = 0; x < device.width(); ++x)
      ASSERT_TRUE(palette.count(At(device, x, y))) << "a blended pixel at " << x << "," << y;
}

TEST_P(FractionalRatioTest, aPartialRepaintMatchesTheFullOneSoNoSeamShows) {
  const qreal dpr = GetParam();
  const Frame frame = Checkered(168, 144);
  const QImage full = Paint(frame, dpr, {168, 144});
  for (const QRect& damage : {QRect(88, 80, 17, 17), QRect(1, 3, 5, 7), QRect(101, 57, 66, 86)}) {
    QImage partial = Paint(frame, dpr, {168, 144}, damage);
    const QRect devicePart(std::floor(damage.left() * dpr) + 1, std::floor(damage.top() * dpr) + 1,
                           std::floor(damage.width() * dpr) - 2,
                           std::floor(damage.height() * dpr) - 2);
    for (int y = devicePart.top(); y <= devicePart.bottom(); ++y)
      for (int x = devicePart.left(); x <= devicePart.right(); ++x)
        ASSERT_EQ(At(partial, x, y), At(full, x, y)) << "device pixel " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, FractionalRatioTest, ::testing::Values(1.25, 1.5, 1.75, 2.5),
                         [](const auto& info) {
                           return "times" + std::to_string(static_cast<int>(info.param * 100)) +
                                  "percent";
                         });

// A Wayland buffer keeps the alpha it is given, where an X window drops it.
TEST(FramePainterTest, theSceneIsPaintedOpaqueOnADeviceThatKeepsAlpha) {
  const Frame frame = Checkered(168, 144);
  for (QImage::Format format :
       {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
    QImage device = Device(1, {168, 144}, format, Qt::transparent);
    FramePainter framePainter;
    PaintOnto(device, framePainter, frame);
    PaintOnto(device, framePainter, frame, QRect(88, 80, 17, 17));  // a later walking step
    const QImage argb = device.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 144; ++y)
      for (int x = 0; x < 168; ++x) {
        ASSERT_EQ(qAlpha(argb.pixel(x, y)), 255) << "format " << format << " at " << x << "," << y;
        ASSERT_EQ(argb.pixel(x, y) & 0xFFFFFF, frame.At(x, y)) << x << "," << y;
      }
  }
}

// The painter keeps its own copy of the pixels between paints: a repaint of a part must
// show that part as it is now and leave the rest as it was shown.
TEST(FramePainterTest, aRepaintOfAPartShowsThatPartAsItIsNow) {
  Frame frame = Checkered(168, 144);
  QImage device = Device(1, {168, 144});
  FramePainter framePainter;
  PaintOnto(device, framePainter, frame);
  const QRect step(88, 80, 17, 17);
  frame.Fill(TRect{0, 0, 168, 144}, clMoneyGreen);  // the whole frame changes...
  PaintOnto(device, framePainter, frame, step);     // ...but only the step is repainted
  // Without a clip the painter shows its whole copy: the step new, the rest as before.
  QImage again = Device(1, {168, 144});
  {
    QPainter painter(&again);
    framePainter.Paint(painter, frame, QRect());
  }
  const Frame before = Checkered(168, 144);
  const QRect copied = step.adjusted(-1, -1, 1, 1);  // what a fractional ratio may show
  for (int y = 0; y < 144; ++y)
    for (int x = 0; x < 168; ++x) {
      ASSERT_EQ(At(device, x, y), step.contains(x, y) ? clMoneyGreen : before.At(x, y))
          << "clipped, at " << x << "," << y;
      ASSERT_EQ(At(again, x, y), copied.contains(x, y) ? clMoneyGreen : before.At(x, y))
          << "unclipped, at " << x << "," << y;
    }
}

TEST(FramePainterTest, whatLiesBeyondTheFrameShowsTheButtonFace) {
  const Frame frame = Checkered(168, 144);
  const QImage device = Paint(frame, 2, {200, 180});
  EXPECT_EQ(At(device, 2 * 167, 2 * 143), frame.At(167, 143));
  EXPECT_EQ(At(device, 2 * 168, 10), clBtnFace);  // right of the frame
  EXPECT_EQ(At(device, 10, 2 * 144), clBtnFace);  // below it
  EXPECT_EQ(At(device, 399, 359), clBtnFace);
}

}  // namespace
