/*
 * Builds the scene tree: each control adds itself to its parent when constructed and keeps its
 * rectangle relative to that parent. Absolute and visible bounds come from walking up the parent
 * chain. A change that alters pixels is reported twice, once before and once after, to the damage
 * sink found at the tree's root. PaintTree draws a parent before its children in stored order, so
 * later children cover earlier ones. ControlAt walks them in reverse so the topmost one wins.
 */
#include "scene/Control.h"

const char* CursorName(TCursor c) {
  switch (c) {
    case TCursor::crCross:
      return "crCross";
    case TCursor::crHandPoint:
      return "crHandPoint";
    case TCursor::crDefault:
      break;
  }
  // The switch lists every enumerator; a value outside them falls through to the default name as
  // well.
  return "crDefault";
}

TControl::TControl(std::string name, TWinControl* parent, int left, int top, int width, int height)
    : name_(std::move(name)),
      parent_(parent),
      left_(left),
      top_(top),
      width_(width),
      height_(height) {
  // Registration order is paint order: a child constructed later draws over its earlier siblings.
  if (parent_) parent_->AddControl(this);
}

// The sink is the root's. It is null until the root sets one, and Invalidate then reports nothing.
DamageSink* TControl::Sink() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  if (auto* root = dynamic_cast<const TWinControl*>(c)) return root->DamageSinkOfTree();
  return nullptr;
}

void TControl::Invalidate() const {
  if (!Showing()) return;
  const TRect r = VisibleClientBounds();
  if (r.Empty()) return;
  if (DamageSink* sink = Sink()) sink->Damage(r);
}

void TControl::SetLeft(int v) {
  if (v == left_) return;
  // Both calls are needed: the first marks the old area and the second the new one. Moving a
  // 20-wide control's left from 10 to 30 damages columns 10..30 and 30..50 of the parent. Without
  // the first call, stale pixels would remain at the old place.
  Invalidate();
  left_ = v;
  Invalidate();
}

void TControl::SetTop(int v) {
  if (v == top_) return;
  Invalidate();
  top_ = v;
  Invalidate();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  // The Invalidate made while hidden returns early, so hiding damages only the old area and
  // showing only the new one.
  Invalidate();
  visible_ = v;
  Invalidate();
}

void TControl::SetEnabled(bool v) {
  // No element of the scene draws itself greyed: Enabled decides only what takes the
  // mouse, and so marks nothing for repainting. Polls flip it every 10 ms.
  enabled_ = v;
}

void TControl::SetCursor(TCursor v) {
  cursor_ = v;
}

void TControl::SetHint(std::string text, bool show) {
  hint_ = std::move(text);
  showHint_ = show;
}

TRect TControl::ClientBounds() const {
  int x = left_, y = top_;
  if (parent_) {
    // Offsets add up the chain: left 5 inside a panel at client x 100 gives x 105.
    const TRect pb = parent_->ClientBounds();
    x += pb.Left;
    y += pb.Top;
  }
  return {x, y, x + width_, y + height_};
}

TRect TControl::VisibleClientBounds() const {
  TRect r = ClientBounds();
  // A child that reaches past a panel's edge is cut to that edge, and to every ancestor's edge
  // above it.
  for (const TControl* p = parent_; p; p = p->parent_) r = r.Intersect(p->ClientBounds());
  return r;
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TWinControl::PaintTree(Frame& frame, const TRect& clip) const {
  // The clip shrinks at each level, so no child can draw outside its parent. Only Visible is
  // checked for children, because this call has already passed the parent's check.
  const TRect mine = clip.Intersect(ClientBounds());
  if (mine.Empty()) return;
  Paint(frame, mine);
  for (const TControl* c : controls_) {
    if (!c->Visible()) continue;
    if (auto* w = dynamic_cast<const TWinControl*>(c))
      w->PaintTree(frame, mine);
    else if (const TRect its = mine.Intersect(c->ClientBounds()); !its.Empty())
      c->Paint(frame, its);
  }
}

TControl* TWinControl::ControlAt(int x, int y, bool needEnabled) const {
  // The search runs in reverse so the topmost child is found first. When needEnabled is set, a
  // disabled panel hides all its children from the search. A hit on a panel returns its inner
  // control, or the panel itself when nothing inside is there.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (needEnabled && !c->Enabled())) continue;
    if (!c->VisibleClientBounds().Contains(x, y)) continue;
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      TControl* inner = w->ControlAt(x, y, needEnabled);
      return inner ? inner : w;
    }
    return c;
  }
  return nullptr;
}

void TPanel::Paint(Frame& frame, const TRect& clip) const {
  const TRect b = ClientBounds();
  frame.Fill(clip.Intersect(b), clBtnFace);
  // A raised outer and a raised inner bevel, one pixel each.
  for (int ring = 0; ring < 2; ++ring) {
    // Ring 1 is inset by one pixel. Top and left edges get the highlight colour, bottom and right
    // the shadow, which gives the raised look.
    const TRect r{b.Left + ring, b.Top + ring, b.Right - ring, b.Bottom - ring};
    frame.Fill(clip.Intersect({r.Left, r.Top, r.Right, r.Top + 1}), clBtnHighlight);
    frame.Fill(clip.Intersect({r.Left, r.Top, r.Left + 1, r.Bottom}), clBtnHighlight);
    frame.Fill(clip.Intersect({r.Left, r.Bottom - 1, r.Right, r.Bottom}), clBtnShadow);
    frame.Fill(clip.Intersect({r.Right - 1, r.Top, r.Right, r.Bottom}), clBtnShadow);
  }
}
