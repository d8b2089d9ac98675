#include "web/shell/PagePlatform.h"

#include <algorithm>

#include "web/shell/Bridge.h"

void PagePlatform::SetOuterWidth(int width) {
  // The canvas follows at the next repaint: the left edge stays, the right edge moves.
  width_ = std::clamp(width, kMinOuterWidth, kMaxOuterWidth);
}

void PagePlatform::ShowBox(const std::string& text, bool error) {
  if (closed_ || !attached_) return;
  gavchik_page_open_box(text.data(), static_cast<int>(text.size()), error);
}

void PagePlatform::Close() {
  if (closed_) return;
  closed_ = true;
  gavchik_page_ended();
}
