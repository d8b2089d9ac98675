/*
 * Copies the part of the frame that changed into a cached RGB32 image, forcing every pixel's top
 * byte on, then draws the whole cached image without smoothing. A frame of a new size rebuilds the
 * cache and copies all of it. Any part of the area beyond the frame is filled with the button face
 * colour.
 */
#include "desktop/FramePainter.h"

#include <QColor>
#include <QPainter>
#include <QRegion>
#include <new>

namespace {
constexpr TColor kOpaque = 0xFF000000u;
}

void FramePainter::Paint(QPainter& painter, const Frame& frame, const QRect& area) {
  const QRect frameRect(0, 0, frame.Width, frame.Height);
  if (!frame.Pixels.empty()) {
    // An empty area copies nothing. Otherwise it grows by one pixel each way and is cut to the
    // frame: area (10,10,5,5) copies (9,9,7,7).
    QRect copy = area.isEmpty() ? QRect() : area.adjusted(-1, -1, 1, 1) & frameRect;
    if (opaque_.size() != frameRect.size()) {
      opaque_ = QImage(frameRect.size(), QImage::Format_RGB32);
      // A null image means it could not be allocated; throwing stops the loop below from writing
      // into it.
      if (opaque_.isNull()) throw std::bad_alloc();
      // A fresh image holds no pixels yet, so all of the frame is copied, whatever the area.
      copy = frameRect;
    }
    for (int y = copy.top(); y <= copy.bottom(); ++y) {
      const TColor* from =
          frame.Pixels.data() + static_cast<std::size_t>(y) * frame.Width + copy.left();
      auto* to = reinterpret_cast<TColor*>(opaque_.scanLine(y)) + copy.left();
      for (int x = 0; x < copy.width(); ++x) to[x] = from[x] | kOpaque;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(frameRect, opaque_);
  }
  // The area may reach past the frame, for instance when the window is wider than the frame.
  const QRegion beyond = QRegion(area).subtracted(frameRect);
  if (beyond.isEmpty()) return;
  const QColor face = QColor::fromRgb(clBtnFace);
  for (const QRect& r : beyond) painter.fillRect(r, face);
}
