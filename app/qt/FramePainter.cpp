/*
 * Draws the game's frame at the painter's origin through a QImage that wraps its pixels, then
 * fills the rest of the requested area with the button face.
 */
#include "app/qt/FramePainter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>

void PaintFrame(QPainter& painter, const Frame& frame, const QRect& area) {
  const QRect frameRect(0, 0, frame.Width, frame.Height);
  if (!frame.Pixels.empty()) {
    // Borrows the pixels: 0x00RRGGBB is RGB32's layout, and the frame outlives the call.
    const QImage image(reinterpret_cast<const uchar*>(frame.Pixels.data()), frame.Width,
                       frame.Height, frame.Width * static_cast<int>(sizeof(TColor)),
                       QImage::Format_RGB32);
    // Without smoothing, a scaled painter turns each game pixel into a block of device pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(frameRect, image);
  }
  // For example, a 168x144 frame under a 176x144 area leaves an 8-pixel strip at the right.
  const QRegion beyond = QRegion(area).subtracted(frameRect);
  if (beyond.isEmpty()) return;
  const QColor face = QColor::fromRgb(clBtnFace);
  for (const QRect& r : beyond) painter.fillRect(r, face);
}
