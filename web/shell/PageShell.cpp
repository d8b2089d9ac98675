/*
 * Connects the page's input and drawing to the live Session. Each press, release, move, key, exit
 * and box answer runs through the driver at the game's current millisecond, is recorded in the
 * Session, and then goes to the form. After every pass and input, Refresh gathers the form's
 * damage and asks the page for one animation frame. Draw then turns only the damaged rectangle
 * into RGBA for the canvas. The hint and the cursor are sent only when they differ from what the
 * page last got, and a new form resets all of it.
 */
#include "web/shell/PageShell.h"

#include <algorithm>
#include <utility>

#include "game/TForm1.h"
#include "script/Dump.h"
#include "script/Input.h"
#include "web/shell/Bridge.h"

namespace {

// A script holds points within its limits; any point that far out is outside the client
// area all the same.
int Bounded(int v) {
  return std::clamp(v, -kMaxScriptCoordinate, kMaxScriptCoordinate);
}

ScriptEvent At(ScriptEvent::Kind kind, int x = 0, int y = 0) {
  ScriptEvent ev;
  ev.kind = kind;
  ev.x = Bounded(x);
  ev.y = Bounded(y);
  return ev;
}

}  // namespace

// Members are built in their declared order (platform_, session_, driver_), so each gets the ones
// before it already made. Attach comes last, so a box asked for during construction is not shown.
PageShell::PageShell() : session_(platform_), driver_(session_, platform_, [this] { Refresh(); }) {
  session_.OnNewForm = [this] { ShowNewForm(); };
  platform_.Attach();
}

void PageShell::Mouse(const ScriptEvent& input) {
  driver_.Input([&] {
    TForm1& form = Form();
    // A box is open: the input is neither recorded nor applied, as a replay would drop it too.
    if (form.Modal()) return;
    ScriptEvent ev = input;
    // Stamped inside the driver's Input, after the ticks due before it, so the record carries the
    // millisecond at which the form takes it.
    ev.t = form.GameClock().Now();
    session_.Record(ev);
    ApplyInput(form, ev);
  });
}

void PageShell::Press(int x, int y) {
  Mouse(At(ScriptEvent::Kind::Press, x, y));
}

void PageShell::Release(int x, int y) {
  Mouse(At(ScriptEvent::Kind::Release, x, y));
}

void PageShell::Move(int x, int y) {
  // Told to the Session outside the driver, so it happens even while paused or closed, when Mouse
  // does nothing.
  session_.PointerAt(x, y);
  Mouse(At(ScriptEvent::Kind::Move, x, y));
  ShowPointerShape();
}

void PageShell::HideHint() {
  // Only the hint goes: nothing the game keeps changes, and a replay has no line for it.
  driver_.Input([&] { Form().Mouse().HideHint(); });
}

void PageShell::ChooseExit() {
  driver_.Input([&] {
    TForm1& form = Form();
    // The Session leaves the close out of the kept game: a closed window is continued.
    if (!form.Modal()) {
      ScriptEvent ev = At(ScriptEvent::Kind::Close);
      ev.t = form.GameClock().Now();
      session_.Record(ev);
    }
    form.ChooseMenuItem(form.N3);
  });
}

void PageShell::Dismiss() {
  driver_.Input([&] {
    TForm1& form = Form();
    ScriptEvent ev = At(ScriptEvent::Kind::Dismiss);
    ev.t = form.GameClock().Now();
    session_.Record(ev);
    form.Dismiss();
  });
}

void PageShell::Key(GameKey key) {
  if (session_.Paused() || platform_.Closed()) return;
  for (const ScriptEvent& ev : session_.Key(key)) {
    // A Move from the Session goes through Move, so that the pointer position and the cursor shape
    // follow it.
    if (ev.kind == ScriptEvent::Kind::Move)
      Move(ev.x, ev.y);
    else
      Mouse(ev);
  }
}

void PageShell::PressElement(int index) {
  if (session_.Paused() || platform_.Closed()) return;
  const std::vector<AccessibleElement> elements = AccessibleElements(Form());
  // Out of range or disabled: no click at all.
  if (index < 0 || index >= static_cast<int>(elements.size()) || !elements[index].enabled) return;
  const ClientPoint at = ClickPoint(elements[index]);
  Press(at.x, at.y);
  Release(at.x, at.y);
}

void PageShell::SetLanguage(Language language) {
  language_ = language;
  Form().SetLanguage(language);
  Refresh();  // the captions are drawn anew in the next animation frame
}

void PageShell::Pause() {
  session_.Pause(driver_.Real());
}

void PageShell::Resume() {
  session_.Resume(driver_.Real());
}

void PageShell::NewGame() {
  platform_.Reopen();
  session_.NewGame(driver_.Real());
  // The new window is pumped at once, so it shows without waiting for the page's timer.
  driver_.Pump();  // the window as created
}

Session::ContinueResult PageShell::Continue(std::string_view kept) {
  platform_.Reopen();
  return session_.Continue(kept, driver_.Real());
}

std::string PageShell::State() {
  return JsonLine(DumpState(Form()));
}

void PageShell::ShowNewForm() {
  changed_ = TRect{};
  shownWidth_ = 0;
  shownHint_ = HintState{};
  // -1 matches no shape, so ShowPointerShape below always sends the cursor. A shownWidth_ of 0
  // makes the next Draw resize the canvas and repaint everything.
  shownCursor_ = -1;
  access_.Forget();
  Form().SetLanguage(language_);
  gavchik_page_hint(0, "", 0, 0, 0);
  ShowPointerShape();
  Refresh();
}

void PageShell::Refresh() {
  if (platform_.Closed()) return;
  TForm1& form = Form();
  changed_ = changed_.Union(form.TakeDamage());
  // drawAsked_ stays true until Draw clears it, so many passes before one frame ask only once. The
  // width test asks even when nothing was marked.
  if (!drawAsked_ && (!changed_.Empty() || form.ClientWidth() != shownWidth_)) {
    drawAsked_ = true;
    gavchik_page_changed();
  }
  const HintState hint = form.Hint();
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
  TForm1& form = Form();
  const int width = form.ClientWidth();
  const int height = form.ClientHeight();
  // The marked area is taken and cleared, and clipped to the client area.
  TRect area = std::exchange(changed_, TRect{}).Intersect(form.ClientBounds());
  if (width != shownWidth_) {
    // A new canvas size clears it: everything is drawn again.
    gavchik_page_resize(width, height);
    shownWidth_ = width;
    rgba_.assign(static_cast<std::size_t>(width) * height, 0);
    area = form.ClientBounds();
  }
  if (area.Empty()) return;
  form.Render(frame_, area);
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) {
      // A TColor holds red in its third byte: 0x00112233 becomes 0xff332211, which lies in memory
      // as 11 22 33 ff.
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
  switch (Form().PointerCursor()) {
    case TCursor::crCross:
      shape = 1;
      break;
    case TCursor::crHandPoint:
      shape = 2;
      break;
    case TCursor::crDefault:
      break;
  }
  // Sent only on a change; a new form's -1 forces it.
  if (shape != shownCursor_) {
    gavchik_page_cursor(shape);
    shownCursor_ = shape;
  }
}
