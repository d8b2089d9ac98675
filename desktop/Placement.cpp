/*
 * Places rectangles within screen areas by clamping each axis on its own. FitWithin and HintPlace
 * go through Fit, and FitScaledWithin turns screen pixels into logical ones before calling
 * FitWithin. ScreenAt picks the screen nearest a point by squared distance.
 */
#include "desktop/Placement.h"

#include <QPointF>
#include <QSizeF>
#include <algorithm>
#include <limits>

namespace {
// Along one axis: the stored start where [start, start + length) fits in [low, high),
// otherwise the nearest start that fits, or `low` where nothing does.
int Fit(int stored, int length, int low, int high) {
  // The min comes first, so a length wider than the span lets the max win with low: with low 0 and
  // high 1000, stored 900 and length 300 give 700, while length 1200 gives 0.
  return std::max(low, std::min(stored, high - length));
}

long long SquaredDistance(QPoint p, const QRect& r) {
  // Zero inside, since QRect's right() and bottom() are its last pixel; long long keeps far
  // squares from overflowing.
  const long long dx = p.x() < r.left()    ? r.left() - p.x()
                       : p.x() > r.right() ? p.x() - r.right()
                                           : 0;
  const long long dy = p.y() < r.top()      ? r.top() - p.y()
                       : p.y() > r.bottom() ? p.y() - r.bottom()
                                            : 0;
  return dx * dx + dy * dy;
}
}  // namespace

QPoint FitWithin(QPoint stored, QSize outer, const QRect& available) {
  return {Fit(stored.x(), outer.width(), available.left(), available.left() + available.width()),
          Fit(stored.y(), outer.height(), available.top(), available.top() + available.height())};
}

QRect InScreenPixels(const QRect& logical, qreal scale) {
  return {logical.topLeft(), (QSizeF(logical.size()) * scale).toSize()};
}

QPoint FitScaledWithin(QPoint onScreen, QSize outer, const QRect& screen, const QRect& available,
                       qreal scale) {
  // Screen at (1920, 0), scale 2, stored (2920, 100): 500 by 50 logical from the corner, so (2420,
  // 50), rounded by toPoint.
  const QPointF fromCorner = QPointF(onScreen - screen.topLeft()) / scale;
  return FitWithin(screen.topLeft() + fromCorner.toPoint(), outer, available);
}

QPoint HintPlace(QPoint pointer, QSize box, const QRect& available, QPoint below) {
  // As much room between the box and the pointer's tip above as the arrow needs below.
  constexpr int kGapAbove = 4;
  const int left = Fit(pointer.x() + below.x(), box.width(), available.left(),
                       available.left() + available.width());
  const int underneath = pointer.y() + below.y();
  const int bottom = available.top() + available.height();
  if (underneath + box.height() <= bottom) return {left, underneath};
  const int over = pointer.y() - kGapAbove - box.height();
  if (over >= available.top()) return {left, over};
  return {left, Fit(underneath, box.height(), available.top(), bottom)};
}

int ScreenAt(QPoint stored, const QList<QRect>& screens) {
  int best = -1;
  long long bestDistance = std::numeric_limits<long long>::max();
  // Strict less-than keeps the first of equally near screens.
  for (int i = 0; i < screens.size(); ++i) {
    const long long d = SquaredDistance(stored, screens[i]);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}
