#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scene/Control.h"

class TWinControl;

// What the hint box shows right now.
struct HintState {
  bool Visible = false;
  std::string Text;
  int X = 0;  // the pointer, in client pixels
  int Y = 0;
};

// Mouse routing for one window: the press goes to the topmost visible and enabled
// element, which holds the mouse until the release; a click needs the pointer inside
// that element's rectangle at the release. Also the pointer shape and the hints.
class MouseRouter {
 public:
  static constexpr std::int64_t kDoubleClickTime = 500;
  static constexpr int kDoubleClickDistance = 2;
  static constexpr std::int64_t kHintPause = 500;
  static constexpr std::int64_t kHintHidePause = 2500;

  explicit MouseRouter(TWinControl& root) : root_(root) {}

  // Client coordinates; `inside` tells whether the point lies in the client area.
  // A press returns the element that took it (nullptr: nothing took it).
  TControl* Press(int x, int y, bool inside, std::int64_t t);
  // Returns the element whose click should fire, or nullptr.
  TControl* Release(int x, int y, std::int64_t t);
  void Move(int x, int y, std::int64_t t);
  void CancelHold() { holder_ = nullptr; }
  void HideHint();  // a key or any mouse button

  TControl* Holder() const { return holder_; }
  bool HasPointer() const { return hasPointer_; }
  int PointerX() const { return px_; }
  int PointerY() const { return py_; }

  // The cursor the pointer rules give at the pointer's last position.
  TCursor PointerCursor(bool inside) const;

  // The hint box at time t, and the next moment it may change by itself. Both follow
  // from where the pointer came to rest and when, so asking changes nothing.
  HintState Hint(std::int64_t t) const;
  std::optional<std::int64_t> NextHintChange(std::int64_t t) const;

 private:
  void TrackHint(std::int64_t t);
  bool HintShowing(std::int64_t t) const;

  TWinControl& root_;
  TControl* holder_ = nullptr;
  bool holdIsDoubleClick_ = false;

  bool hasPreviousPress_ = false;
  bool previousWasDoubleClick_ = false;
  std::int64_t previousPressTime_ = 0;
  int previousPressX_ = 0;
  int previousPressY_ = 0;

  bool hasPointer_ = false;
  int px_ = 0;
  int py_ = 0;

  TControl* hintOver_ = nullptr;  // the element with a hint under the pointer
  std::int64_t hintFrom_ = 0;     // when its hint shows; it hides 2500 ms later
  bool hintBlocked_ = false;      // hidden by a button: back only after leaving
};
