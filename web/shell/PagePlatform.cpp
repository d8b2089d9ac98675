#include "web/shell/PagePlatform.h"

#include <algorithm>

#include "web/shell/Bridge.h"
#include "web/shell/PageDriver.h"

void PagePlatform::SetOuterWidth(int width) {
  // The canvas follows at the next repaint: the left edge stays, the right edge moves.
  width_ = std::clamp(width, kMinOuterWidth, kMaxOuterWidth);
}

void PagePlatform::RunBox(const std::string& text, bool error) {
  if (closed_ || !driver_) return;
  boxes_.push_back(text);
  struct Answered {
    std::vector<std::string>& boxes;
    ~Answered() { boxes.pop_back(); }
  } answered{boxes_};
  const int id = gavchik_page_open_box(text.data(), static_cast<int>(text.size()), error);
  // The nested loop: the caller waits here while the browser runs and every frame's
  // ticks go on behind the box, until the player answers it.
  while (!closed_ && gavchik_page_box_open(id)) {
    gavchik_page_wait_frame();
    driver_->Pump();
  }
}

void PagePlatform::Close() {
  if (closed_) return;
  closed_ = true;
  if (driver_) driver_->Stop();
  gavchik_page_ended();
}
