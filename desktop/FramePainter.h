#pragma once

#include <QImage>
#include <QRect>

#include "pixels/Frame.h"

class QPainter;

// Paints the game's frame at one logical pixel per game pixel, from the painter's
// origin. On a denser device every game pixel becomes a block of device pixels by
// nearest neighbour and is never blended with its neighbours; at a fractional ratio the
// blocks differ by one device pixel in size, and any clip gives the same blocks as a
// full repaint. Whatever of `area` lies beyond the frame shows the window's button face.
//
// The frame's pixels leave their top byte clear. An X window ignores that byte, but a
// Wayland buffer reads it as alpha and would show the scene fully transparent, so the
// painter keeps an opaque copy of what it shows.
class FramePainter {
 public:
  // `area` is what the frame has just been drawn for; the copy takes it over (with one
  // pixel around it, which a fractional ratio may show), or all of a frame of a new size.
  void Paint(QPainter& painter, const Frame& frame, const QRect& area);

 private:
  QImage opaque_;
};
