/*
 * Makes the window the root of the tree and its damage sink, collecting repaint areas as one union
 * rectangle that TakeDamage hands out. Clicks and timer callbacks run through RunHandler, so an
 * escaping std::exception opens the error box. Open boxes form a stack. While any is open, mouse
 * input is dropped; dismissing the top box runs the continuation stored with it.
 */
#include "scene/Form.h"

#include <functional>

TForm::TForm(Platform& platform, std::string name, std::string caption, int clientHeight)
    : TWinControl(std::move(name), nullptr, 0, 0, 0, clientHeight),
      platform_(platform),
      caption_(std::move(caption)),
      clientHeight_(clientHeight) {
  // Errors from timer handlers reach the same error box as click errors.
  clock_.OnHandlerError = [this](const std::exception& e) { ShowError(e.what()); };
  // From here on, Sink() of every control in this tree finds this form.
  SetDamageSink(this);
}

TForm::~TForm() = default;

void TForm::SetLanguage(Language language) {
  if (language == language_) return;
  language_ = language;
  // A new language changes every caption, so the whole client area is damaged.
  Damage(ClientBounds());  // every caption is drawn anew
}

void TForm::Open(std::string text, bool error, std::function<void()> then) {
  // Cancelling the hold keeps a press begun before the box from ending as a click once the box is
  // gone.
  mouse_.CancelHold();
  // The box is pushed before ShowBox is called, so a Dismiss made during that call finds it and
  // runs its then.
  boxes_.push_back({text, std::move(then)});
  // A player who answers at once may dismiss it before this returns.
  platform_.ShowBox(text, error);
}

void TForm::ShowMessage(const std::string& text, std::function<void()> then) {
  Open(text, false, std::move(then));
}

void TForm::ShowError(const std::string& text) {
  std::string shown = text;
  // For example, "Bad move" becomes "Bad move.", and an empty text becomes ".".
  if (shown.empty() || shown.back() != '.') shown += '.';
  Open(std::move(shown), true, {});
}

void TForm::Dismiss() {
  if (boxes_.empty()) return;
  // The box is popped before its then runs, so a box that the then opens stays on the stack.
  std::function<void()> then = std::move(boxes_.back().then);
  boxes_.pop_back();
  if (then) RunHandler([&then](TObject*) { then(); }, this);
}

std::vector<std::string> TForm::Boxes() const {
  std::vector<std::string> texts;
  texts.reserve(boxes_.size());
  for (const OpenBox& box : boxes_) texts.push_back(box.text);
  return texts;
}

void TForm::RunClick(TControl* c) {
  if (c) RunHandler(c->OnClick, c);
}

void TForm::RunHandler(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (const std::exception& e) {
    // Errors of the game are std::exceptions; whatever else is thrown is no error of
    // the game and goes on up.
    ShowError(e.what());
  }
}

void TForm::MouseDown(int x, int y) {
  if (Modal()) return;
  // A press outside the client area is still passed on, flagged false, so it only moves the
  // pointer.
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
  // The in-area flag is false while no pointer position is known.
  return mouse_.PointerCursor(mouse_.HasPointer() &&
                              InClientArea(mouse_.PointerX(), mouse_.PointerY()));
}

TRect TForm::TakeDamage() {
  // Damage past the client area, for example after the window narrows, is dropped. An empty result
  // is always the default TRect.
  const TRect r = damage_.Intersect(ClientBounds());
  damage_ = {};
  return r.Empty() ? TRect{} : r;
}

void TForm::Damage(const TRect& r) {
  // Separate areas merge into one bounding rectangle: (0,0,10,10) and (50,50,60,60) become
  // (0,0,60,60).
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
  // On the first render or after a resize, the frame is resized and the whole client area is
  // repainted, whatever area was asked for.
  if (frame.Width != ClientWidth() || frame.Height != ClientHeight()) {
    frame.Resize(ClientWidth(), ClientHeight(), clBtnFace);
    todo = ClientBounds();
  }
  PaintTree(frame, todo.Intersect(frame.Bounds()));
}

TControl* TForm::FindControl(const std::string& name) const {
  // std::function lets the lambda call itself. The search is depth-first in stored order; the
  // first name found wins, and the form itself is never matched.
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
