#pragma once

#include <memory>

#include "assets/Picture.h"
#include "scene/Control.h"

// A picture element: its JPEG drawn opaque, 1:1, at the element's corner.
class TImage : public TControl {
 public:
  TImage(std::string name, TWinControl* parent, int left, int top, TPicture picture);
  void Paint(Frame& frame, const TRect& clip) const override;

 private:
  TPicture picture_;
};
