#pragma once

#include <QRect>

#include "pixels/Frame.h"

class QPainter;

// The game's frame at one logical pixel per game pixel, from the painter's origin. On a
// denser device every game pixel becomes a block of device pixels by nearest neighbour
// and is never blended with its neighbours; at a fractional ratio the blocks differ by
// one device pixel in size, and any clip gives the same blocks as a full repaint.
// Whatever of `area` lies beyond the frame shows the window's button face.
void PaintFrame(QPainter& painter, const Frame& frame, const QRect& area);
