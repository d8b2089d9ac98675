#include "scene/Form.h"

#include <functional>

TForm::TForm(Platform& platform, std::string name, std::string caption, int clientHeight)
    : TWinControl(std::move(name), nullptr, 0, 0, 0, clientHeight),
      platform_(platform),
      caption_(std::move(caption)),
      clientHeight_(clientHeight) {
  clock_.OnHandlerError = [this](const std::exception& e) { ShowError(e.what()); };
  SetDamageSink(this);
}

TForm::~TForm() = default;

void TForm::RunModal(const std::function<void()>& box) {
  mouse_.CancelHold();
  ++modalDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{modalDepth_};
  box();
}

void TForm::ShowMessage(const std::string& text) {
  RunModal([&] { platform_.ShowMessage(text); });
}

void TForm::ShowError(const std::string& text) {
  std::string shown = text;
  if (shown.empty() || shown.back() != '.') shown += '.';
  RunModal([&] { platform_.ShowError(shown); });
}

void TForm::RunClick(TControl* c) {
  if (c) RunHandler(c->OnClick, c);
}

void TForm::RunHandler(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (const std::exception& e) {
    // Errors of the game are std::exceptions. Whatever else is thrown is not an error
    // of the game and goes on up: the replay tool leaves a game that way.
    ShowError(e.what());
  }
}

void TForm::MouseDown(int x, int y) {
  if (Modal()) return;
  mouse_.Press(x, y, InClientArea(x, y), clock_.Now());
}

void TForm::MouseUp(int x, int y) {
  if (Modal()) return;
  RunClick(mouse_.Release(x, y, clock_.Now()));
}

void TForm::MouseMove(int x, int y) {
  if (Modal()) return;
  mouse_.Move(x, y, clock_.Now());
}

TCursor TForm::PointerCursor() const {
  return mouse_.PointerCursor(mouse_.HasPointer() &&
                              InClientArea(mouse_.PointerX(), mouse_.PointerY()));
}

TRect TForm::TakeDamage() {
  const TRect r = damage_.Intersect(ClientBounds());
  damage_ = {};
  return r.Empty() ? TRect{} : r;
}

void TForm::Damage(const TRect& r) {
  damage_ = damage_.Union(r);
}

void TForm::Paint(Frame& frame, const TRect& clip) const {
  frame.Fill(clip, clBtnFace);
}

void TForm::Render(Frame& frame) const {
  Render(frame, ClientBounds());
}

void TForm::Render(Frame& frame, const TRect& area) const {
  TRect todo = area;
  if (frame.Width != ClientWidth() || frame.Height != ClientHeight()) {
    frame.Resize(ClientWidth(), ClientHeight(), clBtnFace);
    todo = ClientBounds();
  }
  PaintTree(frame, todo.Intersect(frame.Bounds()));
}

TControl* TForm::FindControl(const std::string& name) const {
  std::function<TControl*(const TWinControl&)> find = [&](const TWinControl& w) -> TControl* {
    for (TControl* c : w.Controls()) {
      if (c->Name() == name) return c;
      if (auto* inner = dynamic_cast<TWinControl*>(c))
        if (TControl* hit = find(*inner)) return hit;
    }
    return nullptr;
  };
  return find(*this);
}
