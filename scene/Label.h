#pragma once

#include "scene/Control.h"
#include "scene/Font.h"

// One line of left-aligned text. An opaque label fills its rectangle with its
// parent's colour first; a transparent one draws only its letters.
class TLabel : public TControl {
 public:
  TLabel(std::string name, TWinControl* parent, int left, int top, int width, int height,
         std::string caption, TextStyle style, bool transparent);
  const std::string& Caption() const { return caption_; }
  const TextStyle& Style() const { return style_; }
  // The caption as drawn: in the window's language, where the label is in a window.
  std::string_view ShownCaption() const;
  void Paint(Frame& frame, const TRect& clip) const override;

 private:
  std::string caption_;
  TextStyle style_;
  bool transparent_;
};
