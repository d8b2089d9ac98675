/*
 * A rectangle type for clipping and joining areas of the window.
 */
#pragma once

#include <algorithm>

// A rectangle in window client pixels, right and bottom exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  // Rectangles that do not meet give an inverted result, which Empty reports as empty.
  TRect Intersect(const TRect& o) const {
    return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
            std::min(Bottom, o.Bottom)};
  }
  TRect Union(const TRect& o) const {
    // An empty side is skipped, since its coordinates would stretch the result: {0,0,0,0} with
    // {5,5,10,10} gives {5,5,10,10}.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
            std::max(Bottom, o.Bottom)};
  }
  bool operator==(const TRect&) const = default;
};
