#pragma once

#include <string>
#include <vector>

#include "scene/Platform.h"

class PageDriver;

// The page behind the game: the canvas's width, the modal boxes with the game ticking
// behind them, and the end of the game.
class PagePlatform : public Platform {
 public:
  // Until then boxes pass at once.
  void Attach(PageDriver* driver) { driver_ = driver; }

  int OuterWidth() const override { return width_; }
  void SetOuterWidth(int width) override;
  void ShowMessage(const std::string& text) override { RunBox(text, false); }
  void ShowError(const std::string& text) override { RunBox(text, true); }
  // Ends the game from wherever it is called, open boxes included.
  void Close() override;

  bool Closed() const { return closed_; }
  // The open boxes, lowest first.
  const std::vector<std::string>& Boxes() const { return boxes_; }

 private:
  void RunBox(const std::string& text, bool error);

  PageDriver* driver_ = nullptr;
  int width_ = kStartOuterWidth;
  bool closed_ = false;
  std::vector<std::string> boxes_;
};
