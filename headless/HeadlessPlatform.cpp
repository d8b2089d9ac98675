/*
 * Holds the headless window's state; each call records its effect first, then runs its hook if one
 * is set.
 */
#include "headless/HeadlessPlatform.h"

#include <algorithm>

void HeadlessPlatform::SetOuterWidth(int width) {
  width_ = std::clamp(width, kMinOuterWidth, kMaxOuterWidth);
}

void HeadlessPlatform::ShowBox(const std::string& text, bool error) {
  boxes_.push_back(text);
  if (OnBox) OnBox(text, error);
}

void HeadlessPlatform::Close() {
  closed_ = true;
  if (OnClose) OnClose();
}
