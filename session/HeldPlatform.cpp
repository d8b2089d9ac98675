/*
 * Forwards each Platform call to the shell until Hold is called. While holding, the width is
 * clamped and kept here, boxes are dropped and a close is only noted. Release replays the kept
 * width and the given boxes onto the shell.
 */
#include "session/HeldPlatform.h"

#include <algorithm>

int HeldPlatform::OuterWidth() const {
  return holding_ ? width_ : shell_.OuterWidth();
}

void HeldPlatform::SetOuterWidth(int width) {
  if (!holding_) return shell_.SetOuterWidth(width);
  // The limits every window of the game keeps to, as the shell would hold them.
  width_ = std::clamp(width, kMinOuterWidth, kMaxOuterWidth);
}

void HeldPlatform::ShowBox(const std::string& text, bool error) {
  if (!holding_) shell_.ShowBox(text, error);
}

void HeldPlatform::Close() {
  if (holding_) {
    // The shell is not closed: after catching up, Session reads this flag and starts a new game
    // instead.
    closedWhileHeld_ = true;
    return;
  }
  shell_.Close();
}

void HeldPlatform::Hold() {
  width_ = kStartOuterWidth;
  holding_ = true;
  closedWhileHeld_ = false;
}

void HeldPlatform::Release(const std::vector<std::string>& openBoxes) {
  holding_ = false;
  shell_.SetOuterWidth(width_);
  for (const std::string& text : openBoxes) shell_.ShowBox(text, false);
}
