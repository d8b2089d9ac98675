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

// Of the screens' areas, the one the window would have stood on at `stored`: the one
// holding that point, or else the one nearest to it. -1 when there are none.
int ScreenAt(QPoint stored, const QList<QRect>& screens);
