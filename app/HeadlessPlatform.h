#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/Platform.h"

// The window without a screen, for the replay tool and the tests: a width held within
// the same limits as the real window's, and boxes that a hook answers.
class HeadlessPlatform : public Platform {
 public:
  int OuterWidth() const override { return width_; }
  void SetOuterWidth(int width) override;

  // Runs while a box is open and returns when it is dismissed (the nested loop). With
  // no hook a box is dismissed at once.
  std::function<void(const std::string& text, bool isError)> OnBox;
  std::function<void()> OnClose;

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void Close() override;

  // Every box opened so far, oldest first.
  const std::vector<std::string>& Boxes() const { return boxes_; }
  bool Closed() const { return closed_; }

 private:
  int width_ = kStartOuterWidth;
  std::vector<std::string> boxes_;
  bool closed_ = false;
};
