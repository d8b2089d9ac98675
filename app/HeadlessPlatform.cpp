/*
 * Keeps the headless window's state in memory (a clamped width, each box's text and the closed
 * flag) and calls each hook only where one is set.
 */
#include "app/HeadlessPlatform.h"

#include <algorithm>

void HeadlessPlatform::SetOuterWidth(int width) {
  width_ = std::clamp(width, kMinOuterWidth, kMaxOuterWidth);
}

void HeadlessPlatform::ShowMessage(const std::string& text) {
  // The text is recorded before the hook runs, so a box the hook opens is listed after this one.
  boxes_.push_back(text);
  if (OnBox) OnBox(text, false);
}

void HeadlessPlatform::ShowError(const std::string& text) {
  boxes_.push_back(text);
  if (OnBox) OnBox(text, true);
}

void HeadlessPlatform::Close() {
  closed_ = true;
  if (OnClose) OnClose();
}
