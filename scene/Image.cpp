/*
 * Copies the picture's pixels opaquely into the frame, one row at a time, limited to the clip, the
 * element's rectangle and the frame's bounds.
 */
#include "scene/Image.h"

TImage::TImage(std::string name, TWinControl* parent, int left, int top, TPicture picture)
    : TControl(std::move(name), parent, left, top, picture.Width(), picture.Height()),
      picture_(std::move(picture)) {}

void TImage::Paint(Frame& frame, const TRect& clip) const {
  const TRect b = ClientBounds();
  const TRect area = clip.Intersect(b).Intersect(frame.Bounds());
  if (area.Empty()) return;
  const Frame& bmp = picture_.Bitmap();
  for (int y = area.Top; y < area.Bottom; ++y) {
    // Bitmap row and column are offsets from the element's corner: with the element at x 40,
    // area.Left 45 starts at bitmap column 5.
    const TColor* src =
        bmp.Pixels.data() + static_cast<std::size_t>(y - b.Top) * bmp.Width + (area.Left - b.Left);
    std::copy(src, src + (area.Right - area.Left), &frame.At(area.Left, y));
  }
}
