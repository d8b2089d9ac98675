#pragma once

#include <string>
#include <vector>

#include "scene/Platform.h"

// The shell's platform with its side effects held back while a kept game catches up on
// the virtual clock: the width is kept here, boxes open and close in the game alone, and
// a close only notes that the game ended. Released, it hands the shell the width and the
// boxes still open, and forwards everything from then on.
class HeldPlatform : public Platform {
 public:
  explicit HeldPlatform(Platform& shell) : shell_(shell) {}

  int OuterWidth() const override;
  void SetOuterWidth(int width) override;
  void ShowBox(const std::string& text, bool error) override;
  void Close() override;

  // Holds the side effects from now on, for a game that starts: at the starting width.
  void Hold();
  // Forwards them again: the shell takes the width and shows `openBoxes`, lowest first.
  void Release(const std::vector<std::string>& openBoxes);
  bool Holding() const { return holding_; }
  // A close came while held: the kept game had ended the program.
  bool ClosedWhileHeld() const { return closedWhileHeld_; }

 private:
  Platform& shell_;
  bool holding_ = false;
  bool closedWhileHeld_ = false;
  int width_ = kStartOuterWidth;
};
