#include "web/shell/PagePlatform.h"

#include <algorithm>

#include "web/shell/Bridge.h"
#include "web/shell/PageDriver.h"

void PagePlatform::SetOuterWidth(int width) {
  // The canvas follows at the next repaint: the left edge stays, the right edge moves.
  width_ = std::clamp(width, kMinOuterWidth, kMaxOuterWidth);
}

void PagePlatform::ShowBox(const std::string& text, bool error) {
  if (closed_ || !driver_) return;
  gavchik_page_open_box(text.data(), static_cast<int>(text.size()), error);
}

void PagePlatform::Close() {
  if (closed_) return;
  closed_ = true;
  if (driver_) driver_->Stop();
  gavchik_page_ended();
}
