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
  const TRect area = clip.Intersect(VisibleClientBounds()).Intersect(frame.Bounds());
  if (area.Empty()) return;
  // A black rim, the back colour inside it and the bar from the left, drawn straight
  // onto the frame within `area`: the gauges repaint with every step of a slide.
  const TRect b = ClientBounds();
  const TRect inner{b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1};
  const int barWidth = (inner.Right - inner.Left) * PercentDone() / 100;
  frame.Fill(area, clBlack);
  frame.Fill(area.Intersect(inner), BackColor());
  frame.Fill(area.Intersect({inner.Left, inner.Top, inner.Left + barWidth, inner.Bottom}),
             ForeColor());

  const std::string text = std::to_string(PercentDone()) + "%";
  const TextStyle style{};
  const int x = b.Left + (Width() - TextWidth(text, style)) / 2;
  const int y = b.Top + (Height() - kLineHeight) / 2;
  // Inverting rather than painting keeps the text readable over the bar and the white
  // alike: black on white, dark green on the bar.
  const TRect lit = area.Intersect(inner);
  RasterizeText(text, style, x, y, [&](int px, int py) {
    if (lit.Contains(px, py)) frame.At(px, py) ^= 0xFFFFFF;
  });
}
