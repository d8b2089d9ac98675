#include "scene/Gauge.h"

#include <algorithm>
#include <string>

#include "scene/Font.h"

TGauge::TGauge(std::string name, TWinControl* parent, int left, int top, int width, int height,
               TColor foreColor, int progress)
    : TControl(std::move(name), parent, left, top, width, height), foreColor_(foreColor) {
  SetProgress(progress);
}

int TGauge::PercentDone() const {
  if (MaxValue() == MinValue()) return 0;
  return static_cast<int>(static_cast<double>(progress_ - MinValue()) * 100.0 /
                          (MaxValue() - MinValue()));
}

void TGauge::SetProgress(int value) {
  const int shownBefore = PercentDone();
  value = std::clamp(value, MinValue(), MaxValue());
  if (value == progress_) return;
  progress_ = value;
  if (PercentDone() != shownBefore) Invalidate();
}

void TGauge::Paint(Frame& frame, const TRect& clip) const {
  // Composed off screen, then put on the frame in one piece.
  Frame g(Width(), Height(), clBlack);
  const TRect inner{1, 1, Width() - 1, Height() - 1};
  g.Fill(inner, BackColor());
  const int barWidth = (inner.Right - inner.Left) * PercentDone() / 100;
  g.Fill({inner.Left, inner.Top, inner.Left + barWidth, inner.Bottom}, ForeColor());

  const std::string text = std::to_string(PercentDone()) + "%";
  const TextStyle style{};
  const int x = (Width() - TextWidth(text, style)) / 2;
  const int y = (Height() - kLineHeight) / 2;
  // Inverting rather than painting keeps the text readable over the bar and the white
  // alike: black on white, dark green on the bar.
  RasterizeText(text, style, x, y, [&](int px, int py) {
    if (inner.Contains(px, py)) g.At(px, py) ^= 0xFFFFFF;
  });

  const TRect b = ClientBounds();
  const TRect area = clip.Intersect(VisibleClientBounds()).Intersect(frame.Bounds());
  for (int y2 = area.Top; y2 < area.Bottom; ++y2)
    for (int x2 = area.Left; x2 < area.Right; ++x2)
      frame.At(x2, y2) = g.At(x2 - b.Left, y2 - b.Top);
}
