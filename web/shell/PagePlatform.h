#pragma once

#include <string>

#include "scene/Platform.h"

// The page behind the game: the canvas's width, the modal boxes (the game goes on behind
// them), and the window's close.
class PagePlatform : public Platform {
 public:
  // Until then the page shows no box.
  void Attach() { attached_ = true; }

  int OuterWidth() const override { return width_; }
  void SetOuterWidth(int width) override;
  // Opens a dialog above the open ones and returns at once; the page reports its
  // answer (gavchik_dismiss).
  void ShowBox(const std::string& text, bool error) override;
  // Closes the window, open boxes and all: the game stands until the player starts again.
  void Close() override;
  // A new game opens the window again.
  void Reopen() { closed_ = false; }

  bool Closed() const { return closed_; }

 private:
  bool attached_ = false;
  int width_ = kStartOuterWidth;
  bool closed_ = false;
};
