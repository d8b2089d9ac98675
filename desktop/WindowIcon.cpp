/*
 * Turns the embedded icon images into one QIcon: the base picture plus copies scaled by 2, 3 and
 * 4.
 */
#include "desktop/WindowIcon.h"

#include <QImage>
#include <QPixmap>

#include "assets/Icon.h"

namespace {

QPixmap ToPixmap(const IconImage& icon) {
  const QImage borrowed(reinterpret_cast<const uchar*>(icon.Argb.data()), icon.Width, icon.Height,
                        icon.Width * 4, QImage::Format_ARGB32);
  // copy() gives the image its own pixels, since borrowed only points into icon.
  return QPixmap::fromImage(borrowed.copy());
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon(ToPixmap(MainIcon()));
  for (int factor : {2, 3, 4}) icon.addPixmap(ToPixmap(MainIconScaled(factor)));
  return icon;
}
