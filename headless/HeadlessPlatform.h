#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/Platform.h"

// The window without a screen, for the replay tool and the tests: a width held within
// the same limits as the real window's, and boxes that a hook sees open.
class HeadlessPlatform : public Platform {
 public:
  int OuterWidth() const override { return width_; }
  void SetOuterWidth(int width) override;

  // Runs as a box opens; the box stays open until the game's Dismiss, which the hook
  // may call at once.
  std::function<void(const std::string& text, bool isError)> OnBox;
  std::function<void()> OnClose;

  void ShowBox(const std::string& text, bool error) override;
  void Close() override;

  // Every box opened so far, oldest first.
  const std::vector<std::string>& Boxes() const { return boxes_; }
  bool Closed() const { return closed_; }

 private:
  int width_ = kStartOuterWidth;
  std::vector<std::string> boxes_;
  bool closed_ = false;
};
