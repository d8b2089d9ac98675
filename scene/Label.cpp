#include "scene/Label.h"

#include "lang/Language.h"
#include "scene/Form.h"

TLabel::TLabel(std::string name, TWinControl* parent, int left, int top, int width, int height,
               std::string caption, TextStyle style, bool transparent)
    : TControl(std::move(name), parent, left, top, width, height),
      caption_(std::move(caption)),
      style_(style),
      transparent_(transparent) {}

void TLabel::Paint(Frame& frame, const TRect& clip) const {
  const TRect b = ClientBounds();
  const TRect area = clip.Intersect(VisibleClientBounds()).Intersect(frame.Bounds());
  if (area.Empty()) return;
  if (!transparent_) frame.Fill(area, clBtnFace);
  // The line box stands at the label's top-left corner; letters past the rectangle, as
  // those of a caption wider than its label, are cut off.
  RasterizeText(ShownCaption(), style_, b.Left, b.Top, [&](int x, int y) {
    if (area.Contains(x, y)) frame.At(x, y) = clWindowText;
  });
}

std::string_view TLabel::ShownCaption() const {
  const TControl* c = this;
  while (c->Parent()) c = c->Parent();
  const auto* form = dynamic_cast<const TForm*>(c);
  return form ? Translate(form->DisplayLanguage(), caption_) : std::string_view(caption_);
}
