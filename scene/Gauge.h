#pragma once

#include "scene/Control.h"

// A horizontal bar with its percentage written over it. Every write of Progress is
// clamped to MinValue..MaxValue; the gauge is redrawn only when the shown percentage
// changes.
class TGauge : public TControl {
 public:
  TGauge(std::string name, TWinControl* parent, int left, int top, int width, int height,
         TColor foreColor, int progress);

  int Progress() const { return progress_; }
  void SetProgress(int value);
  int MinValue() const { return 0; }
  int MaxValue() const { return 100; }
  TColor ForeColor() const { return foreColor_; }
  TColor BackColor() const { return clWhite; }
  int PercentDone() const;

  void Paint(Frame& frame, const TRect& clip) const override;

 private:
  TColor foreColor_;
  int progress_ = 0;
};
