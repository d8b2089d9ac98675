/*
 * Routes one window's pointer events and works out its hints. A press inside the client area is
 * checked against the previous press to see whether it is the second of a double click, and the
 * topmost element hit, or the root, becomes the holder. The release clears the holder and returns
 * it as the clicked element only for a press that was not a second one, a holder with OnClick, and
 * a pointer still inside its ClientBounds. Moves and releases re-run hint tracking, and a press
 * blocks the hint. Hint and NextHintChange compute from stored times and change no state.
 */
#include "scene/Mouse.h"

#include <cstdlib>

TControl* MouseRouter::Press(int x, int y, bool inside, std::int64_t t) {
  px_ = x;
  py_ = y;
  hasPointer_ = true;
  HideHint();
  if (!inside) return nullptr;  // never reaches the window

  // A press is the second of a double click if it comes within 500 ms and 2 pixels on each axis of
  // the previous one, and that press was not itself a second. With presses at 0, 300 and 600 ms on
  // one spot, they are first, second, first, so three quick presses make one double click, not
  // two.
  const bool second = hasPreviousPress_ && !previousWasDoubleClick_ &&
                      t - previousPressTime_ <= kDoubleClickTime &&
                      std::abs(x - previousPressX_) <= kDoubleClickDistance &&
                      std::abs(y - previousPressY_) <= kDoubleClickDistance;
  // Presses outside the client area returned above, so they never pair with or break a double
  // click.
  hasPreviousPress_ = true;
  previousWasDoubleClick_ = second;
  previousPressTime_ = t;
  previousPressX_ = x;
  previousPressY_ = y;

  // A panel or the window itself takes the press and ignores it.
  TControl* target = root_.ControlAt(x, y, true);
  // Holder is never null from here until the release or CancelHold, even over empty space.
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
  // The holder is cleared before this check, so a second release without a press returns nullptr.
  if (!held || holdIsDoubleClick_ || !held->OnClick) return nullptr;
  return held->ClientBounds().Contains(x, y) ? held : nullptr;
}

void MouseRouter::Move(int x, int y, std::int64_t t) {
  px_ = x;
  py_ = y;
  hasPointer_ = true;
  TrackHint(t);
}

// Before any pointer event, or outside the client area, the cursor is the default; otherwise it is
// that of the element under the last position.
TCursor MouseRouter::PointerCursor(bool inside) const {
  if (!hasPointer_ || !inside) return TCursor::crDefault;
  const TControl* c = root_.ControlAt(px_, py_, true);
  return c ? c->Cursor() : TCursor::crDefault;
}

// Blocks the current element's hint whether it is showing or still waiting; TrackHint lifts the
// block only when it finds a different element.
void MouseRouter::HideHint() {
  if (hintOver_) hintBlocked_ = true;
}

// Elements with ShowHint off or an empty hint count as none. Moving within one element therefore
// keeps hintFrom_, and the 2500 ms hide counts from the first showing. Resting on a hinted element
// at 1000 shows its hint at 1500; moving at 2000 to another hinted element shows that one at once.
void MouseRouter::TrackHint(std::int64_t t) {
  TControl* over = root_.ControlAt(px_, py_, false);
  if (over && (!over->ShowHint() || over->Hint().empty())) over = nullptr;
  if (over == hintOver_) return;
  // Straight on from a hint that shows to the next element with one: no pause.
  const bool straightOn = HintShowing(t) && over;
  hintOver_ = over;
  hintBlocked_ = false;
  hintFrom_ = straightOn ? t : t + kHintPause;
}

// Shown over [hintFrom_, hintFrom_ + 2500): with hintFrom_ at 1500, it shows through 3999 and is
// gone at 4000.
bool MouseRouter::HintShowing(std::int64_t t) const {
  return hintOver_ && !hintBlocked_ && t >= hintFrom_ && t < hintFrom_ + kHintHidePause;
}

HintState MouseRouter::Hint(std::int64_t t) const {
  HintState h;
  if (!HintShowing(t)) return h;
  h.Visible = true;
  h.Text = hintOver_->Hint();
  h.X = px_;
  h.Y = py_;
  return h;
}

// While waiting, the next change is the show moment; while showing, it is the hide moment.
std::optional<std::int64_t> MouseRouter::NextHintChange(std::int64_t t) const {
  if (!hintOver_ || hintBlocked_) return std::nullopt;
  if (t < hintFrom_) return hintFrom_;
  if (t < hintFrom_ + kHintHidePause) return hintFrom_ + kHintHidePause;
  return std::nullopt;  // timed out: back only after the pointer leaves
}
