#include "web/shell/PageShell.h"

#include <utility>

#include "game/TForm1.h"
#include "script/Dump.h"
#include "web/shell/Bridge.h"

PageShell::PageShell() {
  form_ = std::make_unique<TForm1>(platform_);
  driver_ = std::make_unique<PageDriver>(*form_, [this] { Refresh(); });
  platform_.Attach(driver_.get());
}

PageShell::~PageShell() {
  driver_->Stop();
  platform_.Attach(nullptr);
}

void PageShell::Press(int x, int y) {
  driver_->Input([&] { form_->MouseDown(x, y); });
}

void PageShell::Release(int x, int y) {
  driver_->Input([&] { form_->MouseUp(x, y); });
}

void PageShell::Move(int x, int y) {
  driver_->Input([&] { form_->MouseMove(x, y); });
  ShowPointerShape();
}

void PageShell::HideHint() {
  driver_->Input([&] { form_->Mouse().HideHint(); });
}

void PageShell::ChooseExit() {
  driver_->Input([&] { form_->ChooseMenuItem(form_->N3); });
}

void PageShell::Dismiss() {
  driver_->Input([&] { form_->Dismiss(); });
}

std::string PageShell::State() {
  return JsonLine(DumpState(*form_));
}

void PageShell::Refresh() {
  if (platform_.Closed()) return;
  changed_ = changed_.Union(form_->TakeDamage());
  if (!drawAsked_ && (!changed_.Empty() || form_->ClientWidth() != shownWidth_)) {
    drawAsked_ = true;
    gavchik_page_changed();
  }
  const HintState hint = form_->Hint();
  // A hint stays where it appeared while the pointer moves on within its element.
  if (hint.Visible != shownHint_.Visible || (hint.Visible && hint.Text != shownHint_.Text)) {
    gavchik_page_hint(hint.Visible, hint.Text.data(), static_cast<int>(hint.Text.size()), hint.X,
                      hint.Y);
    shownHint_ = hint;
  }
}

void PageShell::Draw() {
  drawAsked_ = false;
  if (platform_.Closed()) return;
  const int width = form_->ClientWidth();
  const int height = form_->ClientHeight();
  TRect area = std::exchange(changed_, TRect{}).Intersect(form_->ClientBounds());
  if (width != shownWidth_) {
    // A new canvas size clears it: everything is drawn again.
    gavchik_page_resize(width, height);
    shownWidth_ = width;
    rgba_.assign(static_cast<std::size_t>(width) * height, 0);
    area = form_->ClientBounds();
  }
  if (area.Empty()) return;
  form_->Render(frame_, area);
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) {
      const TColor c = frame_.At(x, y);
      // RGBA bytes in memory: red first, opaque.
      rgba_[static_cast<std::size_t>(y) * width + x] =
          0xff000000u | (c & 0xff) << 16 | (c & 0xff00) | (c >> 16 & 0xff);
    }
  gavchik_page_draw(rgba_.data(), width, height, area.Left, area.Top, area.Right - area.Left,
                    area.Bottom - area.Top);
}

void PageShell::ShowPointerShape() {
  int shape = 0;
  switch (form_->PointerCursor()) {
    case TCursor::crCross:
      shape = 1;
      break;
    case TCursor::crHandPoint:
      shape = 2;
      break;
    case TCursor::crDefault:
      break;
  }
  if (shape != shownCursor_) {
    gavchik_page_cursor(shape);
    shownCursor_ = shape;
  }
}
