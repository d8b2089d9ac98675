#pragma once

#include <string>

#include "scene/Platform.h"

class PageDriver;

// The page behind the game: the canvas's width, the modal boxes (the game goes on behind
// them), and the end of the game.
class PagePlatform : public Platform {
 public:
  // Until then the page shows no box.
  void Attach(PageDriver* driver) { driver_ = driver; }

  int OuterWidth() const override { return width_; }
  void SetOuterWidth(int width) override;
  // Opens a dialog above the open ones and returns at once; the page reports its
  // answer (gavchik_dismiss).
  void ShowBox(const std::string& text, bool error) override;
  // Ends the game, open boxes and all.
  void Close() override;

  bool Closed() const { return closed_; }

 private:
  PageDriver* driver_ = nullptr;
  int width_ = kStartOuterWidth;
  bool closed_ = false;
};
