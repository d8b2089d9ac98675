#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the window's outer top-left corner goes within `available` (a screen's area
// free of panels and docks): `stored` where the whole window of size `outer` fits there,
// otherwise the nearest point where it does. A window larger than the area keeps its
// top-left on it, where the caption and the menu are.
QPoint FitWithin(QPoint stored, QSize outer, const QRect& available);

// The same for a place stored in screen pixels (`onScreen`) while Qt lays windows out in
// logical pixels of `scale` screen pixels each (QT_SCALE_FACTOR, a dense screen). Qt keeps
// a screen's top-left where it is and shrinks its size, so a screen whose logical
// geometry is `screen` spans `scale` times its size in screen pixels from that corner.
// The result is in logical pixels: the whole logical pixel nearest to the stored place
// where the window fits there, otherwise the least move that makes it fit (FitWithin).
QPoint FitScaledWithin(QPoint onScreen, QSize outer, const QRect& screen, const QRect& available,
                       qreal scale);

// A screen's area in screen pixels, from its logical geometry and its scale (as above).
QRect InScreenPixels(const QRect& logical, qreal scale);

// Where a hint box of size `box` goes for the pointer at `pointer` within `available`
// (the free area of the screen holding the pointer): `below` the pointer's tip where the
// whole box fits there, else above the pointer, and moved left or right only as far as
// keeps it on the screen; on a screen too low for either, as low as keeps its top on it.
QPoint HintPlace(QPoint pointer, QSize box, const QRect& available, QPoint below);

// Of the screens' areas, the one the window would have stood on at `stored`: the one
// holding that point, or else the one nearest to it. -1 when there are none.
int ScreenAt(QPoint stored, const QList<QRect>& screens);
