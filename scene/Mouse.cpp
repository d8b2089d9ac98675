#include "scene/Mouse.h"

#include <cstdlib>

TControl* MouseRouter::Press(int x, int y, bool inside, std::int64_t t) {
  px_ = x;
  py_ = y;
  hasPointer_ = true;
  HideHint();
  if (!inside) return nullptr;  // never reaches the window

  const bool second = hasPreviousPress_ && !previousWasDoubleClick_ &&
                      t - previousPressTime_ <= kDoubleClickTime &&
                      std::abs(x - previousPressX_) <= kDoubleClickDistance &&
                      std::abs(y - previousPressY_) <= kDoubleClickDistance;
  hasPreviousPress_ = true;
  previousWasDoubleClick_ = second;
  previousPressTime_ = t;
  previousPressX_ = x;
  previousPressY_ = y;

  // A panel or the window itself takes the press and ignores it.
  TControl* target = root_.ControlAt(x, y, true);
  holder_ = target ? target : &root_;
  holdIsDoubleClick_ = second;
  return holder_;
}

TControl* MouseRouter::Release(int x, int y, std::int64_t t) {
  px_ = x;
  py_ = y;
  hasPointer_ = true;
  TrackHint(t);
  TControl* held = holder_;
  holder_ = nullptr;
  if (!held || holdIsDoubleClick_ || !held->OnClick) return nullptr;
  return held->ClientBounds().Contains(x, y) ? held : nullptr;
}

void MouseRouter::Move(int x, int y, std::int64_t t) {
  px_ = x;
  py_ = y;
  hasPointer_ = true;
  TrackHint(t);
}

TCursor MouseRouter::PointerCursor(bool inside) const {
  if (!hasPointer_ || !inside) return TCursor::crDefault;
  const TControl* c = root_.ControlAt(px_, py_, true);
  return c ? c->Cursor() : TCursor::crDefault;
}

void MouseRouter::HideHint() {
  if (hintShown_ || hintOver_) hintBlocked_ = true;
  hintShown_ = false;
}

void MouseRouter::TrackHint(std::int64_t t) {
  TControl* over = root_.ControlAt(px_, py_, false);
  if (over && (!over->ShowHint() || over->Hint().empty())) over = nullptr;
  if (over == hintOver_) return;
  const bool wasShown = hintShown_ && !hintBlocked_;
  hintOver_ = over;
  hintBlocked_ = false;
  restSince_ = t;
  // Straight on from one hint to the next: no pause.
  hintShown_ = wasShown && over;
  hintShownAt_ = t;
}

HintState MouseRouter::Hint(std::int64_t t) {
  HintState h;
  if (!hintOver_ || hintBlocked_) return h;
  if (!hintShown_ && t >= restSince_ + kHintPause) {
    hintShown_ = true;
    hintShownAt_ = restSince_ + kHintPause;
  }
  if (hintShown_ && t >= hintShownAt_ + kHintHidePause) {
    hintShown_ = false;
    hintBlocked_ = true;
    return h;
  }
  if (!hintShown_) return h;
  h.Visible = true;
  h.Text = hintOver_->Hint();
  h.X = px_;
  h.Y = py_;
  return h;
}

std::optional<std::int64_t> MouseRouter::NextHintChange(std::int64_t t) const {
  if (!hintOver_ || hintBlocked_) return std::nullopt;
  if (!hintShown_) return std::max(t, restSince_ + kHintPause);
  return std::max(t, hintShownAt_ + kHintHidePause);
}
